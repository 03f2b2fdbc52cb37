/*
 * Assigns a main word and a centre letter to each key of a year and writes the days as JSON
 * documents. readWordForms loads the data with which dayWords thins out a day's list; buildYear
 * walks the shuffled candidates once, taking those whose list passes the limits, and dayOf turns
 * each choice into document fields. One seeded generator drives the choices, so the order and
 * number of draws decide the outcome.
 */
#include "content/YearBuilder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <random>
#include <unordered_set>

#include "content/Cycle.h"
#include "content/UpperCase.h"
#include "puzzle/Strings.h"
#include "platform/Text.h"

namespace hexaletra {

namespace {

// A uniform draw in [0, n) from the generator's 32-bit output: the same on every platform,
// unlike the standard distributions.
std::size_t draw(std::mt19937& rng, std::size_t n)
{
    // Multiplies and keeps the high 32 bits: with n = 7, an output of 2^31 gives 3. The result
    // stays below n for n from 1 to 2^32.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(rng()) * n) >> 32);
}

// Fisher-Yates from the back. std::shuffle may consume the generator differently in each standard
// library, so using it instead could change the year a seed gives.
template <class T>
void shuffle(std::vector<T>& v, std::mt19937& rng)
{
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[draw(rng, i)]);
}

bool isMainWordCandidate(const IndexedWord& w)
{
    // Equality with the folded form rules out words that folding changes, such as accented ones;
    // seven bits in the mask mean that no letter repeats.
    return w.folded.size() == 7 && w.display == w.folded && std::popcount(w.mask) == 7;
}

std::u16string defaultHistory(std::size_t words, char16_t centre, std::size_t pangrams)
{
    std::u16string line = u"Hoy hay " + toU16(static_cast<std::int64_t>(words)) + u" palabras con la " +
                          std::u16string(1, centre) + u" en el centro; ";
    if (pangrams <= 1) return line + u"solo la palabra principal usa las siete letras.";
    return line + toU16(static_cast<std::int64_t>(pangrams)) + u" de ellas usan las siete letras.";
}

std::u16string joinDisplay(const WordIndex& index, const std::vector<std::size_t>& words)
{
    std::u16string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) out += u',';
        out += index.words()[words[i]].display;
    }
    return out;
}

}  // namespace

bool readWordForms(const std::string& text, WordForms& out, std::string& error)
{
    out.clear();
    LatinUpperCase upper;
    std::size_t lineNo = 0, from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> f;
        for (std::size_t a = 0;;) {
            const std::size_t tab = line.find('\t', a);
            f.push_back(line.substr(a, tab == std::string::npos ? std::string::npos : tab - a));
            if (tab == std::string::npos) break;
            a = tab + 1;
        }
        char* stop = nullptr;
        const long zipf = f.size() == 4 ? std::strtol(f[1].c_str(), &stop, 10) : -1;
        // The field count is tested first because stop is still null when it is wrong. An empty
        // number needs its own test, as strtol would read it as 0. The value is in hundredths: 456
        // means 4.56.
        if (f.size() != 4 || f[0].empty() || f[1].empty() || *stop != '\0' || zipf < 0 || zipf > 900 ||
            f[3].find_first_not_of("ck") != std::string::npos) {
            error = "line " + std::to_string(lineNo) + " is not word<TAB>Zipf x 100<TAB>lemmas<TAB>flags (c, k)";
            return false;
        }
        WordForm form;
        form.zipf100 = static_cast<int>(zipf);
        // An empty field gives no lemmas rather than one empty name, under which dayWords would
        // group unrelated words.
        for (std::size_t a = 0; !f[2].empty();) {
            const std::size_t comma = f[2].find(',', a);
            form.lemmas.push_back(f[2].substr(a, comma == std::string::npos ? std::string::npos : comma - a));
            if (comma == std::string::npos) break;
            a = comma + 1;
        }
        form.clitic = f[3].find('c') != std::string::npos;
        form.common = f[3].find('k') != std::string::npos;
        // Keyed by the upper-case form without diacritics, since dayWords looks words up by their
        // folded form. When two lines fold alike, emplace keeps the first.
        out.emplace(Strings::RemoveDiacritics(upper.toUpper(fromUtf8(f[0]))), std::move(form));
    }
    return true;
}

