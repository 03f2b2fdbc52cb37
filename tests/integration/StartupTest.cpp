// The whole start-up of a game scene, headless, through the real HTTP client: against
// PouchDB Server, on the content file, and against a server that hangs, fails or sends
// garbage; and the midnight reload into the next day.

#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "Servers.h"
#include "engine/HeadlessDriver.h"
#include "startup/Config.h"
#include "progress/GamePreferencesManager.h"
#include "services/ContentFileDatabase.h"
#include "services/CouchDatabase.h"
#include "services/CurlHttpClient.h"
#include "startup/DayLoader.h"
#include "startup/ShowDate.h"
#include "startup/TimeNextDay.h"
#include "support/Doubles.h"
#include "support/StartupScene.h"

using namespace hexaletra;

namespace {

const std::string kSample = std::string(HEXALETRA_SOURCE_DIR) + "/content/sample.json";
const std::u16string kOffline = test::kOfflineText;
const std::u16string kSearching = test::kSearchingText;
const std::u16string kPreparing = test::kPreparingText;
const std::u16string kConnecting = test::kConnectingText;
const std::u16string kRetrying = test::kRetryingText;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

test::TinyHttpServer& site() { return test::siteServer(); }

// A game scene on real HTTP, the given document database and the test clock.
struct Startup {
    test::TestServices s;
    CurlHttpClient http{&s.log};
    std::unique_ptr<DocumentDatabase> db;
    HeadlessDriver driver{s.services, 0.05f};
    test::StartupScene scene;
    std::vector<std::u16string> statuses;  // iText, each change

    using Database = std::function<std::unique_ptr<DocumentDatabase>(HttpClient&, Log&)>;
    explicit Startup(const Database& database)
    {
        db = database(http, s.log);
        s.services.http = &http;
        s.services.db = db.get();
        scene.registerIn(driver.engine());
    }
    void watchStatus()
    {
        if (scene.iText && (statuses.empty() || statuses.back() != scene.iText->text))
            statuses.push_back(scene.iText->text);
    }
    bool runUntil(const std::function<bool()>& condition, double realSeconds = 20.0)
    {
        return test::stepUntil(driver, condition, realSeconds, [this] { watchStatus(); });
    }
    bool playable()
    {
        return runUntil([this] { return scene.dayLoader->readyGame; });
    }
};

std::unique_ptr<DocumentDatabase> contentFile(HttpClient&, Log& log)
{
    return std::make_unique<ContentFileDatabase>(kSample, log);
}
// A CouchDB database at `url`.
Startup::Database couchAt(const std::string& url)
{
    return [url](HttpClient& http, Log& log) { return std::make_unique<CouchDatabase>(url, http, log); };
}

// PouchDB Server with the sample content, one per test suite ------------------------------------------

class PouchStartup : public ::testing::Test {
protected:
    static std::unique_ptr<test::PouchServer> server;
    static std::string failure;

    static void SetUpTestSuite()
    {
        server = std::make_unique<test::PouchServer>();
        if (!server->start(failure)) return;
        const test::RawResponse created = test::rawRequest(server->port(), "PUT", "/hexaletra");
        if (created.status != 201) {
            failure = "creating the database answered " + std::to_string(created.status) + ": " + created.body;
            return;
        }
        const test::RawResponse loaded =
            test::rawRequest(server->port(), "POST", "/hexaletra/_bulk_docs", readFile(kSample), 20000);
        if (loaded.status != 201) failure = "loading the documents answered " + std::to_string(loaded.status);
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        site();
        ASSERT_TRUE(failure.empty()) << "PouchDB Server: " << failure;
    }
    Startup::Database couch() { return couchAt(server->url() + "/hexaletra"); }
};
std::unique_ptr<test::PouchServer> PouchStartup::server;
std::string PouchStartup::failure;

}  // namespace

TEST_F(PouchStartup, DocumentsAreServedAsLoaded)
{
    const test::RawResponse day = test::rawRequest(server->port(), "GET", "/hexaletra/DAYS:20220401");
    EXPECT_EQ(day.status, 200);
    EXPECT_NE(day.body.find("acierto"), std::string::npos);
    EXPECT_EQ(test::rawRequest(server->port(), "GET", "/hexaletra/DAYS:20230229").status, 404);
}

