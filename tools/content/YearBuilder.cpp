#include "content/YearBuilder.h"

#include <algorithm>
#include <bit>
#include <random>
#include <unordered_set>

#include "content/Cycle.h"
#include "platform/Text.h"

namespace hexaletra {

namespace {

// A uniform draw in [0, n) from the generator's 32-bit output: the same on every platform,
// unlike the standard distributions.
std::size_t draw(std::mt19937& rng, std::size_t n)
{
    return static_cast<std::size_t>((static_cast<std::uint64_t>(rng()) * n) >> 32);
}

template <class T>
void shuffle(std::vector<T>& v, std::mt19937& rng)
{
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[draw(rng, i)]);
}

bool isMainWordCandidate(const IndexedWord& w)
{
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

BuiltDay makeDay(const WordIndex& index, const std::string& key, std::size_t mainWord, char16_t centre,
                 const std::map<std::string, HistoryLine>& history)
{
    BuiltDay day;
    day.key = key;
    day.mainWord = mainWord;
    day.centre = centre;
    const IndexedWord& main = index.words()[mainWord];
    for (std::size_t i : index.wordsFor(main.mask, letterBit(centre))) {
        if (index.words()[i].mask == main.mask) ++day.pangrams;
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
    };
    std::vector<Choice> chosen;
    std::unordered_set<std::uint32_t> usedSets;
    std::vector<char16_t> centres;
    for (std::size_t i : candidates) {
        if (chosen.size() == keys.size()) break;
        const IndexedWord& w = words[i];
        if (usedSets.count(w.mask)) continue;
        centres.clear();
        for (char16_t c : w.folded) {
            const std::size_t n = index.countFor(w.mask, letterBit(c));
            if (n >= options.minWords && n <= options.maxWords) centres.push_back(c);
        }
        if (centres.empty()) continue;
        chosen.push_back({i, centres[draw(rng, centres.size())]});
        usedSets.insert(w.mask);
    }
    if (chosen.size() < keys.size()) {
        error = "the list gives " + std::to_string(chosen.size()) +
                " days with a main word of seven distinct plain letters and between " +
                std::to_string(options.minWords) + " and " + std::to_string(options.maxWords) +
                " words; " + std::to_string(keys.size()) + " are needed";
        return false;
    }

    year.days.clear();
    for (std::size_t d = 0; d < keys.size(); ++d)
        year.days.push_back(makeDay(index, keys[d], chosen[d].word, chosen[d].centre, options.history));
    for (std::size_t d = 0; d < year.days.size(); ++d) {
        const DayData& before = year.days[(d + year.days.size() - 1) % year.days.size()].data;
        DayData& today = year.days[d].data;
        today.YESTERDAY = before.DICCIO;
        today.YESTERDAYMAIN = before.MAINWORD;
        today.YLETTER = before.MAINLETTER;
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
        nlohmann::ordered_json doc = {{"_id", id}};
        for (const auto& [name, value] : fields.items()) doc[name] = value;
        return doc.dump();
    };
    std::string out = "{\"docs\":[\n";
    for (const BuiltDay& day : year.days) out += line(dayCollection + day.key, day.data.toDocument()) + ",\n";
    out += line(configId, config.toDocument()) + "\n]}\n";
    return out;
}

}  // namespace hexaletra
