// The progress sync against one PouchDB Server on loopback: the real CouchSync over the
// real curl client, every request and byte counted in the client. The server is started by
// bench/sync_scale.sh, which names it in HEXALETRA_SYNC_SERVER (http://127.0.0.1:port) and
// its process in HEXALETRA_SYNC_SERVER_PID (for its memory); without them each benchmark
// says so and skips.
//
//   BM_DayOfPlay/players:P/at_once:K  P players, each with a database of their own (as
//       CouchDB's per-user databases are), play a day as the game does: the load syncs, then
//       each word found is a save and a sync (the game journals the day document after each
//       save and asks for a sync). The day is the bundled year's DAYS:20220402; each player
//       finds its first 40 words, one by one. Round by round, every player finds a word; at
//       most K syncs run at once.
//   BM_YearFirstSync: a player with a year of days (the bundled year, 40 words a day, the
//       settings and the earlier-days record) syncs with an empty database.
//   BM_YearNextDay: the same player, synced, plays one more day (all of it saved) and syncs.
//   BM_YearOneWord: the same player, synced, finds one more word of the last day and syncs:
//       what each save costs a player with a year in the save file.
//   BM_YearNewDevice: a second device, empty, syncs with the database that holds the year.
// The year's devices keep their copies in the desktop's SQLite save file; the day's players
// in memory (a thousand save files on one disk would measure the disk).
//
// Bytes are what the HTTP client sees: up, the method, address and body of each request;
// down, the body of each answer. Headers are not counted (see docs/SCALING.md).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "puzzle/DayPuzzle.h"
#include "puzzle/Progress.h"
#include "puzzle/ProgressDocuments.h"
#include "records/DayData.h"
#include "services/CurlHttpClient.h"
#include "services/IcuTextCase.h"
#include "services/SqliteSaveFile.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"

using namespace hexaletra;
using nlohmann::json;

namespace {

// Requests and bytes by kind of request, counted around the real client.
class CountingHttpClient final : public HttpClient {
public:
    explicit CountingHttpClient(HttpClient& inner) : inner_(inner) {}

    struct Count {
        std::int64_t requests = 0, up = 0, down = 0;
    };
    std::map<std::string, Count> byKind;
    std::string databasePrefix;  // requests to http://host:port/<name> count as "database"

    Count total() const
    {
        Count t;
        for (const auto& [kind, c] : byKind) t.requests += c.requests, t.up += c.up, t.down += c.down;
        return t;
    }