TEST_F(PouchStartup, PresentDayIsPlayedOnAWeekday)
{
    Startup run(couch());
    run.s.calendar.set(2024, 4, 2, 9, 0, 0);  // Tuesday
    run.driver.load("Game");
    ASSERT_TRUE(run.playable()) << "no hand-over within 20 s";
    EXPECT_EQ(run.scene.dayLoader->infiniteDate, u"20220402");
    EXPECT_EQ(run.scene.dayLoader->mainWordDB, u"corneta");
    EXPECT_EQ(run.scene.dayLoader->yesterdayMainDB, u"acierto");
    EXPECT_EQ(run.scene.dayLoader->todayNumber, u"20240402");
    EXPECT_EQ(test::progressLoads(run.s.log), 1);
    EXPECT_TRUE(test::playStarted(run.scene));
    const std::vector<std::u16string> expected = {test::kLoadingText, kPreparing, kConnecting};
    EXPECT_EQ(run.statuses, expected);

    ASSERT_TRUE(run.runUntil([&] { return run.s.prefs.hasKey("icoURL"); }));
    EXPECT_EQ(run.scene.dayLoader->adsTime, 185);
    EXPECT_NE(run.s.prefs.getString("icoURL").find(u"palabrea.png"), std::u16string::npos);
    EXPECT_EQ(run.s.log.errors(), 0);
}

TEST_F(PouchStartup, MissingDayFallsBackOnTheTwentyNinthOfFebruary)
{
    Startup run(couch());
    run.s.calendar.set(2024, 2, 29, 9, 0, 0);  // Thursday
    run.driver.load("Game");
    ASSERT_TRUE(run.playable());
    EXPECT_EQ(run.scene.dayLoader->infiniteDate, u"20230229");
    EXPECT_EQ(run.scene.dayLoader->todayNumber, u"20220401");
    EXPECT_EQ(run.scene.dayLoader->yesterdayNumber, u"20240228");
    EXPECT_EQ(run.scene.dayLoader->mainWordDB, u"acierto");
    EXPECT_EQ(test::progressLoads(run.s.log), 1);
}

TEST_F(PouchStartup, WeekendTakesTheWeekendInterval)
{
    Startup run(couch());
    run.s.calendar.set(2024, 3, 16, 20, 0, 0);  // Saturday
    run.driver.load("Game");
    ASSERT_TRUE(run.playable());
    ASSERT_TRUE(run.runUntil([&] { return run.s.prefs.hasKey("icoURL"); }));
    EXPECT_EQ(run.scene.dayLoader->adsTime, 120);
    EXPECT_EQ(run.scene.dayLoader->infiniteDate, u"20230316");
    EXPECT_EQ(run.scene.dayLoader->mainWordDB, u"acierto") << "no 16 March in the sample: the fallback day";
}

// The bundled content file ----------------------------------------------------------------------------

TEST(ContentFileStartup, LoadingTextToAPlayableDay)
{
    site();
    Startup run(contentFile);
    run.s.calendar.set(2024, 3, 15, 8, 0, 0);  // Friday
    run.driver.load("Game");
    EXPECT_EQ(run.scene.iText->text, test::kLoadingText);
    ASSERT_TRUE(run.playable());
    EXPECT_EQ(run.scene.dayLoader->mainWordDB, u"lectora");
    EXPECT_EQ(run.scene.dayLoader->yesterdayMainDB, u"secador");
    EXPECT_EQ(test::progressLoads(run.s.log), 1);
    EXPECT_TRUE(test::playStarted(run.scene));
    ASSERT_TRUE(run.runUntil([&] { return run.s.prefs.hasKey("icoURL"); }));
    EXPECT_EQ(run.scene.dayLoader->adsTime, 185);
    run.driver.run(1.0f);
    EXPECT_EQ(run.scene.timeTXT->text, u"16:00:00");
}

