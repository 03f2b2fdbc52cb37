// Two devices of one player, each a real game scene on its own save file and the same
// database on PouchDB Server: each finds words of its own (one word on both), and after
// their syncs both show the union with the same points, rank and history.

#include <stdexcept>

#include <gtest/gtest.h>

#include "Servers.h"
#include "app/GameScene.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "progress/PlayerStats.h"
#include "puzzle/ProgressDocuments.h"
#include "puzzle/Puzzle.h"
#include "services/ContentFileDatabase.h"
#include "services/CurlHttpClient.h"
#include "services/SqliteSaveFile.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"

using namespace hexaletra;

namespace {

const std::string kSample = std::string(HEXALETRA_SOURCE_DIR) + "/content/sample.json";

// A real HTTP client that can be taken offline: then every request fails, in the next poll.
struct SwitchableHttp final : HttpClient {
    explicit SwitchableHttp(Log& log) : real(&log) {}
    CurlHttpClient real;
    bool offline = false;
    std::vector<std::function<void()>> failing;
    void get(const std::string& url, std::function<void(const HttpResult&)> done) override
    {
        request(HttpRequest{"GET", url, "", ""}, std::move(done));
    }
    void request(const HttpRequest& r, std::function<void(const HttpResult&)> done) override
    {
        if (!offline) return real.request(r, std::move(done));
        failing.push_back([r, done = std::move(done)] {
            HttpResult no;
            no.error = r.method + " " + r.url + ": Could not connect to server";
            done(no);
        });
    }
    void getImage(const std::string& url, std::function<void(const ImageResult&)> done) override
    {
        real.getImage(url, std::move(done));
    }
    void poll() override
    {
        real.poll();
        auto now = std::move(failing);
        failing.clear();
        for (auto& f : now) f();
    }
    bool busy() const override { return real.busy() || !failing.empty(); }
};

// One device: its data folder and sync, and the game scene while it runs.
struct Device {
    Device(const std::string& database, const std::string& name) : sync(database, name, http, copies, s.log)
    {
        s.services.save = save.get();
        s.services.http = &http;
        s.services.db = &db;
        options.sync = &sync;
        options.syncCopies = &copies;
        options.device = name;
    }
    test::TestServices s;
    test::TempFolder folder;
    std::unique_ptr<SqliteSaveFile> save = std::make_unique<SqliteSaveFile>(folder.str(), &s.log);
    SwitchableHttp http{s.log};
    ContentFileDatabase db{kSample, s.log};
    LocalDocuments copies{*save, s.log};
    CouchSync sync;
    SceneOptions options;
    std::unique_ptr<HeadlessDriver> driver;

    // The scene's one live controller; a scene without one fails the test.
    Game* game() const
    {
        Game* live = driver ? driver->engine().liveComponent<Game>() : nullptr;
        if (!live) throw std::runtime_error("the scene has no live game controller");
        return live;
    }
    bool started() const { return driver && driver->engine().liveComponent<Game>() != nullptr; }
    bool until(const std::function<bool()>& condition)
    {
        return test::stepUntil(*driver, condition, 20.0);
    }
    bool synced()
    {
        return until([this] { return sync.state() != CouchSync::State::Running; }) &&
               sync.state() == (http.offline ? CouchSync::State::Waiting : CouchSync::State::Idle);
    }
    // The game starts (and syncs after its load).
    void start()
    {
        driver = std::make_unique<HeadlessDriver>(s.services, 0.05f);
        registerGameScene(driver->engine(), options);
        driver->load(kGameSceneName);
        ASSERT_TRUE(until([this] { return started() && game()->cover.ready && game()->savegame->progressLoaded; }));
        ASSERT_TRUE(synced()) << sync.lastError();
    }
    void quit() { driver.reset(); }
    // Types a word of today's list on the word line and checks it, as the OK control does.
    void find(const std::u16string& word)
    {
        game()->pad.views.theWord->setText(word);
        game()->check.CheckWord();
        ASSERT_TRUE(until([this] { return !game()->check.checking; }));
        ASSERT_TRUE(synced()) << sync.lastError();
    }
    std::vector<std::u16string> foundWords() const
    {
        std::vector<std::u16string> out;
        const DayPuzzle& day = game()->parseWords->day();
        for (std::int32_t i = 0; i < day.size(); ++i)
            if (game()->savegame->progress.isFound(i)) out.push_back(day.folded[static_cast<std::size_t>(i)]);
        return out;
    }
};

// PouchDB Server with the player's database.
struct SyncedGames : ::testing::Test {
    test::PouchServer server;
    std::string db;
    void SetUp() override
    {
        test::siteServer();
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        ASSERT_EQ(test::rawRequest(server.port(), "PUT", "/userdb-ana").status, 201);
        db = server.url() + "/userdb-ana";
    }
};

}  // namespace

