// The word list's build (hexaletra-content words): asking the spelling dictionary and
// the analyser about every word of the frequency list, and applying the rules to the
// answers. Needs the sources the command reads (hunspell-es, apertium-spa-cat, lttoolbox,
// wamerican and the npm package of tools/content/sources).

#include <benchmark/benchmark.h>

#include "content/WordList.h"

using namespace hexaletra;

namespace {

WordSourcePaths installedSources()
{
    const std::string here = HEXALETRA_SOURCE_DIR "/";
    WordSourcePaths p;
    for (std::string* path : {&p.package, &p.offensive, &p.byHand, &p.namesByHand, &p.notMain}) *path = here + *path;
    return p;
}

}  // namespace

static void BM_GatherWordFacts(benchmark::State& state)
{
    WordSources sources;
    std::unordered_map<std::string, WordFacts> facts;
    std::string error;
    for (auto _ : state) {
        if (!gatherWordFacts(installedSources(), sources, facts, error)) return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(facts.size());
    }
    state.counters["words"] = static_cast<double>(sources.frequency.size());
}
BENCHMARK(BM_GatherWordFacts)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ApplyWordRules(benchmark::State& state)
{
    WordSources sources;
    std::unordered_map<std::string, WordFacts> facts;
    std::string error;
    if (!gatherWordFacts(installedSources(), sources, facts, error)) return state.SkipWithError(error.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(makeWordList(sources, facts, WordRules{}).words.size());
}
BENCHMARK(BM_ApplyWordRules)->Unit(benchmark::kMillisecond);
