// The SQLite save file on a real folder: what a found word, a load and a start cost.

#include <benchmark/benchmark.h>

#include "services/SqliteSaveFile.h"
#include "support/TempFolder.h"

using namespace hexaletra;

namespace {

const IntArray kFlags(120, 1);  // a large day's list of found-flags

// One save of today's flags (one more found each time): one transaction, one sync of the WAL.
void SaveFlags(benchmark::State& state)
{
    test::TempFolder folder;
    SqliteSaveFile save(folder.str(), nullptr);
    IntArray flags(kFlags.size(), 0);
    std::size_t n = 0;
    for (auto _ : state) {
        flags[n++ % flags.size()] ^= 1;
        save.saveIntArray("aciertos", flags);
    }
}
BENCHMARK(SaveFlags)->Unit(benchmark::kMicrosecond);

// What a found word writes: today's score, the total and the flags, in one transaction.
void SaveNewWord(benchmark::State& state)
{
    test::TempFolder folder;
    SqliteSaveFile save(folder.str(), nullptr);
    std::int32_t score = 0;
    for (auto _ : state) {
        ++score;
        save.transaction([&] {
            save.saveInt("todayScore", score);
            save.saveInt("totalScore", score);
            save.saveIntArray("aciertos", kFlags);
        });
    }
}
BENCHMARK(SaveNewWord)->Unit(benchmark::kMicrosecond);

// The same three writes value by value, as three transactions: what the batch saves.
void SaveNewWordValueByValue(benchmark::State& state)
{
    test::TempFolder folder;
    SqliteSaveFile save(folder.str(), nullptr);
    std::int32_t score = 0;
    for (auto _ : state) {
        ++score;
        save.saveInt("todayScore", score);
        save.saveInt("totalScore", score);
        save.saveIntArray("aciertos", kFlags);
    }
}
BENCHMARK(SaveNewWordValueByValue)->Unit(benchmark::kMicrosecond);

void LoadFlags(benchmark::State& state)
{
    test::TempFolder folder;
    SqliteSaveFile save(folder.str(), nullptr);
    save.saveIntArray("aciertos", kFlags);
    for (auto _ : state) benchmark::DoNotOptimize(save.loadIntArray("aciertos"));
}
BENCHMARK(LoadFlags)->Unit(benchmark::kMicrosecond);

// Opening the file of a player with every key in place, integrity check included.
void OpenSaveFile(benchmark::State& state)
{
    test::TempFolder folder;
    {
        SqliteSaveFile save(folder.str(), nullptr);
        for (const char* key : {"sound", "haptik", "dark", "tip01", "tip02", "tip03"}) save.saveBool(key, true);
        save.saveInt("todayScore", 40);
        save.saveInt("totalScore", 4000);
        save.saveString("newDay", u"20240315");
        save.saveString("yesterday", u"20240314");
        save.saveIntArray("aciertos", kFlags);
        save.saveIntArray("aciertosAYER", kFlags);
    }
    for (auto _ : state) {
        SqliteSaveFile save(folder.str(), nullptr);
        benchmark::DoNotOptimize(save.exists("newDay"));
    }
}
BENCHMARK(OpenSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace
