// The year build of hexaletra-content from the committed word list: the whole build,
// and the 365 day lists made through the letter-set index against the obvious way,
// filtering the whole list once per day.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "content/UpperCase.h"
#include "content/WordIndex.h"
#include "content/YearBuilder.h"
#include "puzzle/Strings.h"
#include "platform/Text.h"

using namespace hexaletra;

namespace {

const std::string& listText()
{
    static const std::string text = [] {
        std::ifstream in(HEXALETRA_SOURCE_DIR "/tools/content/words.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

WordIndex readIndex()
{
    std::istringstream in(listText());
    return WordIndex::read(in);
}

// The options of the bundled year: seed 2022 and the committed main words first.
BuildOptions bundledOptions()
{
    BuildOptions o;
    o.seed = 2022;
    LatinUpperCase upper;
    std::ifstream in(HEXALETRA_SOURCE_DIR "/tools/content/main-words.txt");
    for (std::string l; std::getline(in, l);) o.preferred.push_back(Strings::RemoveDiacritics(upper.toUpper(fromUtf8(l))));
    return o;
}

const Year& referenceYear(const WordIndex& index)
{
    static const Year year = [&] {
        Year y;
        std::string error;
        buildYear(index, bundledOptions(), y, error);
        return y;
    }();
    return year;
}

// One day's list the obvious way: every line of the list upper-cased, folded and tested.
std::size_t scanDay(const std::vector<std::u16string>& lines, std::uint32_t mask, std::uint32_t centre)
{
    LatinUpperCase upper;
    std::size_t n = 0;
    IndexedWord w;
    for (const auto& line : lines)
        if (admitWord(line, upper, w) == Rejection::None && (w.mask & ~mask) == 0 && (w.mask & centre)) ++n;
    return n;
}

}  // namespace

static void BM_BuildYear(benchmark::State& state)
{
    if (listText().empty()) return state.SkipWithError("tools/content/words.txt cannot be read");
    for (auto _ : state) {
        const WordIndex index = readIndex();
        Year year;
        std::string error;
        if (!buildYear(index, bundledOptions(), year, error)) return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(contentFile(year, defaultConfig()));
    }
}
BENCHMARK(BM_BuildYear)->Unit(benchmark::kMillisecond);

static void BM_DayListsByIndex(benchmark::State& state)
{
    if (listText().empty()) return state.SkipWithError("tools/content/words.txt cannot be read");
    const WordIndex index = readIndex();
    const Year& year = referenceYear(index);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const BuiltDay& d : year.days)
            total += index.wordsFor(index.words()[d.mainWord].mask, letterBit(d.centre)).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["days"] = static_cast<double>(year.days.size());
}
BENCHMARK(BM_DayListsByIndex)->Unit(benchmark::kMillisecond);

static void BM_DayListsByScanning(benchmark::State& state)
{
    if (listText().empty()) return state.SkipWithError("tools/content/words.txt cannot be read");
    const WordIndex index = readIndex();
    const Year& year = referenceYear(index);
    std::vector<std::u16string> lines;
    std::istringstream in(listText());
    for (std::string l; std::getline(in, l);) lines.push_back(fromUtf8(l));
    // The scan counts what the index gives, the main word included.
    const BuiltDay& first = year.days.front();
    if (scanDay(lines, index.words()[first.mainWord].mask, letterBit(first.centre)) < first.words.size() + 1)
        return state.SkipWithError("scanning finds fewer words than the index");
    for (auto _ : state) {
        std::size_t total = 0;
        for (const BuiltDay& d : year.days) total += scanDay(lines, index.words()[d.mainWord].mask, letterBit(d.centre));
        benchmark::DoNotOptimize(total);
    }
    state.counters["days"] = static_cast<double>(year.days.size());
}
BENCHMARK(BM_DayListsByScanning)->Unit(benchmark::kMillisecond)->Iterations(2);
