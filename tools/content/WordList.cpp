/*
 * Builds a Spanish word list by judging candidates against frequencies, a spelling dictionary, a
 * morphological analyser and lists kept by hand. gatherWordFacts comes first: it loads the sources
 * and asks dictionary and analyser about the words. makeWordList then derives missing thresholds,
 * passes each candidate through judgeWord, drops repeated folded forms, sorts what is left and
 * picks the main words. judgeWord reads no files and works only on what it is handed. Each
 * candidate's verdict is recorded, kept or not, and wordFormsText turns the kept words into lines
 * of text.
 */
#include "content/WordList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/SpellingDictionary.h"
#include "content/TextFiles.h"
#include "content/UpperCase.h"
#include "content/WordIndex.h"
#include "puzzle/PuzzleRules.h"
#include "puzzle/Strings.h"
#include "platform/Text.h"

namespace hexaletra {

// Without a default case, a compiler that warns about unhandled enumerators can point to a verdict
// missing here; "?" answers for a value that has no case.
const char* verdictName(WordVerdict v)
{
    switch (v) {
    case WordVerdict::Kept: return "kept";
    case WordVerdict::KeptForm: return "kept: an ordinary form of a common lemma";
    case WordVerdict::KeptSevenLetters: return "kept: seven distinct letters";
    case WordVerdict::KeptByHand: return "kept: added by hand";
    case WordVerdict::NotPlain: return "not a plain word";
    case WordVerdict::NotInDictionary: return "not in the dictionary";
    case WordVerdict::Length: return "too short or too long";
    case WordVerdict::Diaeresis: return "with a diaeresis";
    case WordVerdict::Abbreviation: return "abbreviation";
    case WordVerdict::Name: return "name";
    case WordVerdict::ForeignSpelling: return "foreign spelling";
    case WordVerdict::EnglishWord: return "English word";
    case WordVerdict::RareThreeLetter: return "rare three-letter word";
    case WordVerdict::Offensive: return "offensive";
    case WordVerdict::ByHand: return "removed by hand";
    case WordVerdict::Voseo: return "voseo";
    case WordVerdict::Clitic: return "attached pronouns, not common";
    case WordVerdict::Vosotros: return "vosotros form, not common";
    case WordVerdict::RareVerbForm: return "a rare future, conditional, subjunctive or imperative";
    case WordVerdict::Rare: return "known too little";
    case WordVerdict::SameFold: return "another spelling of a kept word";
    }
    return "?";
}

// makeWordList lists a word only when this holds, so a new verdict that keeps words has to be
// added here too.
bool isKept(WordVerdict v)
{
    return v == WordVerdict::Kept || v == WordVerdict::KeptForm || v == WordVerdict::KeptSevenLetters ||
           v == WordVerdict::KeptByHand;
}

namespace {

// Meant for folded text: small or accented vowels are not recognised.
bool isVowel(char16_t c)
{
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

// Narrower than the letters WordIndex admits: à or ç make a word not plain here.
bool isSmallLetter(char16_t c)
{
    if (c >= u'a' && c <= u'z') return true;
    return c == u'ñ' || c == u'á' || c == u'é' || c == u'í' || c == u'ó' || c == u'ú' || c == u'ü';
}

// Takes the same two steps as admitWord, so the folded forms here agree with those of the word
// index.
std::u16string foldedOf(const std::string& word)
{
    LatinUpperCase upper;
    return Strings::RemoveDiacritics(upper.toUpper(fromUtf8(word)));
}

// Gives the analyser the spelling under which it can find a proper noun: madrid becomes Madrid.
std::string capitalised(const std::string& word)
{
    std::u16string w = fromUtf8(word);
    if (!w.empty()) w[0] = LatinUpperCase::upper(w[0]);
    return toUtf8(w);
}

bool readJsonWords(const std::string& path, std::vector<std::string>& out, std::string& error)
{
    std::string text;
    if (!readFile(path, text, error)) return false;
    // With exceptions switched off, broken JSON gives a discarded value, which is no array and so
    // ends in the message below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) {
        error = path + " is not a JSON array";
        return false;
    }
    out.clear();
    for (const auto& item : json) {
        if (!item.is_string()) {
            error = path + " holds an entry that is not a string";
            return false;
        }
        out.push_back(toUtf8(composeLatin(fromUtf8(item.get_ref<const std::string&>()))));  // NFC, as typed
    }
    return true;
}

}  // namespace

bool isPlainWord(const std::string& utf8)
{
    const std::u16string w = fromUtf8(utf8);
    return !w.empty() && std::all_of(w.begin(), w.end(), isSmallLetter);
}

// The ñ stays, being a letter of its own: pingüino becomes pinguino, but año remains año.
std::string withoutAccents(const std::string& utf8)
{
    std::u16string w = fromUtf8(utf8);
    for (char16_t& c : w) {
        switch (c) {
        case u'á': c = u'a'; break;
        case u'é': c = u'e'; break;
        case u'í': c = u'i'; break;
        case u'ó': c = u'o'; break;
        case u'ú':
        case u'ü': c = u'u'; break;
        default: break;
        }
    }
    return toUtf8(w);
}

// Expects a folded word in capitals. Each SH test on a prefix looks at the start of the word only,
// so DESHACER passes while an SH elsewhere is refused.
bool hasForeignSpelling(const std::u16string& folded)
{
    if (folded.find(u'W') != std::u16string::npos || folded.find(u"CK") != std::u16string::npos) return true;
    // Spanish meets S and H only across a prefix: DESHACER, TRANSHUMANTE.
    if (folded.find(u"SH") != std::u16string::npos && folded.rfind(u"DES", 0) != 0 && folded.rfind(u"TRANS", 0) != 0)
        return true;
    // Spanish words end in a vowel or in one consonant; Y counts as a consonant here (RUGBY, SEXY).
    const std::size_t n = folded.size();
    // RECORD counts as foreign for its final RD; RELOJ does not, as a vowel stands before the J.
    return n >= 2 && !isVowel(folded[n - 1]) && !isVowel(folded[n - 2]);
}

// Puts Ñ in its Spanish place, where plain code order would put it after Z: CAÑA gets the key CAN,
// 0x7F, A and so sorts after CANTO and before CAOBA.
std::u16string sortKey(const std::u16string& folded)
{
    std::u16string key;
    for (char16_t c : folded) {
        if (c == u'Ñ') {
            key += u'N';
            key += u'\x7F';  // after every letter that can follow N, before O
        } else {
            key += c;
        }
    }
    return key;
}

// The first test that matches decides, so their order is part of the rules. A word added by hand
// skips the tests for foreign spelling and rarity, but is still turned away when the dictionary
// refuses it, its length is wrong, or it is listed as a name, as offensive or for removal.
WordVerdict judgeWord(const std::string& word, const WordStanding& standing, const WordFacts& facts,
                      const WordSources& sources, const WordRules& rules)
{
    if (!isPlainWord(word)) return WordVerdict::NotPlain;
    if (!facts.accepted) return WordVerdict::NotInDictionary;
    if (fromUtf8(word).find(u'ü') != std::u16string::npos) return WordVerdict::Diaeresis;
    const std::u16string folded = foldedOf(word);
    if (!PuzzleRules::allowedLength(folded.size())) return WordVerdict::Length;
    if (std::none_of(folded.begin(), folded.end(), isVowel) || facts.small.onlyAbbreviation())
        return WordVerdict::Abbreviation;
    const std::string plain = withoutAccents(word);
    // A word from the name lists survives when its small-letter form has a common reading, as rosa
    // does; one in namesByHand is refused whatever the analyser says.
    const bool nameLike = sources.names.count(plain) > 0 || facts.capital.hasProperNounReading();
    if ((nameLike && !facts.small.hasCommonReading()) || sources.namesByHand.count(word) ||
        sources.namesByHand.count(plain))
        return WordVerdict::Name;
    // Our lists hold every spelling of their words: with and without the accents.
    if (sources.offensive.count(plain)) return WordVerdict::Offensive;
    if (sources.byHand.count(plain)) return WordVerdict::ByHand;
    // Looked up as written, unlike the two lists above: adding one spelling does not add the same
    // word with other accents.
    if (sources.addedByHand.count(word)) return WordVerdict::KeptByHand;
    if (hasForeignSpelling(folded)) return WordVerdict::ForeignSpelling;
    // A word that both languages share stays, as long as the analyser knows it.
    if (sources.english.count(word) && !facts.small.known()) return WordVerdict::EnglishWord;
    if (facts.voseo) return WordVerdict::Voseo;
    // Rank 0 means absent from the frequency list, so it must not pass as a top rank; a commonZipf
    // of 0 switches the second test off. This bar serves attached pronouns and vosotros forms as
    // well as three-letter words. makeWordList repeats the expression for its common flag, so
    // change both together.
    const bool common = (standing.rank > 0 && standing.rank <= rules.threeLetterRank) ||
                        (rules.commonZipf > 0 && standing.zipf >= rules.commonZipf);
    if (facts.small.onlyCliticForms() && !common) return WordVerdict::Clitic;
    if (facts.small.onlyVosotrosForms() && !common) return WordVerdict::Vosotros;
    if (folded.size() == 3 && !common) return WordVerdict::RareThreeLetter;
    const bool writtenWell = rules.writtenZipf > 0 && standing.zipf >= rules.writtenZipf;
    // For these forms a place in the frequency list is not enough: the rank has to lie within
    // otherVerbFormRank unless the written frequency is high enough.
    if (facts.small.onlyOtherVerbForms() && !writtenWell &&
        !(standing.rank > 0 && standing.rank <= rules.otherVerbFormRank))
        return WordVerdict::RareVerbForm;
    if (standing.rank > 0 || (rules.writtenZipf > 0 && standing.zipf >= rules.writtenZipf)) return WordVerdict::Kept;
    // Words that get this far have no rank, so it takes some written frequency to count as known.
    const bool known = standing.rank > 0 || standing.zipf > 0;
    // Counts distinct letters, not length: CAMINANTE has nine letters but seven different ones.
    if (known && std::popcount(letterMask(folded)) == 7) return WordVerdict::KeptSevenLetters;
    if (known && standing.commonLemma) return WordVerdict::KeptForm;
    return WordVerdict::Rare;
}

// Derives only the thresholds that are zero or less; those the caller has set stand.
WordRules chooseThresholds(const WordSources& sources, WordRules rules)
{
    if (rules.writtenZipf <= 0) {
        std::vector<double> tail;
        const std::size_t n = sources.frequency.size();
        // Looks at the last 1000 words of the frequency list (49000 to 49999 of 50000) and takes
        // the median of their written frequencies, leaving out words with none. A word known only
        // from writing then has to be about as frequent as the tail of that list. If none of them
        // has a frequency, the threshold stays unset and judgeWord skips the tests that use it.
        for (std::size_t i = n > 1000 ? n - 1000 : 0; i < n; ++i)
            if (const double z = sources.written.zipf(sources.frequency[i]); z > 0) tail.push_back(z);
        if (!tail.empty()) {
            std::sort(tail.begin(), tail.end());
            rules.writtenZipf = tail[tail.size() / 2];
        }
    }
    // The frequency of the 20000th written word, or of the last one in a shorter list. This relies
    // on the list running from the most frequent word down; the check for an empty list keeps the
    // index from wrapping below zero.
    if (rules.commonZipf <= 0 && !sources.written.words.empty())
        rules.commonZipf = sources.written.words[std::min<std::size_t>(20000, sources.written.words.size()) - 1].zipf;
    return rules;
}

// Seven letters and seven distinct ones are both required, so no letter repeats. Accents are
// checked on the text itself because the folded form has already lost them.
bool isMainWord(const ListedWord& word, const WordFacts& facts, const WordSources& sources, const WordRules& rules)
{
    const std::u16string text = fromUtf8(word.text);
    const bool unaccented =
        std::all_of(text.begin(), text.end(), [](char16_t c) { return (c >= u'a' && c <= u'z') || c == u'ñ'; });
    const bool knownWell = (word.rank > 0 && word.rank <= rules.mainWordRank) ||
                           (rules.writtenZipf > 0 && word.zipf >= rules.writtenZipf);
    return unaccented && knownWell && word.folded.size() == 7 &&
           std::popcount(word.mask) == 7 && facts.small.hasMainWordReading() && !sources.notMain.count(word.text);
}

WordList makeWordList(const WordSources& sources, const std::unordered_map<std::string, WordFacts>& facts,
                      const WordRules& given)
{
    WordList list;
    // The list carries the thresholds actually used, so a caller can see the derived values.
    list.rules = chooseThresholds(sources, given);
    const WordRules& rules = list.rules;
    // The candidates: the subtitles in their order, then the written list's other words.
    std::vector<std::string> candidates;
    // Ranks start at 1, leaving 0 for words that are not in the list. A repeated word keeps its
    // first and best rank.
    std::unordered_map<std::string, std::size_t> rankOf;
    for (std::size_t i = 0; i < sources.frequency.size(); ++i)
        if (rankOf.emplace(sources.frequency[i], i + 1).second) candidates.push_back(sources.frequency[i]);
    for (const WrittenWord& w : sources.written.words)
        if (!rankOf.count(w.word)) candidates.push_back(w.word);
    const WordFacts none;
    auto factsFor = [&](const std::string& word) -> const WordFacts& {
        const auto f = facts.find(word);
        return f == facts.end() ? none : f->second;
    };
    // How often each lemma is written: the frequencies of the words that read as its forms.
    std::unordered_map<std::string, double> lemmaFrequency;
    for (const WrittenWord& w : sources.written.words) {
        const WordFacts& wf = factsFor(w.word);
        if (!wf.accepted) continue;
        // Zipf values are logarithms and cannot be added directly: two forms at 3.0 give 1000 +
        // 1000 = 2000, about 3.3. A word with several lemmas counts in full for each.
        for (const std::string& lemma : wf.small.lemmas()) lemmaFrequency[lemma] += std::pow(10.0, w.zipf);
    }
    // Without a commonZipf the bar is infinite, so no lemma reaches it.
    const double commonLemma = rules.commonZipf > 0 ? std::pow(10.0, rules.commonZipf) : HUGE_VAL;

    std::unordered_map<std::u16string, std::size_t> byFold;
    std::vector<const WordFacts*> factsOf;
    for (const std::string& word : candidates) {
        const WordFacts& wf = factsFor(word);
        WordStanding standing;
        if (const auto r = rankOf.find(word); r != rankOf.end()) standing.rank = r->second;
        standing.zipf = sources.written.zipf(word);
        // One reading is enough: an ordinary form whose lemma is common, even if the word itself
        // is rare.
        for (const Reading& r : wf.small.readings)
            if (r.isOrdinaryForm()) {
                const auto f = lemmaFrequency.find(r.lemma);
                if (f != lemmaFrequency.end() && f->second >= commonLemma) standing.commonLemma = true;
            }
        WordVerdict v = judgeWord(word, standing, wf, sources, rules);
        if (isKept(v)) {
            const bool common = (standing.rank > 0 && standing.rank <= rules.threeLetterRank) ||
                                (rules.commonZipf > 0 && standing.zipf >= rules.commonZipf);
            ListedWord w{word, standing.rank, standing.zipf, wf.small.lemmas(), wf.small.onlyCliticForms(), common,
                         foldedOf(word), 0};
            w.mask = letterMask(w.folded);
            // The candidates run from the most frequent word down: the first spelling of a folded form wins.
            if (byFold.emplace(w.folded, list.words.size()).second) {
                list.words.push_back(std::move(w));
                factsOf.push_back(&wf);
            } else {
                v = WordVerdict::SameFold;
            }
        }
        list.verdicts.emplace_back(word, v);
        ++list.counts[v];
    }
    // Sorts positions rather than words, because factsOf runs parallel to list.words and the two
    // must stay in step until the main words are picked.
    std::vector<std::size_t> order(list.words.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::u16string> keys;
    for (const ListedWord& w : list.words) keys.push_back(sortKey(w.folded));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : list.words[a].text < list.words[b].text;
    });
    std::vector<ListedWord> sorted;
    for (std::size_t i : order) {
        // Has to come before the move below, which empties the entry. The main words thus come out
        // in sorted order too.
        if (isMainWord(list.words[i], *factsOf[i], sources, rules)) list.mainWords.push_back(list.words[i].text);
        sorted.push_back(std::move(list.words[i]));
    }
    list.words = std::move(sorted);
    return list;
}

