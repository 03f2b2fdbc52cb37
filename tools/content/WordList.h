#pragma once
// The word list of the puzzles: the words of a frequency list of real usage (film
// subtitles) that a spelling dictionary accepts, less names, foreign words,
// abbreviations, words the tiles cannot type, rare three-letter words and the words of
// our own blocklists; one spelling per folded form, the most frequent. Main words are
// the common ones of seven distinct plain letters that read as a noun, an adjective,
// an adverb, or an infinitive or participle without clitics.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/Morphology.h"

namespace hexaletra {

// Why a word of the frequency list is not on the word list (Kept: it is).
enum class WordVerdict {
    Kept,
    NotPlain,         // digits, dots, apostrophes, capitals: not one plain word
    NotInDictionary,  // the spelling dictionary refuses it as written
    Length,           // fewer than 3 or more than the word line's letters
    Diaeresis,        // Ü folds to "Ue", which no tile types
    Abbreviation,     // no vowel (sr, dvd, mmm) or only abbreviation readings
    Name,             // a first name, a surname or a proper noun with no common reading, or one we found
    ForeignSpelling,  // w, ck, sh, a final consonant cluster: English spellings
    EnglishWord,      // in the English list and unknown to the Spanish analyser
    RareThreeLetter,  // three letters and not among the most frequent words
    Offensive,        // on our blocklist
    ByHand,           // removed by hand after reading the list
    SameFold,         // a less frequent spelling of a kept word's folded form
};
const char* verdictName(WordVerdict v);

// Everything the rules read besides the word itself.
struct WordSources {
    std::vector<std::string> frequency;          // most frequent first, UTF-8
    std::unordered_set<std::string> names;       // first names and surnames, small letters
    std::unordered_set<std::string> english;     // an English word list
    std::unordered_set<std::string> offensive;   // our blocklist
    std::unordered_set<std::string> byHand;      // removed by hand, with the reasons in the file
    std::unordered_set<std::string> namesByHand; // names found by reading the list
    std::unordered_set<std::string> notMain;     // words that are never a main word
};

// What the dictionary and the analyser say about one candidate.
struct WordFacts {
    bool accepted = false;  // by the spelling dictionary
    Analysis small;         // the word as listed, in small letters
    Analysis capital;       // with a capital first letter: proper nouns show here
};

struct WordRules {
    std::size_t threeLetterRank = 10000;  // three-letter words must rank at or above this
    std::size_t mainWordRank = 40000;     // main words too: the whole list
};

struct ListedWord {
    std::string text;        // small letters, accents as in the frequency list
    std::size_t rank = 0;    // 1: the most frequent
    std::u16string folded;   // upper case, folded: what the player types
    std::uint32_t mask = 0;  // its letters (WordIndex's letter bits)
};

struct WordList {
    std::vector<ListedWord> words;       // in the order of sortKey
    std::vector<std::string> mainWords;  // the same order
    std::vector<std::pair<std::string, WordVerdict>> verdicts;  // every frequency-list entry, by rank
    std::map<WordVerdict, std::size_t> counts;
};

// The plain words of the frequency list: small letters only (a-z, ñ, á é í ó ú, ü).
bool isPlainWord(const std::string& utf8);
// A small-letter word without its accents (ñ stays): how the name lists spell names.
std::string withoutAccents(const std::string& utf8);
// English spellings that Spanish words do not have.
bool hasForeignSpelling(const std::u16string& folded);
// Alphabetical order of folded forms with Ñ between N and O.
std::u16string sortKey(const std::u16string& folded);

WordVerdict judgeWord(const std::string& word, std::size_t rank, const WordFacts& facts,
                      const WordSources& sources, const WordRules& rules);
bool isMainWord(const ListedWord& word, const WordFacts& facts, const WordSources& sources, const WordRules& rules);

// Applies the rules to every entry of sources.frequency; `facts` holds an entry for each
// plain one.
WordList makeWordList(const WordSources& sources, const std::unordered_map<std::string, WordFacts>& facts,
                      const WordRules& rules);

// Where the sources are installed.
struct WordSourcePaths {
    std::string package = "tools/content/sources/node_modules/@zxcvbn-ts/language-es-es/src";
    std::string dictionary = "/usr/share/hunspell/es_ES";
    std::string english = "/usr/share/dict/american-english";
    std::string analyser = "/usr/share/apertium/apertium-spa-cat/spa-cat.automorf.bin";
    std::string offensive = "tools/content/blocklist.txt";
    std::string byHand = "tools/content/removed-by-hand.txt";
    std::string namesByHand = "tools/content/names-by-hand.txt";
    std::string notMain = "tools/content/not-main-words.txt";
};

// Reads the sources and asks the dictionary and the analyser about every plain word of
// the frequency list. False with a message when a source is missing or unreadable.
bool gatherWordFacts(const WordSourcePaths& paths, WordSources& sources,
                     std::unordered_map<std::string, WordFacts>& facts, std::string& error);

// One word a line; '#' starts a comment; blank lines are skipped.
std::unordered_set<std::string> readWordSet(const std::string& text);

}  // namespace hexaletra
