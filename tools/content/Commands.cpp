#include "content/Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentCheck.h"
#include "content/CouchClient.h"
#include "content/Cycle.h"
#include "content/Publish.h"
#include "content/TextFiles.h"
#include "content/UpperCase.h"
#include "content/WordIndex.h"
#include "content/YearBuilder.h"
#include "puzzle/Strings.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace hexaletra {

namespace {

// One line of output. What it repeats may come from outside (a file's ids and words, a
// server's reasons, an address given on the command line): its control characters are
// escaped and no address keeps its password.
template <class... Parts>
void say(std::ostream& o, const Parts&... parts)
{
    std::ostringstream line;
    (line << ... << parts);
    o << printableLine(line.str()) << '\n';
}

std::vector<std::u16string> readPreferred(const std::string& text)
{
    LatinUpperCase upper;
    std::vector<std::u16string> words;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        words.push_back(Strings::RemoveDiacritics(upper.toUpper(fromUtf8(line))));
    }
    return words;
}

// Small letters of an upper-case Latin-1 word.
std::string smallLetters(const std::u16string& word)
{
    std::u16string small = word;
    for (char16_t& c : small)
        if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) c = static_cast<char16_t>(c + 32);
    return toUtf8(small);
}

std::string percent(std::size_t part, std::size_t whole)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << (whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0)
      << " %";
    return s.str();
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

}  // namespace

