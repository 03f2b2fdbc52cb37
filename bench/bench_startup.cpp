// Start-up and day cycle costs: reading the bundled year, answering a day from it, and
// the calendar work the countdown does on every frame.

#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "services/ContentFileDatabase.h"
#include "services/IcuCalendar.h"

using namespace hexaletra;

namespace {

const std::string kYear = std::string(HEXALETRA_SOURCE_DIR) + "/content/hexaletra.json";

class NoLog final : public Log {
public:
    void info(std::string_view) override {}
    void error(std::string_view) override {}
};

void BM_ReadBundledYear(benchmark::State& state)
{
    NoLog log;
    for (auto _ : state) {
        ContentFileDatabase db(kYear, log);
        benchmark::DoNotOptimize(db.size());
    }
}
BENCHMARK(BM_ReadBundledYear)->Unit(benchmark::kMillisecond);

void BM_FetchDayFromTheYear(benchmark::State& state)
{
    NoLog log;
    ContentFileDatabase db(kYear, log);
    for (auto _ : state) {
        db.fetch("DAYS", "20221231", [](const DocumentAnswer& a) { benchmark::DoNotOptimize(a.fields.size()); });
        db.poll();
    }
}
BENCHMARK(BM_FetchDayFromTheYear)->Unit(benchmark::kMicrosecond);

// What TimeNextDay asks the calendar for on each frame.
void BM_CountdownCalendarFrame(benchmark::State& state)
{
    IcuCalendar calendar("Europe/Madrid");
    for (auto _ : state) {
        const DateTime now = calendar.now();
        const DateTime midnight = calendar.addDays(calendar.startOfDay(now), 1);
        benchmark::DoNotOptimize(calendar.secondsBetween(now, midnight));
    }
}
BENCHMARK(BM_CountdownCalendarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