TEST(ContentFileStartup, BundledYearPlaysTodaysDocument)
{
    site();
    const std::string year = std::string(HEXALETRA_SOURCE_DIR) + "/content/hexaletra.json";
    const auto file = nlohmann::json::parse(readFile(year));
    nlohmann::json expected;
    for (const auto& doc : file["docs"])
        if (doc["_id"] == "DAYS:20221231") expected = doc;
    ASSERT_TRUE(expected.is_object());
    Startup run([&](HttpClient&, Log& log) { return std::make_unique<ContentFileDatabase>(year, log); });
    run.s.calendar.set(2025, 12, 31, 18, 30, 0);
    run.driver.load("Game");
    ASSERT_TRUE(run.playable());
    EXPECT_EQ(toUtf8(run.scene.dayLoader->mainWordDB), expected["MAINWORD"]);
    EXPECT_EQ(toUtf8(run.scene.dayLoader->diccioDB), expected["DICCIO"]);
    EXPECT_EQ(toUtf8(run.scene.dayLoader->yesterdayDB), expected["YESTERDAY"]);
    EXPECT_EQ(run.scene.dayLoader->todayNumber, u"20251231");
    EXPECT_EQ(test::progressLoads(run.s.log), 1);
    EXPECT_EQ(run.s.log.errors(), 0);
}

// A database server that misbehaves -----------------------------------------------------------------------

class TroubleStartup : public ::testing::Test {
protected:
    test::TinyHttpServer& server = site();
    void SetUp() override
    {
        ASSERT_NE(server.port(), 0);
        server.misbehave("", test::TinyHttpServer::Mode::Answer);
        const auto file = nlohmann::json::parse(readFile(kSample));
        for (const auto& doc : file["docs"]) {
            const std::string id = doc["_id"];
            const auto colon = id.find(':');
            server.route("/hexaletra/" + percentEncode(id.substr(0, colon)) + ":" + percentEncode(id.substr(colon + 1)),
                         200, doc.dump());
        }
    }
    void TearDown() override
    {
        server.misbehave("", test::TinyHttpServer::Mode::Answer);
        if (!server.listening()) server.start(server.port());
    }
    // Runs up to the day fetch, then lets the day answers misbehave as `mode`.
    void misbehavingDay(test::TinyHttpServer::Mode mode, const char* logged)
    {
        Startup run(couchAt(server.url() + "/hexaletra"));
        run.s.calendar.set(2024, 4, 2, 9, 0, 0);
        server.misbehave("/hexaletra/DAYS", mode);
        run.driver.load("Game");
        ASSERT_TRUE(run.runUntil([&] { return run.scene.dayLoader->serverSearch; }));
        run.driver.setFrameTime(1.0f);  // big frames: the watchdog's 30 s pass quickly
        ASSERT_TRUE(run.runUntil([&] { return run.s.log.has("SERVER FROZEN!!!!!!"); }));
        EXPECT_EQ(run.scene.iText->text, kRetrying);
        EXPECT_FALSE(run.scene.dayLoader->readyGame);
        if (logged) {
            EXPECT_GE(run.s.log.countContaining(logged), 1) << logged;
        }
        server.misbehave("", test::TinyHttpServer::Mode::Answer);  // the server recovers
        ASSERT_TRUE(run.playable());
        EXPECT_EQ(run.scene.dayLoader->mainWordDB, u"corneta");
        EXPECT_EQ(test::progressLoads(run.s.log), 1);
    }
};

TEST_F(TroubleStartup, HangingDayFetchIsRetriedByTheWatchdog)
{
    misbehavingDay(test::TinyHttpServer::Mode::Hang, nullptr);
}

TEST_F(TroubleStartup, ServerErrorIsRetried)
{
    misbehavingDay(test::TinyHttpServer::Mode::Error500, "HTTP status 500");
}

TEST_F(TroubleStartup, GarbageBodyIsLoggedAndRetried)
{
    misbehavingDay(test::TinyHttpServer::Mode::Garbage, "the answer is not a JSON document");
}