    void get(const std::string& url, std::function<void(const HttpResult&)> done) override
    {
        request(HttpRequest{"GET", url, "", ""}, std::move(done));
    }
    void request(const HttpRequest& r, std::function<void(const HttpResult&)> done) override
    {
        Count& c = byKind[kindOf(r)];
        ++c.requests;
        c.up += static_cast<std::int64_t>(r.method.size() + r.url.size() + r.body.size());
        inner_.request(r, [&c, done = std::move(done)](const HttpResult& result) {
            c.down += static_cast<std::int64_t>(result.body.size());
            done(result);
        });
    }
    void getImage(const std::string& url, std::function<void(const ImageResult&)> done) override
    {
        inner_.getImage(url, std::move(done));
    }
    void poll() override { inner_.poll(); }
    bool busy() const override { return inner_.busy(); }

private:
    static std::string kindOf(const HttpRequest& r)
    {
        const std::string& u = r.url;
        if (u.find("/_local/") != std::string::npos) return r.method + " _local";
        if (u.find("/_changes") != std::string::npos) return "GET _changes";
        if (u.find("/_bulk_docs") != std::string::npos) return "POST _bulk_docs";
        if (u.find("/_all_docs") != std::string::npos) return r.method + " _all_docs";
        // http://host:port/db has three slashes; a document's address has four.
        if (std::count(u.begin(), u.end(), '/') == 3) return r.method + " database";
        return r.method + (u.find("?rev=") != std::string::npos ? " a conflicting revision" : " document");
    }
    HttpClient& inner_;
};

// Log lines are dropped; errors are counted and the first one kept for the report.
class QuietLog final : public Log {
public:
    int errors = 0;
    std::string first;
    void info(std::string_view) override {}
    void error(std::string_view line) override
    {
        if (errors++ == 0) first = line;
    }
};

// Ends a benchmark with `why` (kept: the library may hold on to the text until it reports).
void skip(benchmark::State& state, std::string why)
{
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.push_back(std::make_unique<std::string>(std::move(why)));
    state.SkipWithError(kept.back()->c_str());
}

struct Server {
    std::string url;
    long pid = 0;
};

const Server* server()
{
    static const Server s = [] {
        Server out;
        if (const char* url = std::getenv("HEXALETRA_SYNC_SERVER")) out.url = url;
        if (const char* pid = std::getenv("HEXALETRA_SYNC_SERVER_PID")) out.pid = std::atol(pid);
        return out;
    }();
    return s.url.empty() ? nullptr : &s;
}

// kB of the server's resident memory now ("VmRSS") or at its peak ("VmHWM").
double serverMemoryKb(const char* field)
{
    if (!server() || server()->pid <= 0) return 0;
    std::ifstream status("/proc/" + std::to_string(server()->pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size() + 1);
    return 0;
}

// Steps the client until `done` holds (or a minute passes): false when it did not.
bool runUntil(HttpClient& http, const std::function<bool()>& done, double seconds = 600)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        http.poll();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

// The bundled year's days as the game builds them, with their dates.
struct YearDays {
    std::vector<DayPuzzle> puzzles;
    std::vector<std::string> dates;  // "yyyyMMdd", as the documents name them
};

const YearDays& bundledYear()
{
    static const YearDays days = [] {
        YearDays out;
        std::ifstream file(std::string(HEXALETRA_SOURCE_DIR) + "/content/hexaletra.json");
        const json content = json::parse(file);
        IcuTextCase text;
        QuietLog log;
        for (const json& doc : content.at("docs")) {
            const std::string id = doc.value("_id", "");
            if (id.rfind("DAYS:", 0) != 0) continue;
            out.puzzles.push_back(DayPuzzle::build(DayData::fromDocument(doc, &log), text));
            out.dates.push_back(id.substr(5));
        }
        return out;
    }();
    return days;
}
const std::vector<DayPuzzle>& year()
{
    return bundledYear().puzzles;
}
std::string dateOf(std::size_t index)
{
    return bundledYear().dates.at(index);
}

constexpr int kWordsADay = 40;

// One device of a player: its copies, its sync, and today's progress as the game keeps it.
struct Device {
    Device(const std::string& database, const std::string& name, CountingHttpClient& http, SaveFile& save)
        : local(save, log), sync(database, name, http, local, log), save_(save), name_(name)
    {
        sync.onFinished = [this](bool ok, const std::string& why) {
            ++syncs;
            if (!ok && failed.empty()) failed = why;
            if (ended) ended();
        };
    }
    QuietLog log;
    LocalDocuments local;
    CouchSync sync;
    int syncs = 0;
    std::string failed;
    std::function<void()> ended;  // after each sync

    // What the game's journal writes after a save: the day's document brought up to the
    // progress, the settings (unchanged after the first time) and, once, the earlier days.
    void journal(const std::string& date, const DayPuzzle& day, const Progress& progress)
    {
        const std::string id = DayDocument::idFor(date);
        DayDocument stored;
        if (const auto copy = local.get(id))
            if (auto doc = ProgressDocuments::dayFromJson(copy->doc)) stored = *doc;
        save_.transaction([&] {
            local.change(id, ProgressDocuments::toJson(ProgressDocuments::withProgress(stored, date, day, progress)));
            local.change(SettingsDocument::id, ProgressDocuments::toJson(SettingsDocument{}));
            if (!local.get(EarlierDocument::idFor(name_)))
                local.change(EarlierDocument::idFor(name_), ProgressDocuments::toJson(EarlierDocument{name_, 0, {}}));
        });
    }
    // A whole day played and saved: its first `words` words found.
    void playDay(std::size_t index, int words)
    {
        const DayPuzzle& day = year().at(index);
        Progress progress;
        for (int i = 0; i < std::min(words, day.size()); ++i) progress.markFound(i, day.size());
        journal(dateOf(index), day, progress);
    }

private:
    SaveFile& save_;
    std::string name_;
};

std::string hex(const std::string& text)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

// A new database for each player of this run (names as CouchDB's per-user ones: userdb-<hex of the name>).
std::string newDatabase(HttpClient& http, const std::string& player)
{
    static const std::string run =
        std::to_string(::getpid()) + "-" +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
    static int made = 0;
    const std::string url = server()->url + "/userdb-" + hex(player + "-" + run + "-" + std::to_string(made++));
    bool done = false;
    http.request(HttpRequest{"PUT", url, "", "application/json"}, [&](const HttpResult& r) {
        if (!r.ok)
            throw std::runtime_error("PUT " + url + ": " + (r.error.empty() ? std::to_string(r.status) : r.error));
        done = true;
    });
    if (!runUntil(
            http, [&] { return done; }, 30))
        throw std::runtime_error("PUT " + url + ": no answer");
    return url;
}

void report(benchmark::State& state, const CountingHttpClient& http, double players, double syncs)
{
    const auto t = http.total();
    using C = benchmark::Counter;
    state.counters["requests"] = C(static_cast<double>(t.requests), C::kAvgIterations);
    state.counters["up_bytes"] = C(static_cast<double>(t.up), C::kAvgIterations);
    state.counters["down_bytes"] = C(static_cast<double>(t.down), C::kAvgIterations);
    if (players > 1) {
        state.counters["req/player"] = C(static_cast<double>(t.requests) / players, C::kAvgIterations);
        state.counters["up/player"] = C(static_cast<double>(t.up) / players, C::kAvgIterations);
        state.counters["down/player"] = C(static_cast<double>(t.down) / players, C::kAvgIterations);
    }
    state.counters["syncs"] = C(syncs, C::kAvgIterations);
    state.counters["req/s"] = C(static_cast<double>(t.requests), C::kIsRate);
    std::ostringstream kinds;
    for (const auto& [kind, c] : http.byKind)
        kinds << (kinds.tellp() > 0 ? ", " : "") << kind << " " << c.requests << " (" << c.up << " B up, " << c.down
              << " B down)";
    state.SetLabel(kinds.str());
}

void serverMemory(benchmark::State& state, double before)
{
    state.counters["server_rss_MB_before"] = before / 1024;
    state.counters["server_rss_MB"] = serverMemoryKb("VmRSS") / 1024;
    state.counters["server_peak_MB"] = serverMemoryKb("VmHWM") / 1024;
}

void BM_DayOfPlay(benchmark::State& state)
{
    if (!server()) return state.SkipWithError("no server: run bench/sync_scale.sh");
    const int players = static_cast<int>(state.range(0));
    const int atOnce = static_cast<int>(state.range(1));
    const std::size_t dayIndex = 1;  // DAYS:20220402
    const DayPuzzle& day = year().at(dayIndex);
    const std::string date = dateOf(dayIndex);
    const int words = std::min(kWordsADay, day.size());

    CurlHttpClient curl;
    CountingHttpClient http(curl);
    double syncs = 0;
    const double rssBefore = serverMemoryKb("VmRSS");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<test::MemorySaveFile> saves(static_cast<std::size_t>(players));
        std::vector<std::unique_ptr<Device>> devices;
        std::vector<Progress> progress(static_cast<std::size_t>(players));
        for (int p = 0; p < players; ++p)
            devices.push_back(std::make_unique<Device>(newDatabase(curl, "player" + std::to_string(p)),
                                                       "device" + std::to_string(p), http,
                                                       saves[static_cast<std::size_t>(p)]));
        state.ResumeTiming();

        // Round 0: the load; rounds 1..words: one word found each.
        int running = 0;
        for (const auto& d : devices) d->ended = [&running] { --running; };
        for (int round = 0; round <= words; ++round) {
            int next = 0;
            const bool ended = runUntil(http, [&] {
                while (running < atOnce && next < players) {
                    Device& d = *devices[static_cast<std::size_t>(next)];
                    Progress& mine = progress[static_cast<std::size_t>(next)];
                    if (round > 0) mine.markFound(round - 1, day.size());
                    d.journal(date, day, mine);
                    ++running;  // before the request: a sync may end inside it
                    d.sync.request();
                    ++next;
                }
                return next == players && running == 0;
            });
            if (!ended) return skip(state, "round " + std::to_string(round) + " did not end");
        }
        for (const auto& d : devices) {
            if (!d->failed.empty()) return skip(state, d->failed);
            syncs += d->syncs;
        }
    }
    report(state, http, players, syncs);
    serverMemory(state, rssBefore);
}
BENCHMARK(BM_DayOfPlay)
    ->ArgNames({"players", "at_once"})
    ->Args({1000, 100})
    ->Args({1000, 1000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// A device holding a year of days, on the desktop's save file.
struct YearDevice {
    YearDevice(const std::string& database, const std::string& name, CountingHttpClient& http)
        : save(folder.str(), nullptr), device(database, name, http, save)
    {
    }
    test::TempFolder folder;
    SqliteSaveFile save;
    Device device;

    bool sync(HttpClient& http)
    {
        const int before = device.syncs;
        device.sync.request();
        return runUntil(http, [&] { return device.syncs > before; }) && device.failed.empty();
    }
};

enum class YearCase { FirstSync, NextDay, OneWord, NewDevice };

// One sync of a player with `days` days, timed and counted alone; what comes before it is not.
void yearSync(benchmark::State& state, YearCase which)
{
    if (!server()) return state.SkipWithError("no server: run bench/sync_scale.sh");
    const std::size_t days = static_cast<std::size_t>(state.range(0));
    if (days >= year().size()) return state.SkipWithError("the bundled year has fewer days");
    CurlHttpClient curl;
    CountingHttpClient http(curl);
    std::map<std::string, CountingHttpClient::Count> counted;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string db = newDatabase(curl, "year");
        YearDevice phone(db, "phone", http);
        // OneWord: the last day one word short of the others, until the timed sync.
        const int lastDay = std::min(kWordsADay, year()[days - 1].size());
        for (std::size_t i = 0; i < days; ++i)
            phone.device.playDay(i, i + 1 == days && which == YearCase::OneWord ? lastDay - 1 : kWordsADay);
        // Synced twice: the second sync reads the first one's own writes back from the
        // changes and moves the checkpoint past them, as the syncs of earlier days did.
        if (which != YearCase::FirstSync && !(phone.sync(curl) && phone.sync(curl)))
            return skip(state, phone.device.failed);
        if (which == YearCase::NextDay) phone.device.playDay(days, kWordsADay);
        if (which == YearCase::OneWord) phone.device.playDay(days - 1, lastDay);
        std::unique_ptr<YearDevice> laptop;
        if (which == YearCase::NewDevice) laptop = std::make_unique<YearDevice>(db, "laptop", http);
        http.byKind.clear();
        state.ResumeTiming();
        if (!(laptop ? *laptop : phone).sync(curl)) return state.SkipWithError("the sync failed");
        state.PauseTiming();
        for (const auto& [kind, c] : http.byKind) {
            counted[kind].requests += c.requests;
            counted[kind].up += c.up;
            counted[kind].down += c.down;
        }
        state.ResumeTiming();
    }
    http.byKind = counted;
    report(state, http, 1, static_cast<double>(state.iterations()));
}

void BM_YearFirstSync(benchmark::State& state)
{
    yearSync(state, YearCase::FirstSync);
}
void BM_YearNextDay(benchmark::State& state)
{
    yearSync(state, YearCase::NextDay);
}
void BM_YearOneWord(benchmark::State& state)
{
    yearSync(state, YearCase::OneWord);
}
void BM_YearNewDevice(benchmark::State& state)
{
    yearSync(state, YearCase::NewDevice);
}

BENCHMARK(BM_YearFirstSync)->ArgName("days")->Arg(365)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearNextDay)->ArgName("days")->Arg(365)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearOneWord)
    ->ArgName("days")
    ->Arg(30)
    ->Arg(365)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearNewDevice)->ArgName("days")->Arg(365)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
