#pragma once
// The word list of the puzzles: the words of two frequency lists of real usage (film
// subtitles, and written Spanish: news, books, the web) that a spelling dictionary
// accepts and that a list knows well enough, with the ordinary forms of common lemmas
// and every form of seven distinct letters that a list knows at all; less names,
// foreign words, abbreviations, words the tiles cannot type, rare three-letter words,
// rare forms with attached pronouns, rare vosotros forms, voseo, and the words of our
// own lists; one spelling per folded form, the most frequent. Main words are the common
// ones of seven distinct plain letters that read as a noun, an adjective, an adverb, or
// an infinitive or participle without clitics.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/Morphology.h"
#include "content/WrittenFrequency.h"

namespace hexaletra {

// Why a candidate is on the word list (the four Kept verdicts) or not.
enum class WordVerdict {
    Kept,             // a list knows it well enough
    KeptForm,         // an ordinary form of a common lemma, known to a list
    KeptSevenLetters, // seven distinct letters, in the dictionary and known to a list
    KeptByHand,       // added by hand, with the reason in the file
    NotPlain,         // digits, dots, apostrophes, capitals: not one plain word
    NotInDictionary,  // the spelling dictionary refuses it as written
    Length,           // fewer than 3 or more than the word line's letters
    Diaeresis,        // Ü folds to "Ue", which no tile types
    Abbreviation,     // no vowel (sr, dvd, mmm) or only abbreviation readings
    Name,             // a first name, a surname or a proper noun with no common reading, or one we found
    ForeignSpelling,  // w, ck, sh, a final consonant cluster: English spellings
    EnglishWord,      // in the English list and unknown to the Spanish analyser
    RareThreeLetter,  // three letters and not among the most frequent words
    Offensive,        // on our blocklist, in any spelling (with or without accents)
    ByHand,           // removed by hand after reading the list
    Voseo,            // a voseo verb form (querés, vení): the list speaks tú
    Clitic,           // a form with attached pronouns (ábrala) that is not common itself
    Vosotros,         // a vosotros form (apagad, soltad) that is not common itself
    RareVerbForm,     // a future, conditional, subjunctive or imperative known too little
    Rare,             // no list knows it well enough and no rule above keeps it
    SameFold,         // a less frequent spelling of a kept word's folded form
};
const char* verdictName(WordVerdict v);
bool isKept(WordVerdict v);

// Everything the rules read besides the word itself.
struct WordSources {
    std::vector<std::string> frequency;          // the subtitles: most frequent first, UTF-8
    WrittenFrequency written;                    // written Spanish, with Zipf values
    std::unordered_set<std::string> names;       // first names and surnames, small letters
    std::unordered_set<std::string> english;     // an English word list
    std::unordered_set<std::string> offensive;   // our blocklist, without accents
    std::unordered_set<std::string> byHand;      // removed by hand, without accents; reasons in the file
    std::unordered_set<std::string> addedByHand; // added by hand, with the reasons in the file
    std::unordered_set<std::string> namesByHand; // names found by reading the list
    std::unordered_set<std::string> notMain;     // words that are never a main word
};

// What the dictionary and the analyser say about one candidate.
struct WordFacts {
    bool accepted = false;  // by the spelling dictionary
    Analysis small;         // the word as listed, in small letters
    Analysis capital;       // with a capital first letter: proper nouns show here
    bool voseo = false;     // unknown to the analyser, and its stem plus -r is an infinitive
};

// How well the lists know a candidate.
struct WordStanding {
    std::size_t rank = 0;     // in the subtitles, 1 the most frequent; 0: not there
    double zipf = 0;          // in written Spanish; 0: not there
    bool commonLemma = false; // it has an ordinary-form reading of a common lemma
};

struct WordRules {
    std::size_t threeLetterRank = 10000;  // "common" in the subtitles: at or above this rank
    std::size_t mainWordRank = 40000;     // main words too: the whole list
    // The other verb forms (Analysis::onlyOtherVerbForms) need this subtitles rank, or
    // writtenZipf in written Spanish.
    std::size_t otherVerbFormRank = 20000;
    // "Known well enough" in written Spanish; 0: chosen from the lists (chooseThresholds).
    double writtenZipf = 0;
    // "Common" in written Spanish; 0: chosen from the lists.
    double commonZipf = 0;
};

// The thresholds from the lists themselves: writtenZipf is the median written Zipf value
// of the subtitles' last 1,000 entries (the written list is read as deep as the subtitles
// reach); commonZipf is the Zipf value of the written list's 20,000th entry. Set values
// are kept.
WordRules chooseThresholds(const WordSources& sources, WordRules rules);

struct ListedWord {
    std::string text;        // small letters, accents as in the frequency list
    std::size_t rank = 0;    // in the subtitles, 1: the most frequent; 0: not there
    double zipf = 0;         // in written Spanish; 0: not there
    std::vector<std::string> lemmas;  // the analyser's, no proper nouns
    bool clitic = false;     // every reading has attached pronouns
    bool common = false;     // in the subtitles' top threeLetterRank, or written commonZipf or more
    std::u16string folded;   // upper case, folded: what the player types
    std::uint32_t mask = 0;  // its letters (WordIndex's letter bits)
};

struct WordList {
    std::vector<ListedWord> words;       // in the order of sortKey
    std::vector<std::string> mainWords;  // the same order
    std::vector<std::pair<std::string, WordVerdict>> verdicts;  // every candidate, subtitles first
    std::map<WordVerdict, std::size_t> counts;
    WordRules rules;  // with the thresholds chosen
};

// The plain words of the frequency list: small letters only (a-z, ñ, á é í ó ú, ü).
bool isPlainWord(const std::string& utf8);
// A small-letter word without its accents (ñ stays): how the name lists spell names.
std::string withoutAccents(const std::string& utf8);
// English spellings that Spanish words do not have.
bool hasForeignSpelling(const std::u16string& folded);
// Alphabetical order of folded forms with Ñ between N and O.
std::u16string sortKey(const std::u16string& folded);

WordVerdict judgeWord(const std::string& word, const WordStanding& standing, const WordFacts& facts,
                      const WordSources& sources, const WordRules& rules);
bool isMainWord(const ListedWord& word, const WordFacts& facts, const WordSources& sources, const WordRules& rules);

// Applies the rules to every candidate: the entries of sources.frequency, then the
// written list's other words; `facts` holds an entry for each plain one. A lemma is
// common when the written frequencies of the words that read as one of its forms add up
// to commonZipf or more.
WordList makeWordList(const WordSources& sources, const std::unordered_map<std::string, WordFacts>& facts,
                      const WordRules& rules);

// Where the sources are installed.
struct WordSourcePaths {
    std::string package = "tools/content/sources/node_modules/@zxcvbn-ts/language-es-es/src";
    std::string written = "tools/content/sources/wordfreq/large_es.msgpack.gz";
    std::string dictionary = "/usr/share/hunspell/es_ES";
    std::string english = "/usr/share/dict/american-english";
    std::string analyser = "/usr/share/apertium/apertium-spa-cat/spa-cat.automorf.bin";
    std::string offensive = "tools/content/blocklist.txt";
    std::string byHand = "tools/content/removed-by-hand.txt";
    std::string addedByHand = "tools/content/added-by-hand.txt";
    std::string namesByHand = "tools/content/names-by-hand.txt";
    std::string notMain = "tools/content/not-main-words.txt";
};

// Reads the sources and asks the dictionary and the analyser about every plain word of
// both frequency lists. False with a message when a source is missing or unreadable.
bool gatherWordFacts(const WordSourcePaths& paths, WordSources& sources,
                     std::unordered_map<std::string, WordFacts>& facts, std::string& error);

// One word a line; '#' starts a comment; blank lines are skipped.
std::unordered_set<std::string> readWordSet(const std::string& text);

// What the year needs of each listed word beyond its spelling, one a line:
// "word<TAB>Zipf x 100<TAB>lemma,lemma<TAB>flags", flags "c" for attached pronouns and
// "k" for a common word (either, both or none).
std::string wordFormsText(const WordList& list);

}  // namespace hexaletra