int runWords(const WordsRequest& request, std::ostream& out, std::ostream& err)
{
    const auto started = std::chrono::steady_clock::now();
    WordSources sources;
    std::unordered_map<std::string, WordFacts> facts;
    std::string error;
    if (!gatherWordFacts(request.sources, sources, facts, error)) {
        say(err, "words: ", error);
        return exitFailed;
    }
    const WordList list = makeWordList(sources, facts, request.rules);
    std::vector<std::string> words;
    for (const ListedWord& w : list.words) words.push_back(w.text);
    std::vector<std::string> verdicts;
    for (std::size_t i = 0; i < list.verdicts.size(); ++i)
        verdicts.push_back(std::to_string(i + 1) + "\t" + list.verdicts[i].first + "\t" +
                           verdictName(list.verdicts[i].second));
    if (!writeFile(request.out, joinLines(words), error) || !writeFile(request.mainOut, joinLines(list.mainWords), error) ||
        (!request.verdicts.empty() && !writeFile(request.verdicts, joinLines(verdicts), error)) ||
        (!request.formsOut.empty() && !writeFile(request.formsOut, wordFormsText(list), error))) {
        say(err, "words: ", error);
        return exitFailed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    say(out, "wrote ", request.out, ": ", list.words.size(), " words of ", list.verdicts.size(), " candidates (",
        sources.frequency.size(), " in the subtitles, ", sources.written.words.size(), " in written Spanish); ",
        request.mainOut, ": ", list.mainWords.size(), " main words");
    say(out, "  known well enough: in the subtitles, or written Zipf ", std::fixed, std::setprecision(2),
        list.rules.writtenZipf, " or more; common: the subtitles' top ", list.rules.threeLetterRank,
        ", or written Zipf ", list.rules.commonZipf, " or more");
    for (const auto& [verdict, n] : list.counts)
        say(out, isKept(verdict) ? "  " : "  left out, ", verdictName(verdict), ": ", n);
    std::string notPlain;
    std::size_t named = 0;
    for (std::size_t i = 0; i < list.verdicts.size() && named < 10; ++i)
        if (list.verdicts[i].second == WordVerdict::NotPlain) {
            notPlain += (named++ ? ", " : "") + std::string("entry ") + std::to_string(i + 1) + " \"" + list.verdicts[i].first + "\"";
        }
    if (named) say(out, "  not plain words", named < list.counts.at(WordVerdict::NotPlain) ? " (the first)" : "", ": ", notPlain);
    say(out, "  in ", std::fixed, std::setprecision(2), seconds, " s");
    return exitOk;
}

namespace {

// The median and the largest of some counts.
std::string medianAndMost(std::vector<std::size_t> v)
{
    if (v.empty()) return "none";
    std::sort(v.begin(), v.end());
    std::size_t total = 0;
    for (std::size_t n : v) total += n;
    std::ostringstream s;
    s << "median " << v[v.size() / 2] << ", mean " << std::fixed << std::setprecision(2)
      << static_cast<double>(total) / static_cast<double>(v.size()) << ", most " << v.back();
    return s.str();
}

// Verdicts that cut a word on purpose: a common word they cut is no refusal.
bool cutOnPurpose(WordVerdict v)
{
    switch (v) {
    case WordVerdict::NotPlain:
    case WordVerdict::NotInDictionary:
    case WordVerdict::Length:
    case WordVerdict::Diaeresis:
    case WordVerdict::Abbreviation:
    case WordVerdict::Name:
    case WordVerdict::ForeignSpelling:
    case WordVerdict::EnglishWord:
    case WordVerdict::Offensive:
    case WordVerdict::ByHand:
    case WordVerdict::Voseo: return true;
    default: return false;
    }
}

// A common word of a frequency list: as the list spells it, folded, and its letters.
struct Common {
    std::string word;
    std::u16string folded;
    std::uint32_t mask;
};

struct CommonWords {
    const char* name;
    std::vector<Common> words;
};

// The first `top` words of a frequency list, three letters or more, one per folded form,
// less what the rules cut on purpose.
std::vector<Common> commonOf(const std::vector<std::string>& words, std::size_t top,
                             const std::unordered_map<std::string, WordVerdict>& verdictOf)
{
    std::vector<Common> common;
    std::unordered_set<std::u16string> folds;
    for (std::size_t i = 0; i < words.size() && i < top; ++i) {
        const auto v = verdictOf.find(words[i]);
        if (v == verdictOf.end() || cutOnPurpose(v->second)) continue;
        LatinUpperCase upper;
        const std::u16string folded = Strings::RemoveDiacritics(upper.toUpper(fromUtf8(words[i])));
        const std::uint32_t mask = letterMask(folded);
        if (folded.size() < 3 || !mask || !folds.insert(folded).second) continue;
        common.push_back({words[i], folded, mask});
    }
    return common;
}

// What the measure reads beside the year: the word facts and each word's rank in the two
// frequency lists.
struct MeasureSources {
    std::unordered_map<std::string, WordFacts> facts;
    std::unordered_map<std::string, std::size_t> rank, writtenRank;
};

// The tallies of the year's days.
struct Measures {
    std::size_t days = 0, words = 0, inList = 0, inTop = 0, inWritten = 0, inWrittenTop = 0, clitics = 0, heavyDays = 0;
    std::vector<std::size_t> missing[2], sizes;
    std::map<std::string, std::size_t> missed[2];
    std::map<char16_t, std::size_t> centres;
    std::map<std::u16string, std::size_t> listsOf;
};

// The year's text, when it reads and checks (a year made before 29 February had a day of
// its own is measured too).
bool readCheckedYear(const std::string& file, std::string& text, std::ostream& err)
{
    std::string error;
    if (!readFile(file, text, error)) {
        say(err, "measure: ", error);
        return false;
    }
    std::vector<Fault> faults = checkContent(text);
    if (!faults.empty()) {
        std::vector<std::string> commonYear;
        for (const std::string& k : cycleKeys())
            if (!isLeapDayKey(k)) commonYear.push_back(k);
        if (checkContent(text, commonYear).empty()) faults.clear();
    }
    if (!faults.empty()) {
        say(err, "measure: ", file, " has ", faults.size(), " faults (see hexaletra-content check)");
        return false;
    }
    return true;
}

void measureDay(const nlohmann::json& doc, const MeasureSources& src, const CommonWords (&commons)[2], Measures& m)
{
    ++m.days;
    LatinUpperCase upper;
    const std::u16string main = upper.toUpper(fromUtf8(doc.value("MAINWORD", "")));
    const std::u16string centre = upper.toUpper(fromUtf8(doc.value("MAINLETTER", "")));
    if (centre.size() == 1) ++m.centres[centre[0]];
    std::unordered_set<std::u16string> folds;
    std::map<std::string, std::size_t> lemmaForms;
    const auto entries = split(main + u"," + fromUtf8(doc.value("DICCIO", "")), u',');
    m.sizes.push_back(entries.size());
    for (const std::u16string& w : entries) {
        ++m.words;
        const std::string small = smallLetters(w);
        if (const auto r = src.rank.find(small); r != src.rank.end()) {
            ++m.inList;
            if (r->second <= 20000) ++m.inTop;
        }
        if (const auto r = src.writtenRank.find(small); r != src.writtenRank.end()) {
            ++m.inWritten;
            if (r->second <= 20000) ++m.inWrittenTop;
        }
        if (const auto f = src.facts.find(small); f != src.facts.end()) {
            if (f->second.small.onlyCliticForms()) ++m.clitics;
            for (const std::string& l : f->second.small.lemmas()) ++lemmaForms[l];
        }
        folds.insert(Strings::RemoveDiacritics(w));
        ++m.listsOf[Strings::RemoveDiacritics(w)];
    }
    if (std::any_of(lemmaForms.begin(), lemmaForms.end(), [&](const auto& l) { return l.second * 5 > entries.size(); }))
        ++m.heavyDays;
    const std::uint32_t dayMask = letterMask(Strings::RemoveDiacritics(main));
    const std::uint32_t centreBit = centre.size() == 1 ? letterBit(centre[0]) : 0;
    for (std::size_t s = 0; s < 2; ++s) {
        std::size_t n = 0;
        for (const Common& c : commons[s].words) {
            if ((c.mask & ~dayMask) || !(c.mask & centreBit) || folds.count(c.folded)) continue;
            ++n;
            ++m.missed[s][c.word];
        }
        m.missing[s].push_back(n);
    }
}

void reportRefused(const CommonWords& common, const std::vector<std::size_t>& missing,
                   const std::map<std::string, std::size_t>& missed, std::ostream& out)
{
    say(out, "  common words of ", common.name, " refused a day: ", medianAndMost(missing));
    std::vector<std::pair<std::size_t, std::string>> often;
    for (const auto& [w, n] : missed) often.emplace_back(n, w);
    std::sort(often.begin(), often.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::ostringstream line;
    for (std::size_t i = 0; i < often.size() && i < 15; ++i)
        line << " " << often[i].second << " (" << often[i].first << ")";
    if (!often.empty()) say(out, "    most often refused:", line.str());
}

void reportMeasures(const std::string& file, const Measures& m, const CommonWords (&commons)[2], std::ostream& out)
{
    say(out, file, ": ", m.days, " days, ", m.words, " words");
    say(out, "  in the subtitles: ", m.inList, " (", percent(m.inList, m.words), "); in their top 20,000: ", m.inTop,
        " (", percent(m.inTop, m.words), ")");
    say(out, "  in written Spanish: ", m.inWritten, " (", percent(m.inWritten, m.words),
        "); in its top 20,000: ", m.inWrittenTop, " (", percent(m.inWrittenTop, m.words), ")");
    for (std::size_t s = 0; s < 2; ++s) reportRefused(commons[s], m.missing[s], m.missed[s], out);
    say(out, "  forms with attached pronouns: ", m.clitics, " (", percent(m.clitics, m.words), ")");
    say(out, "  days where one lemma's forms pass a fifth of the list: ", m.heavyDays);
    say(out, "  words a day: ", medianAndMost(m.sizes), ", fewest ", *std::min_element(m.sizes.begin(), m.sizes.end()));
    std::vector<std::pair<std::size_t, char16_t>> byCount;
    for (const auto& [c, n] : m.centres) byCount.emplace_back(n, c);
    std::sort(byCount.rbegin(), byCount.rend());
    std::ostringstream spread;
    for (const auto& [n, c] : byCount) spread << " " << toUtf8(std::u16string(1, c)) << " " << n;
    say(out, "  centre letters (days):", spread.str());
    std::size_t most = 0;
    std::u16string busiest;
    for (const auto& [w, n] : m.listsOf)
        if (n > most) {
            most = n;
            busiest = w;
        }
    say(out, "  the word on most lists: ", toUtf8(busiest), " (", most, " of ", m.days, ")");
}

}  // namespace

int runMeasure(const std::string& file, const WordSourcePaths& paths, std::ostream& out, std::ostream& err)
{
    std::string text, error;
    if (!readCheckedYear(file, text, err)) return exitFailed;
    WordSources sources;
    MeasureSources src;
    if (!gatherWordFacts(paths, sources, src.facts, error)) {
        say(err, "measure: ", error);
        return exitFailed;
    }
    for (std::size_t i = 0; i < sources.frequency.size(); ++i) src.rank.emplace(sources.frequency[i], i + 1);
    for (std::size_t i = 0; i < sources.written.words.size(); ++i)
        src.writtenRank.emplace(sources.written.words[i].word, i + 1);

    // Common words of each list: the subtitles' top 10,000 and written Spanish's top 20,000,
    // less what the rules cut on purpose (not in the dictionary, names, foreign words, the
    // blocklist and the hand lists, voseo).
    const WordList list = makeWordList(sources, src.facts, WordRules{});
    std::unordered_map<std::string, WordVerdict> verdictOf;
    for (const auto& [word, verdict] : list.verdicts) verdictOf.emplace(word, verdict);
    std::vector<std::string> writtenWords;
    for (const WrittenWord& w : sources.written.words) writtenWords.push_back(w.word);
    const CommonWords commons[] = {{"the subtitles' top 10,000", commonOf(sources.frequency, 10000, verdictOf)},
                                   {"written Spanish's top 20,000", commonOf(writtenWords, 20000, verdictOf)}};

    Measures m;
    const nlohmann::json content = nlohmann::json::parse(text);
    for (const auto& doc : content["docs"])
        if (doc.value("_id", "").rfind(dayCollection, 0) == 0) measureDay(doc, src, commons, m);
    if (!m.days) {
        say(err, "measure: ", file, " has no days");
        return exitFailed;
    }
    reportMeasures(file, m, commons, out);
    return exitOk;
}

int runBuild(const BuildRequest& request, std::ostream& out, std::ostream& err)
{
    const auto started = std::chrono::steady_clock::now();
    std::string error, text;
    if (!readFile(request.words, text, error)) {
        say(err, "build: ", error);
        return exitFailed;
    }
    std::istringstream list(text);
    const WordIndex index = WordIndex::read(list);

    BuildOptions options;
    options.seed = request.seed;
    if (!request.history.empty()) {
        std::string csv;
        if (!readFile(request.history, csv, error)) {
            say(err, "build: ", error);
            return exitFailed;
        }
        std::istringstream in(csv);
        if (!readHistory(in, options.history, error)) {
            say(err, "build: ", request.history, ": ", error);
            return exitFailed;
        }
    }
    if (!request.prefer.empty()) {
        std::string words;
        if (!readFile(request.prefer, words, error)) {
            say(err, "build: ", error);
            return exitFailed;
        }
        options.preferred = readPreferred(words);
    }
    if (!request.forms.empty()) {
        std::string forms;
        if (!readFile(request.forms, forms, error) || !readWordForms(forms, options.forms, error)) {
            say(err, "build: ", request.forms, ": ", error);
            return exitFailed;
        }
    }

    Year year;
    if (!buildYear(index, options, year, error)) {
        say(err, "build: ", request.words, ": ", error);
        return exitFailed;
    }
    if (!writeFile(request.out, contentFile(year, defaultConfig()), error)) {
        say(err, "build: ", error);
        return exitFailed;
    }

    std::size_t least = SIZE_MAX, most = 0, total = 0, preferredUsed = 0;
    for (const BuiltDay& d : year.days) {
        const std::size_t n = d.words.size() + 1;
        least = std::min(least, n);
        most = std::max(most, n);
        total += n;
        const auto& main = index.words()[d.mainWord].folded;
        if (std::find(options.preferred.begin(), options.preferred.end(), main) != options.preferred.end())
            ++preferredUsed;
    }
    const auto& s = index.stats();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    say(out, "wrote ", request.out, ": ", year.days.size(), " days and ", configId, " (seed ", request.seed, ")");
    say(out, "  words a day: ", least, " to ", most, ", ", std::fixed, std::setprecision(1),
        static_cast<double>(total) / static_cast<double>(year.days.size()), " on average");
    say(out, "  list: ", s.lines, " lines, ", s.admitted, " words; left out ", s.notPlain, " names or abbreviations, ",
        s.notTypeable, " not typeable, ", s.length, " too short or long, ", s.sameFold,
        " with the folded form of an earlier word");
    if (!s.notPlainLines.empty()) {
        std::string named;
        for (const auto& [line, entry] : s.notPlainLines)
            named += (named.empty() ? "" : ", ") + std::string("line ") + std::to_string(line) + " \"" + entry + "\"";
        say(out, "  not plain words", s.notPlain > s.notPlainLines.size() ? " (the first)" : "", ": ", named);
    }
    if (!options.preferred.empty())
        say(out, "  main words from ", request.prefer, ": ", preferredUsed, " of ", options.preferred.size());
    say(out, "  in ", std::fixed, std::setprecision(2), seconds, " s");
    return exitOk;
}

int runCheck(const std::string& file, std::ostream& out, std::ostream& err)
{
    std::string text, error;
    if (!readFile(file, text, error)) {
        say(err, "check: ", error);
        return exitFailed;
    }
    const std::vector<Fault> faults = checkContent(text);
    for (const Fault& f : faults) say(out, f.text());
    if (!faults.empty()) {
        say(err, "check: ", file, ": ", faults.size(), faults.size() == 1 ? " fault" : " faults");
        return exitFailed;
    }
    say(out, file, ": no faults");
    return exitOk;
}

int runPublish(const std::string& file, const std::string& url, const std::string& user,
               const std::string& password, std::ostream& out, std::ostream& err)
{
    std::string text, error;
    const auto db = CouchClient::open(url, user, password, error);
    if (!db) {
        say(err, "publish: ", error);
        return exitUsage;
    }
    if (!readFile(file, text, error)) {
        say(err, "publish: ", error);
        return exitFailed;
    }
    // Players fetch what lands in the database: a file with faults goes nowhere.
    const std::vector<Fault> faults = checkContent(text);
    if (!faults.empty()) {
        for (const Fault& f : faults) say(err, f.text());
        say(err, "publish: ", file, " has ", faults.size(), " faults (see hexaletra-content check); nothing was uploaded");
        return exitFailed;
    }
    PublishReport report;
    if (!publish(*db, parseJson(text)["docs"], report, error)) {
        say(err, "publish: ", error);
        return exitFailed;
    }
    if (report.databaseCreated) say(out, "created the database ", db->url());
    say(out, "published ", file, " to ", db->url(), ": created ", report.created, ", updated ", report.updated,
        ", unchanged ", report.unchanged);
    for (const std::string& f : report.failures) say(err, "publish: refused ", f);
    if (!report.failures.empty()) {
        say(err, "publish: ", report.failures.size(), " documents were not written");
        return exitFailed;
    }
    return exitOk;
}

}  // namespace hexaletra