TEST_F(TroubleStartup, RefusedConnectionShowsTheOfflineTextsUntilItComesBack)
{
    Startup run(couchAt(server.url() + "/hexaletra"));
    run.s.calendar.set(2024, 4, 2, 9, 0, 0);
    const int port = server.port();
    server.stop();
    run.driver.setFrameTime(0.25f);
    run.driver.load("Game");
    ASSERT_TRUE(run.runUntil([&] { return run.statuses.size() >= 5; }));
    const std::vector<std::u16string> alternating = {test::kLoadingText, kOffline, kSearching, kOffline, kSearching};
    EXPECT_EQ(run.statuses, alternating);
    EXPECT_GE(run.s.log.countContaining("Connectivity check failed"), 2);

    ASSERT_TRUE(server.start(port));
    ASSERT_TRUE(run.playable());
    EXPECT_EQ(run.statuses.back(), kConnecting);
    EXPECT_EQ(run.scene.dayLoader->mainWordDB, u"corneta");
}

// Midnight ------------------------------------------------------------------------------------------------

namespace {

// Starts on the content file late on 14 March 2023 and lets the clock run past midnight.
struct Midnight {
    Startup run{contentFile};
    std::u16string firstDiccio;
    int firstWords = 0;

    void startLate()
    {
        site();
        run.s.calendar.set(2023, 3, 14, 23, 59, 50);
        run.driver.setFrameTime(0.25f);
        run.driver.load("Game");
        ASSERT_TRUE(run.playable());
        EXPECT_EQ(run.scene.dayLoader->todayNumber, u"20230314");
        firstDiccio = run.scene.dayLoader->diccioDB;
        firstWords = 1 + static_cast<int>(split(firstDiccio, u',').size());
    }
    void passMidnight()
    {
        const float dt = run.driver.frameTime();
        ASSERT_TRUE(run.runUntil([&] {
            run.s.calendar.advanceSeconds(dt);
            return run.scene.builds == 2 && run.scene.dayLoader->readyGame;
        }));
    }
};

}  // namespace

TEST(MidnightReload, MovesThePlayerToTheNextDay)
{
    Midnight m;
    m.startLate();
    m.passMidnight();
    Startup& run = m.run;
    EXPECT_EQ(run.scene.date->todayDate, u"20230315");
    EXPECT_EQ(run.scene.date->yesterdayDate, u"20230314");
    EXPECT_EQ(run.scene.dayLoader->todayNumber, u"20230315");
    EXPECT_EQ(run.scene.dayLoader->yesterdayNumber, u"20230314");
    EXPECT_EQ(run.scene.dayLoader->mainWordDB, u"lectora");
    EXPECT_EQ(run.scene.dayLoader->yesterdayMainDB, u"secador");
    EXPECT_EQ(run.scene.dayLoader->yesterdayDB, m.firstDiccio) << "yesterday's list is the day before's list";
    EXPECT_EQ(test::progressLoads(run.s.log), 2);
    EXPECT_EQ(run.s.log.count("YESTERDAY: 20230314 TODAY: 20230315"), 1);
}

TEST(MidnightReload, KeepsYesterdaysFinds)
{
    Midnight m;
    m.startLate();
    // The player found words 0 and 2 on 14 March (what saving today's flags writes).
    std::vector<std::int32_t> found(static_cast<std::size_t>(m.firstWords), 0);
    found[0] = found[2] = 1;
    m.run.s.save.saveIntArray("aciertos", found);
    m.passMidnight();
    GamePreferencesManager& progress = *m.run.scene.savegame;
    EXPECT_TRUE(progress.ayerDB);
    EXPECT_EQ(progress.lastDayWords, found);
    EXPECT_EQ(progress.today, u"20230315");
}

// A mistyped database name: every document, the fallback day's too, answers 404 with a body.
// No puzzle is started; the loading line says that the day is missing.
TEST_F(TroubleStartup, DatabaseThatAnswers404ToEverythingStartsNoPuzzle)
{
    Startup run(couchAt(server.url() + "/hexaletr"));
    run.s.calendar.set(2024, 4, 2, 9, 0, 0);
    run.driver.load("Game");
    ASSERT_TRUE(run.runUntil([&] {
        return run.scene.dayLoader->readyGame || run.s.log.countContaining("the fallback day is missing") > 0;
    }));
    run.driver.run(1.0f);
    EXPECT_EQ(run.scene.iText->text, test::kMissingDayText);
    EXPECT_FALSE(run.scene.dayLoader->readyGame);
    EXPECT_EQ(test::progressLoads(run.s.log), 0);
    EXPECT_FALSE(test::playStarted(run.scene));
}