// Takes the index's words for the main word's letters and this centre, removes surplus clitic
// forms, then forms of lemmas with too large a share. commonEdited, when given, receives the
// number of common words removed. Without forms data the list comes back unedited.
std::vector<std::size_t> dayWords(const WordIndex& index, std::size_t mainWord, char16_t centre,
                                  const BuildOptions& options, std::size_t* commonEdited)
{
    if (commonEdited) *commonEdited = 0;
    const auto& words = index.words();
    const std::uint32_t dayMask = words[mainWord].mask;
    std::vector<std::size_t> list = index.wordsFor(dayMask, letterBit(centre));
    if (options.forms.empty()) return list;
    struct Entry {
        std::size_t word;
        const WordForm* form;
        bool fixed;  // seven distinct letters: never edited out
    };
    std::vector<Entry> entries;
    static const WordForm unknown;
    for (std::size_t i : list) {
        // A word without data gets an entry with no lemmas, so the lemma step never removes it.
        const auto f = options.forms.find(words[i].folded);
        entries.push_back({i, f == options.forms.end() ? &unknown : &f->second, words[i].mask == dayMask});
    }
    // The rarest first among those that may go; the later word of the list on a tie.
    auto rarer = [](const Entry& a, const Entry& b) {
        return a.form->zipf100 != b.form->zipf100 ? a.form->zipf100 < b.form->zipf100 : a.word > b.word;
    };
    auto drop = [&](std::vector<std::size_t> gone) {
        std::sort(gone.begin(), gone.end());
        std::vector<Entry> kept;
        for (const Entry& e : entries) {
            if (!std::binary_search(gone.begin(), gone.end(), e.word))
                kept.push_back(e);
            else if (commonEdited && e.form->common)
                ++*commonEdited;
        }
        entries = std::move(kept);
    };
    // Forms with attached pronouns: the most common few.
    std::vector<Entry> clitics;
    for (const Entry& e : entries)
        if (e.form->clitic && !e.fixed) clitics.push_back(e);
    if (clitics.size() > options.maxClitics) {
        std::sort(clitics.begin(), clitics.end(), rarer);
        std::vector<std::size_t> gone;
        // The rarest stand first, so the surplus is at the front: 5 forms with maxClitics 3 lose
        // the first 2.
        for (std::size_t k = 0; k + options.maxClitics < clitics.size(); ++k) gone.push_back(clitics[k].word);
        drop(gone);
    }
    // No lemma above its share: its rarest forms go, one at a time, until none is.
    for (bool changed = true; changed && options.lemmaShare > 0;) {
        changed = false;
        std::map<std::string, std::vector<Entry>> byLemma;
        for (const Entry& e : entries)
            for (const std::string& l : e.form->lemmas) byLemma[l].push_back(e);
        for (auto& [lemma, forms] : byLemma) {
            // With lemmaShare 10 and 45 words, a lemma may have 4 forms (40 <= 45) but not 5 (50 >
            // 45). A word with several lemmas counts towards each.
            if (forms.size() * options.lemmaShare <= entries.size()) continue;
            std::vector<Entry> movable;
            for (const Entry& e : forms)
                if (!e.fixed) movable.push_back(e);
            // A lemma with only fixed forms stays above its share; without this skip, min_element
            // would return the end iterator.
            if (movable.empty()) continue;
            drop({std::min_element(movable.begin(), movable.end(), rarer)->word});
            changed = true;
            break;
        }
    }
    list.clear();
    for (const Entry& e : entries) list.push_back(e.word);
    return list;
}

namespace {

BuiltDay dayOf(const WordIndex& index, const std::string& key, std::size_t mainWord, char16_t centre,
               const std::vector<std::size_t>& list, const std::map<std::string, HistoryLine>& history)
{
    BuiltDay day;
    day.key = key;
    day.mainWord = mainWord;
    day.centre = centre;
    const IndexedWord& main = index.words()[mainWord];
    for (std::size_t i : list) {
        if (index.words()[i].mask == main.mask) ++day.pangrams;
        // The main word counts as a pangram above but stays out of day.words, and so out of
        // DICCIO; the default history line adds it back with + 1.
        if (i != mainWord) day.words.push_back(i);
    }
    day.data.DAY_ID = fromUtf8(key);
    day.data.MAINWORD = main.display;
    day.data.MAINLETTER = std::u16string(1, centre);
    day.data.DICCIO = joinDisplay(index, day.words);
    if (auto h = history.find(key); h != history.end()) {
        day.data.YEAR = h->second.year;
        day.data.HISTORY = h->second.text;
    } else {
        day.data.YEAR = fromUtf8(spanishDate(key));
        day.data.HISTORY = defaultHistory(day.words.size() + 1, centre, day.pangrams);
    }
    return day;
}

}  // namespace

BuiltDay makeDay(const WordIndex& index, const std::string& key, std::size_t mainWord, char16_t centre,
                 const std::map<std::string, HistoryLine>& history)
{
    return dayOf(index, key, mainWord, centre, dayWords(index, mainWord, centre, BuildOptions{}), history);
}

