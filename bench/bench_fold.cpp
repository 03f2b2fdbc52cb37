// Folding one word of the day's list, as the puzzle build does for every entry.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "puzzle/Strings.h"

using namespace hexaletra;

namespace {

const std::vector<std::u16string>& samples()
{
    static const std::vector<std::u16string> words = {
        u"ESCRITO",      // nothing to fold
        u"CORTÉS",       // one accent
        u"MURCIÉLAGOS",  // a longer word with an accent
        u"PINGÜINO",     // a fold that grows the word
        u"ЩЖЪЮЯ",        // every character folds, one disappears
    };
    return words;
}

void BM_FoldWord(benchmark::State& state)
{
    const std::u16string& word = samples()[static_cast<std::size_t>(state.range(0))];
    Strings::RemoveDiacritics(word);  // the lookup is built on first use, outside the loop
    for (auto _ : state) {
        std::u16string folded = Strings::RemoveDiacritics(word);
        benchmark::DoNotOptimize(folded);
    }
    state.SetLabel(std::to_string(word.size()) + " code units");
}
BENCHMARK(BM_FoldWord)->DenseRange(0, 4);

void BM_FoldCharacter(benchmark::State& state)
{
    char16_t c = u'É';
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        char16_t folded = Strings::RemoveDiacritics(c);
        benchmark::DoNotOptimize(folded);
    }
}
BENCHMARK(BM_FoldCharacter);

}  // namespace