TEST_F(SyncedGames, TwoDevicesFindingDifferentWordsEndWithTheUnionAndTheSamePoints)
{

    Device phone(db, "phone"), laptop(db, "laptop");
    phone.start();
    const std::vector<std::u16string> words = phone.game()->parseWords->day().folded;
    ASSERT_GE(words.size(), 5u);
    phone.find(words[1]);
    // On the bus: no connection. Play goes on; the syncs fail and wait.
    phone.http.offline = true;
    phone.find(words[2]);
    phone.find(words[3]);
    EXPECT_EQ(phone.sync.state(), CouchSync::State::Waiting);
    EXPECT_GE(phone.s.log.countContaining("Sync: sending this device's changes failed") +
                  phone.s.log.countContaining("Sync: opening the database failed"),
              1);
    const std::int32_t phonePoints = phone.game()->savegame->progress.todayScore;
    phone.quit();

    // At home: the laptop has the phone's first word only, and finds one the phone found too.
    // It cannot vibrate, so its game turns its own haptics off: not the player's choice.
    laptop.s.haptics.vibrates = false;
    laptop.start();
    EXPECT_EQ(laptop.foundWords(), (std::vector<std::u16string>{words[1]}));
    laptop.find(words[3]);
    laptop.find(words[4]);
    laptop.quit();

    // The phone, online again, starts: its offline words go up, the laptop's come down.
    phone.http.offline = false;
    phone.start();
    const std::vector<std::u16string> all{words[1], words[2], words[3], words[4]};
    EXPECT_EQ(phone.foundWords(), all);
    const std::int32_t points = phone.game()->savegame->progress.todayScore;
    EXPECT_GT(points, phonePoints);
    EXPECT_EQ(phone.game()->savegame->progress.totalScore, points)
        << "one day played: a word found on both counts once";
    EXPECT_EQ(phone.game()->score.aciertos, 4);
    EXPECT_TRUE(phone.game()->savegame->HaptikActive) << "the laptop's lack of a vibrator stays the laptop's";
    EXPECT_EQ(phone.game()->score.views.theScore->text, toU16(points)) << "on the screen too";
    EXPECT_EQ(phone.save->loadInt("todayScore"), points) << "and in the save's keys";
    EXPECT_EQ(phone.save->loadInt("totalScore"), points);
    const std::int32_t rank = phone.game()->parseWords->puzzle().rank();
    const Statistics phoneStats = phone.game()->stats->statistics();
    phone.quit();

    laptop.start();
    EXPECT_EQ(laptop.foundWords(), all);
    EXPECT_EQ(laptop.game()->savegame->progress.todayScore, points);
    EXPECT_EQ(laptop.game()->savegame->progress.totalScore, points);
    EXPECT_EQ(laptop.game()->parseWords->puzzle().rank(), rank);
    EXPECT_EQ(laptop.game()->stats->statistics().currentStreak, phoneStats.currentStreak);
    EXPECT_EQ(laptop.game()->stats->statistics().daysPlayed, 1);
    EXPECT_EQ(laptop.save->loadIntArray("aciertos"), phone.save->loadIntArray("aciertos"));
    laptop.quit();
}

TEST_F(SyncedGames, AnOlderSaveKeepsItsTotalAndHistoryAndAnotherDeviceGetsThem)
{

    // What a save from before the sync holds: today's first word, a total of earlier days
    // and yesterday's row of the history.
    Device phone(db, "phone"), laptop(db, "laptop");
    phone.start();
    const std::u16string first = phone.game()->parseWords->day().folded[1];
    phone.find(first);
    const std::int32_t today = phone.game()->savegame->progress.todayScore;
    phone.quit();
    phone.save->saveInt("totalScore", 500 + today);
    phone.save->saveDayResult({"20240314", 5, 40, 30, 1, false});
    for (const std::string& id : phone.copies.ids()) phone.save->deleteKey("sync:doc:" + id);
    phone.save->deleteKey("sync:ids");

    phone.start();
    EXPECT_EQ(phone.game()->savegame->progress.totalScore, 500 + today) << "the total stays what the save had";
    EXPECT_EQ(phone.game()->savegame->progress.todayScore, today);
    const auto earlier = ProgressDocuments::earlierFromJson(
        nlohmann::json::parse(test::rawRequest(server.port(), "GET", "/userdb-ana/earlier%3Aphone").body));
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->points, 500);
    EXPECT_EQ(earlier->days, (std::vector<DayResult>{{"20240314", 5, 40, 30, 1, false}}));
    phone.quit();

    laptop.start();
    EXPECT_EQ(laptop.foundWords(), (std::vector<std::u16string>{first}));
    EXPECT_EQ(laptop.game()->savegame->progress.totalScore, 500 + today);
    EXPECT_EQ(laptop.game()->stats->statistics().daysPlayed, 2);
    EXPECT_EQ(laptop.game()->stats->statistics().currentStreak, 2) << "yesterday on the phone, today on both";
    laptop.quit();
}