// Greedy, without backtracking: a chosen day is never revised and a candidate passed over is not
// tried again. year changes only once enough days are found, so a failure leaves it as it was.
bool buildYear(const WordIndex& index, const BuildOptions& options, Year& year, std::string& error)
{
    const std::vector<std::string>& keys = options.keys.empty() ? cycleKeys() : options.keys;
    const auto& words = index.words();

    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (isMainWordCandidate(words[i])) candidates.push_back(i);
    std::mt19937 rng(options.seed);
    shuffle(candidates, rng);
    if (!options.preferred.empty()) {
        std::unordered_set<std::u16string> preferred(options.preferred.begin(), options.preferred.end());
        std::stable_partition(candidates.begin(), candidates.end(),
                              [&](std::size_t i) { return preferred.count(words[i].folded) > 0; });
    }

    struct Choice {
        std::size_t word;
        char16_t centre;
        std::vector<std::size_t> list;
    };
    // A centre letter, a word: on at most one day in shareLimit.
    const std::size_t limit = options.shareLimit ? std::max<std::size_t>(1, keys.size() / options.shareLimit) : SIZE_MAX;
    std::vector<Choice> chosen;
    std::unordered_set<std::uint32_t> usedSets;
    std::unordered_map<char16_t, std::size_t> centreDays;
    std::vector<std::size_t> wordDays(words.size(), 0);
    std::vector<Choice> fits;
    for (std::size_t i : candidates) {
        if (chosen.size() == keys.size()) break;
        const IndexedWord& w = words[i];
        // Anagrams share a mask, so each set of seven letters serves at most one day.
        if (usedSets.count(w.mask)) continue;
        fits.clear();
        std::size_t fewest = SIZE_MAX;
        for (char16_t c : w.folded) {
            if (centreDays[c] >= limit) continue;
            std::size_t edited = 0;
            std::vector<std::size_t> list = dayWords(index, i, c, options, &edited);
            if (list.size() < options.minWords || list.size() > options.maxWords) continue;
            if (edited > options.maxCommonEdited) continue;  // the day would refuse common words
            if (std::any_of(list.begin(), list.end(), [&](std::size_t k) { return wordDays[k] >= limit; })) continue;
            // The centre letters that served fewest days so far.
            if (centreDays[c] < fewest) {
                fewest = centreDays[c];
                fits.clear();
            }
            if (centreDays[c] == fewest) fits.push_back({i, c, std::move(list)});
        }
        if (fits.empty()) continue;
        Choice& pick = fits[draw(rng, fits.size())];
        ++centreDays[pick.centre];
        // Counted before the move below empties the list.
        for (std::size_t k : pick.list) ++wordDays[k];
        usedSets.insert(w.mask);
        chosen.push_back(std::move(pick));
    }
    if (chosen.size() < keys.size()) {
        error = "the list gives " + std::to_string(chosen.size()) +
                " days with a main word of seven distinct plain letters and between " +
                std::to_string(options.minWords) + " and " + std::to_string(options.maxWords) +
                " words (no centre letter and no word on more than one day in " + std::to_string(options.shareLimit) +
                "); " + std::to_string(keys.size()) + " are needed";
        return false;
    }

    year.days.clear();
    for (std::size_t d = 0; d < keys.size(); ++d)
        year.days.push_back(dayOf(index, keys[d], chosen[d].word, chosen[d].centre, chosen[d].list, options.history));
    // A second pass, since a day's predecessor may stand later in the vector. The pointers stay
    // valid because year.days no longer grows.
    std::map<std::string, const DayData*> byKey;
    for (const BuiltDay& day : year.days) byKey[day.key] = &day.data;
    for (BuiltDay& day : year.days) {
        const DayData& before = *byKey.at(previousKey(keys, day.key));
        day.data.YESTERDAY = before.DICCIO;
        day.data.YESTERDAYMAIN = before.MAINWORD;
        day.data.YLETTER = before.MAINLETTER;
    }
    return true;
}

ConfigData defaultConfig()
{
    ConfigData c;
    c.ADSTIME = 185;
    c.ADSTIMEWEEKEND = 150;
    return c;
}

std::string contentFile(const Year& year, const ConfigData& config)
{
    auto line = [](const std::string& id, const nlohmann::json& fields) {
        // ordered_json keeps insertion order, so _id leads each line; plain json would sort it
        // among the other names.
        nlohmann::ordered_json doc = {{"_id", id}};
        for (const auto& [name, value] : fields.items()) doc[name] = value;
        return doc.dump();
    };
    std::string out = "{\"docs\":[\n";
    // Each day ends in a comma and the config document closes the array, so the JSON stays valid
    // even with no days.
    for (const BuiltDay& day : year.days) out += line(dayCollection + day.key, day.data.toDocument()) + ",\n";
    out += line(configId, config.toDocument()) + "\n]}\n";
    return out;
}

}  // namespace hexaletra