// Writes word, hundredfold rounded zipf, lemmas and flags, separated by tabs. A common word casa
// with zipf 5.237 and the lemmas casa and casar gives casa, 524, "casa,casar" and k. A word
// without flags still gets its last, empty column.
std::string wordFormsText(const WordList& list)
{
    std::string out;
    for (const ListedWord& w : list.words) {
        out += w.text + "\t" + std::to_string(static_cast<long>(std::lround(w.zipf * 100))) + "\t";
        for (std::size_t i = 0; i < w.lemmas.size(); ++i) out += (i ? "," : "") + w.lemmas[i];
        out += std::string("\t") + (w.clitic ? "c" : "") + (w.common ? "k" : "") + "\n";
    }
    return out;
}

// Everything from # on is a comment and blanks at both ends are dropped, so "  sol # astro" gives
// sol; lines with nothing left are skipped.
std::unordered_set<std::string> readWordSet(const std::string& text)
{
    std::unordered_set<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        out.insert(line.substr(first, last - first + 1));
    }
    return out;
}

// Expects empty sources, since some sets are added to rather than replaced. On false, sources and
// facts may be partly filled and should not be used.
bool gatherWordFacts(const WordSourcePaths& paths, WordSources& sources,
                     std::unordered_map<std::string, WordFacts>& facts, std::string& error)
{
    if (!readJsonWords(paths.package + "/commonWords.json", sources.frequency, error)) return false;
    if (!readWrittenFrequency(paths.written, sources.written, error)) return false;
    sources.names.clear();
    for (const char* file : {"/firstnames.json", "/lastnames.json"}) {
        std::vector<std::string> names;
        if (!readJsonWords(paths.package + file, names, error)) return false;
        sources.names.insert(names.begin(), names.end());
    }
    std::string text;
    if (!readFile(paths.english, text, error)) return false;
    sources.english = readWordSet(text);
    if (!readFile(paths.offensive, text, error)) return false;
    // Stored without accents because judgeWord looks these words up that way; one listed spelling
    // covers the others. The same goes for byHand, while the remaining lists keep their accents.
    for (const std::string& w : readWordSet(text)) sources.offensive.insert(withoutAccents(w));
    if (!readFile(paths.byHand, text, error)) return false;
    for (const std::string& w : readWordSet(text)) sources.byHand.insert(withoutAccents(w));
    if (!readFile(paths.addedByHand, text, error)) return false;
    sources.addedByHand = readWordSet(text);
    if (!readFile(paths.namesByHand, text, error)) return false;
    sources.namesByHand = readWordSet(text);
    if (!readFile(paths.notMain, text, error)) return false;
    sources.notMain = readWordSet(text);

    const auto dictionary = SpellingDictionary::open(paths.dictionary, error);
    if (!dictionary) return false;
    facts.clear();
    std::vector<std::string> small, capital;
    std::vector<std::string> all = sources.frequency;
    for (const WrittenWord& w : sources.written.words) all.push_back(w.word);
    for (const std::string& w : all) {
        // Words that are not plain get no facts, which judgeWord does not need to refuse them. The
        // second test skips words that occur in both lists, so each is asked about once.
        if (!isPlainWord(w) || facts.count(w)) continue;
        WordFacts& f = facts[w];
        f.accepted = dictionary->accepts(w);
        if (!f.accepted) continue;
        // Both lists grow together, so position i means the same word in each. Words the
        // dictionary refused are not analysed, as judgeWord turns them away before it looks at
        // readings.
        small.push_back(w);
        capital.push_back(capitalised(w));
    }
    std::vector<Analysis> smallReadings, capitalReadings;
    if (!analyseWords(paths.analyser, small, smallReadings, error)) return false;
    if (!analyseWords(paths.analyser, capital, capitalReadings, error)) return false;
    for (std::size_t i = 0; i < small.size(); ++i) {
        WordFacts& f = facts[small[i]];
        f.small = std::move(smallReadings[i]);
        f.capital = std::move(capitalReadings[i]);
    }
    // Voseo: a form the analyser does not know that ends in a stressed vowel, with or
    // without -s, whose stem plus -r is an infinitive (querés: querer; vení: venir).
    std::vector<std::string> voseoWords, infinitives;
    for (const std::string& w : small) {
        const WordFacts& f = facts[w];
        // Known forms are left alone because some look just like voseo: está would lead to estar.
        if (f.small.known()) continue;
        std::u16string u = fromUtf8(w);
        if (!u.empty() && u.back() == u's') u.pop_back();
        if (u.size() < 2 || (u.back() != u'á' && u.back() != u'é' && u.back() != u'í')) continue;
        voseoWords.push_back(w);
        // For decís the s is already gone, so decí becomes deci and then decir.
        infinitives.push_back(withoutAccents(toUtf8(u)) + "r");
    }
    std::vector<Analysis> infinitiveReadings;
    if (!analyseWords(paths.analyser, infinitives, infinitiveReadings, error)) return false;
    // The infinitive is only a guess until the analyser confirms it; readings at position i belong
    // to the word at position i of voseoWords.
    for (std::size_t i = 0; i < voseoWords.size(); ++i)
        for (const Reading& r : infinitiveReadings[i].readings)
            if (r.isVerb() && r.has("inf") && !r.hasClitic()) facts[voseoWords[i]].voseo = true;
    return true;
}

}  // namespace hexaletra
