// The loading sequence: connectivity check, cycle key, configuration and day fetches,
// watchdog, retry, fallback and hand-over, on a headless scene with test doubles.

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "services/ContentFileDatabase.h"
#include "records/DayData.h"
#include "startup/DayLoader.h"
#include "startup/ShowDate.h"
#include "startup/TimeNextDay.h"
#include "support/Doubles.h"
#include "support/StartupScene.h"

using namespace hexaletra;

namespace {

const std::u16string kOffline = test::kOfflineText;
const std::u16string kSearching = test::kSearchingText;
const std::u16string kPreparing = test::kPreparingText;
const std::u16string kConnecting = test::kConnectingText;
const std::u16string kRetrying = test::kRetryingText;

// A complete record in which only the key and the main word vary. Yesterday's fields are the same
// for every key, so a test can tell a list taken from this document from one taken from another
// day. The key's first four characters give the year: 20220402 becomes \"año 2022\".
DayData day(const std::u16string& key, const std::u16string& mainWord)
{
    DayData d;
    d.DAY_ID = key;
    d.YEAR = u"año " + key.substr(0, 4);
    d.HISTORY = u"Historia del " + key;
    d.MAINLETTER = u"r";
    d.MAINWORD = mainWord;
    d.DICCIO = u"ori,oreo,ártico";
    d.YESTERDAY = u"tona,tirón";
    d.YESTERDAYMAIN = u"cortina";
    d.YLETTER = u"t";
    return d;
}

// The two intervals are separate arguments so that a test can see which one was taken. The other
// four fields end up in preferences: ICONS as icoURL, LANG as langINFO, URL_AND as andURL and
// URL_IOS as iosURL.
nlohmann::json config(int weekday, int weekend)
{
    return {{"ADSTIME", weekday},        {"ADSTIMEWEEKEND", weekend}, {"ICONS", "https://a.example/i.png"},
            {"LANG", "es"},              {"URL_AND", "https://and.example"}, {"URL_IOS", "https://ios.example"}};
}

// A database whose answers the test gives by hand, in any order.
class HeldDatabase : public DocumentDatabase {
public:
    struct Request {
        std::string key;
        Callback answer;
    };
    // Answered requests stay in the list, so count() gives the number of fetches ever sent for a
    // key and the numbering used by answer() does not shift.
    std::vector<Request> requests;
    void fetch(const std::string& collection, const std::string& id, Callback answer) override
    {
        requests.push_back({collection + ":" + id, std::move(answer)});
    }
    void poll() override {}
    int count(const std::string& key) const
    {
        int n = 0;
        for (auto& r : requests)
            if (r.key == key) ++n;
        return n;
    }
    // Answers the n-th request of that key (0 first).
    void answer(const std::string& key, int nth, DocumentAnswer a)
    {
        for (auto& r : requests)
            if (r.key == key && nth-- == 0) {
                // The callback moves to a local variable before the call, because it may fetch
                // again and so grow the vector that r refers into. The emptied slot makes a second
                // answer to the same request do nothing.
                auto cb = std::move(r.answer);
                r.answer = nullptr;
                if (cb) cb(a);
                return;
            }
        ADD_FAILURE() << "no request " << key;
    }
    static DocumentAnswer present(const nlohmann::json& fields)
    {
        DocumentAnswer a;
        a.status = DocumentAnswer::Status::Present;
        a.fields = fields;
        return a;
    }
    static DocumentAnswer missing()
    {
        DocumentAnswer a;
        a.status = DocumentAnswer::Status::Missing;
        return a;
    }
    static DocumentAnswer failed(const std::string& why)
    {
        DocumentAnswer a;
        a.error = why;
        return a;
    }
};

struct LoadingFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.1f};
    test::StartupScene scene;

    void SetUp() override
    {
        s.http.pages[Config::checkInternetURL()] = HttpResult{true, "", 200, "OK"};
        s.calendar.set(2024, 4, 2, 10, 0, 0);  // a Tuesday
        s.db.put("DAYS", "20220402", day(u"20220402", u"corneta").toDocument());
        // Besides the document for 2 April there is the one for 1 April 2022, which the loader
        // falls back on when the day's own document does not exist.
        s.db.put("DAYS", "20220401", day(u"20220401", u"acierto").toDocument());
        s.db.put("CONFIG", "DATA", config(200, 90));
        scene.registerIn(driver.engine());
    }
    DayLoader& dayLoader() { return *scene.dayLoader; }
    std::u16string status() const { return scene.iText->text; }
    // Looks at the fixture's own database. Tests that plug in a HeldDatabase have to ask that one
    // through count(), since their fetches never reach s.db.
    bool requested(const std::string& key) const
    {
        for (auto& r : s.db.requests)
            if (r == key) return true;
        return false;
    }
    int requests(const std::string& key) const
    {
        int n = 0;
        for (auto& r : s.db.requests)
            if (r == key) ++n;
        return n;
    }
    // Steps until the day routine has sent its fetch.
    void runToDayFetch()
    {
        // serverSearch turns true when the day fetch goes out, which makes it the mark to wait
        // for. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(driver.runUntil([&] { return dayLoader().serverSearch; }, 5.0f));
    }
    // The day of `mainWord` is played: handed over once to the progress load.
    void expectPlayed(const std::u16string& mainWord)
    {
        EXPECT_TRUE(dayLoader().readyGame);
        EXPECT_EQ(dayLoader().mainWordDB, mainWord);
        // The hand-over is counted in the log, so a loop that plays several cases on one log has
        // to clear it before each case.
        EXPECT_EQ(test::progressLoads(s.log), 1);
    }
    // No puzzle: nothing handed over, `shown` on the loading line, and the watchdog armed
    // to repeat the fetch.
    void expectNoPuzzle(const std::u16string& shown)
    {
        EXPECT_FALSE(dayLoader().readyGame);
        EXPECT_EQ(test::progressLoads(s.log), 0) << "no puzzle, no progress load";
        EXPECT_EQ(status(), shown);
        EXPECT_TRUE(dayLoader().serverSearch) << "armed: the watchdog repeats the fetch";
    }
};

}  // namespace

TEST_F(LoadingFixture, ColdStartRunsFromTheCheckToTheHandOver)
{
    driver.load("Game");
    EXPECT_EQ(s.ads.initializeCalls, 1) << "the adverts are asked to initialise when the component is created";
    EXPECT_EQ(status(), test::kLoadingText);
    EXPECT_TRUE(s.http.requests.empty()) << "nothing is sent before the first run";

    driver.step();  // first run: screen awake, 60 frames a second, the check is sent
    EXPECT_TRUE(s.system.neverSleeps);
    EXPECT_EQ(s.system.frameCap, 60);
    ASSERT_EQ(s.http.requests.size(), 1u);
    EXPECT_EQ(s.http.requests[0], Config::checkInternetURL());
    EXPECT_EQ(status(), test::kLoadingText);

    driver.step();  // the answer
    EXPECT_EQ(status(), kPreparing);
    EXPECT_EQ(dayLoader().db, s.services.db);
    EXPECT_EQ(dayLoader().todayNumber, u"20240402");
    EXPECT_EQ(dayLoader().yesterdayNumber, u"20240401");
    EXPECT_EQ(dayLoader().infiniteDate, u"20220402");

    driver.run(0.4f);  // 0.2 s after the check; the configuration fetch goes at 0.5 s
    EXPECT_FALSE(requested("CONFIG:DATA"));
    driver.run(0.1f);
    EXPECT_TRUE(requested("CONFIG:DATA"));
    EXPECT_FALSE(requested("DAYS:20220402"));
    // The check was sent at 0.1 s and answered at 0.2 s. The configuration fetch therefore went
    // out at 0.7 s and the day fetch follows at 1.2 s, each counted from the answer.
    driver.run(0.5f);  // the day fetch goes at 1 s
    EXPECT_TRUE(requested("DAYS:20220402"));
    EXPECT_EQ(status(), kConnecting);
    EXPECT_TRUE(dayLoader().serverSearch);
    EXPECT_FALSE(dayLoader().readyGame);

    driver.step();
    EXPECT_FALSE(dayLoader().serverSearch);
    EXPECT_TRUE(dayLoader().readyGame);
    EXPECT_EQ(dayLoader().yearDB, u"año 2022");
    EXPECT_EQ(dayLoader().historyDB, u"Historia del 20220402");
    EXPECT_EQ(dayLoader().mainLetterDB, u"r");
    EXPECT_EQ(dayLoader().mainWordDB, u"corneta");
    EXPECT_EQ(dayLoader().diccioDB, u"ori,oreo,ártico");
    EXPECT_EQ(dayLoader().yesterdayDB, u"tona,tirón");
    EXPECT_EQ(dayLoader().yesterdayMainDB, u"cortina");
    EXPECT_EQ(dayLoader().yLetter, u"t");
    EXPECT_EQ(dayLoader().adsTime, 200) << "a Tuesday takes ADSTIME";
    EXPECT_EQ(s.prefs.getString("icoURL"), u"https://a.example/i.png");
    EXPECT_EQ(s.prefs.getString("langINFO"), u"es");
    EXPECT_EQ(s.prefs.getString("andURL"), u"https://and.example");
    EXPECT_EQ(s.prefs.getString("iosURL"), u"https://ios.example");
    EXPECT_EQ(test::progressLoads(s.log), 1);
    EXPECT_TRUE(test::playStarted(scene));
    EXPECT_EQ(s.log.count("YESTERDAY: 20240401 TODAY: 20240402"), 1);

    // A full minute is twice the watchdog's 30 s limit, so a timer still armed after the hand-over
    // would show up as a second load or a log line.
    driver.run(60.0f);
    EXPECT_EQ(test::progressLoads(s.log), 1) << "the progress load runs once";
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 0);
    // The connectivity check once, and the cross promotion's own check at the start of play.
    EXPECT_EQ(std::count(s.http.requests.begin(), s.http.requests.end(), Config::checkInternetURL()), 2);
}

TEST_F(LoadingFixture, TodayMapsOntoTheContentCycle)
{
    struct Case {
        int y, m, d;
        std::u16string today, yesterday, cycle;
    };
    // The content covers one year, from April 2022 to March 2023. Months 4 to 12 take the year
    // 2022 and months 1 to 3 take 2023, whatever the real year is: 15 March 2024 becomes 20230315
    // and 1 April 2031 becomes 20220401. 29 February gives 20230229, a key that is no calendar
    // date. Yesterday's key keeps the real year.
    const Case cases[] = {
        {2024, 3, 15, u"20240315", u"20240314", u"20230315"},
        {2024, 4, 1, u"20240401", u"20240331", u"20220401"},
        {2031, 4, 1, u"20310401", u"20310331", u"20220401"},
        {2025, 12, 31, u"20251231", u"20251230", u"20221231"},
        {2025, 1, 1, u"20250101", u"20241231", u"20230101"},
        {2030, 1, 1, u"20300101", u"20291231", u"20230101"},
        {2024, 2, 29, u"20240229", u"20240228", u"20230229"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        s.calendar.set(c.y, c.m, c.d, 9, 30, 0);
        // Requests pile up over the cases, so they are cleared before the scene loads again;
        // otherwise a key fetched earlier could satisfy the check at the end.
        s.db.requests.clear();
        driver.load("Game");
        runToDayFetch();
        EXPECT_EQ(dayLoader().todayNumber, c.today);
        EXPECT_EQ(dayLoader().yesterdayNumber, c.yesterday);
        EXPECT_EQ(dayLoader().infiniteDate, c.cycle);
        EXPECT_TRUE(requested("DAYS:" + toUtf8(c.cycle)));
    }
}

TEST_F(LoadingFixture, TwentyNinthOfFebruaryFallsBackToTheFirstDayOfTheCycle)
{
    s.calendar.set(2024, 2, 29, 9, 0, 0);
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
    EXPECT_TRUE(requested("DAYS:20230229"));
    EXPECT_TRUE(requested("DAYS:20220401"));
    EXPECT_EQ(dayLoader().todayNumber, u"20220401");
    // Falling back replaces today's key only. Yesterday's key stays the real date before 29
    // February.
    EXPECT_EQ(dayLoader().yesterdayNumber, u"20240228");
    expectPlayed(u"acierto");
}

TEST_F(LoadingFixture, AMonthThatIsNotANumberAsksForTheFallbackKey)
{
    driver.load("Game");
    // The date is changed after the scene is built and before the first step, that is, before the
    // loader works out its keys. The month part \"xx\" cannot be read as a number, so the cycle
    // key becomes that of the fallback day.
    scene.date->todayDate = u"2024xx02";
    runToDayFetch();
    EXPECT_EQ(dayLoader().infiniteDate, u"20220401");
    EXPECT_EQ(dayLoader().todayNumber, u"2024xx02") << "today's key itself is kept";
    EXPECT_TRUE(requested("DAYS:20220401"));
}

TEST_F(LoadingFixture, OfflineTextsAlternateUntilTheConnectionComesBack)
{
    s.http.offline = true;
    driver.setFrameTime(0.5f);
    driver.load("Game");
    driver.step();  // t = 0.5: the check is sent
    ASSERT_EQ(s.http.requests.size(), 1u);
    driver.step();  // t = 1.0: it failed
    EXPECT_EQ(status(), kOffline);
    driver.run(2.5f);  // t = 3.5
    EXPECT_EQ(status(), kOffline);
    driver.step();  // t = 4.0: 3 s after the failure
    EXPECT_EQ(status(), kSearching);
    driver.run(1.5f);  // t = 5.5
    EXPECT_EQ(status(), kSearching);
    EXPECT_EQ(s.http.requests.size(), 1u);
    driver.step();  // t = 6.0: 2 s later a new check goes out
    EXPECT_EQ(s.http.requests.size(), 2u);
    EXPECT_EQ(status(), kSearching);
    driver.step();
    EXPECT_EQ(status(), kOffline);

    // A round takes 5.5 s: 3 s of the offline text, 2 s of the searching text and one frame for
    // the request. Checks go out at 0.5 s, 6 s, 11.5 s and so on up to 55.5 s, which makes 11 by
    // the time the clock stands at 56.5 s.
    driver.run(50.0f);
    EXPECT_EQ(s.http.requests.size(), 11u) << "one check every 5 s plus the time of the request";
    EXPECT_TRUE(s.db.requests.empty());

    s.http.offline = false;
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 10.0f));
    EXPECT_EQ(dayLoader().mainWordDB, u"corneta");
    EXPECT_EQ(s.log.errors(), 0) << "being offline is no error";
}

TEST_F(LoadingFixture, IntervalFollowsTheDayOfTheWeekWhenTheConfigurationArrives)
{
    struct Case {
        DateTime sent, answered;
        int adsTime;
    };
    // The interval depends on the clock when the answer arrives, not when the fetch was sent. The
    // last two cases cross midnight in both directions: from Friday into the weekend gives 90,
    // from Sunday into Monday gives 200.
    const Case cases[] = {
        {{2024, 4, 5, 12, 0, 0}, {2024, 4, 5, 12, 0, 1}, 200},         // Friday
        {{2024, 4, 6, 12, 0, 0}, {2024, 4, 6, 12, 0, 1}, 90},          // Saturday
        {{2024, 4, 7, 12, 0, 0}, {2024, 4, 7, 12, 0, 1}, 90},          // Sunday
        {{2024, 4, 8, 0, 0, 0}, {2024, 4, 8, 0, 0, 1}, 200},           // Monday
        {{2024, 4, 5, 23, 59, 59}, {2024, 4, 6, 0, 0, 0}, 90},         // sent Friday, answered Saturday
        {{2024, 4, 7, 23, 59, 59, 900}, {2024, 4, 8, 0, 0, 0}, 200},   // sent Sunday, answered Monday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sent.day << " -> " << c.answered.day);
        s.calendar.current = c.sent;
        s.db.requests.clear();
        driver.load("Game");
        // Stops on the frame in which the configuration fetch goes out. Its answer comes with the
        // next step, so the calendar can be moved in between.
        ASSERT_TRUE(driver.runUntil([&] { return requested("CONFIG:DATA"); }, 5.0f));
        // 185 is the interval held until a configuration arrives. It differs from the 180 used for
        // a missing document, which lets the tests tell the two situations apart.
        EXPECT_EQ(dayLoader().adsTime, 185);
        s.calendar.current = c.answered;
        driver.step();
        EXPECT_EQ(dayLoader().adsTime, c.adsTime);
    }
}

TEST_F(LoadingFixture, MissingConfigurationClearsTheListsAndFailedOneKeepsThem)
{
    s.prefs.setString("icoURL", u"earlier icons");
    s.prefs.setString("langINFO", u"earlier languages");
    // A failed fetch says nothing about the content, so the stored lists and the interval of 185
    // must survive it. The second half removes the document instead: that is a definite answer,
    // which empties the lists and sets 180.
    s.db.failing["CONFIG:DATA"] = "HTTP status 500";
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
    driver.run(1.0f);
    EXPECT_EQ(dayLoader().adsTime, 185);
    EXPECT_EQ(s.prefs.getString("icoURL"), u"earlier icons");
    EXPECT_EQ(s.prefs.getString("langINFO"), u"earlier languages");
    EXPECT_EQ(s.log.countContaining("HTTP status 500"), 1);

    s.db.failing.clear();
    s.db.documents.erase("CONFIG:DATA");
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
    driver.run(1.0f);
    EXPECT_EQ(dayLoader().adsTime, 180);
    for (const char* key : {"icoURL", "langINFO", "andURL", "iosURL"}) {
        // The key must still exist and hold empty text: the lists are overwritten with nothing,
        // not removed.
        EXPECT_TRUE(s.prefs.hasKey(key)) << key;
        EXPECT_EQ(s.prefs.getString(key), u"") << key;
    }
}

TEST_F(LoadingFixture, WatchdogFiresAfterThirtySecondsAndTheFetchIsRepeated)
{
    // A hanging key is recorded as requested but gets no answer, so only the watchdog can move the
    // loader on.
    s.db.hanging.push_back("DAYS:20220402");
    driver.setFrameTime(0.5f);
    driver.load("Game");
    runToDayFetch();
    EXPECT_EQ(requests("DAYS:20220402"), 1);

    driver.steps(60);  // 30.0 s armed: not more than the limit yet
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 0);
    EXPECT_EQ(status(), kConnecting);
    driver.step();  // 30.5 s
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1);
    EXPECT_EQ(status(), kRetrying);
    EXPECT_FALSE(dayLoader().serverSearch);
    // The timer goes back to 0 together with the disarming. The next fetch therefore gets its full
    // 30 s, which the second round below relies on.
    EXPECT_EQ(dayLoader().timer, 0.0f);

    driver.run(2.5f);  // the retry waits 2 s, the new day routine 1 s more
    EXPECT_EQ(requests("DAYS:20220402"), 1);
    EXPECT_EQ(status(), kRetrying);
    driver.step();  // 3 s after the firing
    EXPECT_EQ(requests("DAYS:20220402"), 2);
    EXPECT_EQ(status(), kConnecting);
    EXPECT_TRUE(dayLoader().serverSearch);

    driver.steps(60);  // the count started again from 0
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1);
    driver.step();
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 2);

    s.db.hanging.clear();  // the server answers again
    // The third fetch goes out 3 s after the second firing and is answered one frame later, which
    // fits into 5 s.
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
    expectPlayed(u"corneta");
}

TEST_F(LoadingFixture, FailedDayFetchKeepsTheWatchdogArmed)
{
    s.db.failing["DAYS:20220402"] = "GET http://db.example/DAYS:20220402: HTTP status 500";
    driver.setFrameTime(0.5f);
    driver.load("Game");
    runToDayFetch();
    driver.step();  // the failure arrives
    // A failure that arrives does not start a retry by itself. The loader stays armed with the
    // connecting text on screen, and the repeat comes when the 30 s run out.
    EXPECT_TRUE(dayLoader().serverSearch);
    EXPECT_FALSE(dayLoader().readyGame);
    EXPECT_EQ(s.log.countContaining("HTTP status 500"), 1);
    EXPECT_EQ(status(), kConnecting);

    s.db.failing.clear();
    // 40 s leave room for the watchdog at 30.5 s, the 3 s until the repeated fetch and the frame
    // that answers it.
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 40.0f));
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1);
    EXPECT_EQ(requests("DAYS:20220402"), 2);
}

TEST_F(LoadingFixture, LateDayAnswerAfterTheHandOverIsIgnored)
{
    HeldDatabase held;
    s.services.db = &held;
    held.requests.reserve(16);
    driver.setFrameTime(0.5f);
    driver.load("Game");
    runToDayFetch();
    // Nobody answers the first fetch, so the watchdog fires and a second one goes out. Now two
    // requests for the same key are open.
    ASSERT_TRUE(driver.runUntil([&] { return held.count("DAYS:20220402") == 2; }, 40.0f));

    held.answer("DAYS:20220402", 1, HeldDatabase::present(day(u"20220402", u"corneta").toDocument()));
    EXPECT_TRUE(dayLoader().readyGame);
    EXPECT_EQ(test::progressLoads(s.log), 1);

    // The older request is answered last and with another main word, so that overwriting the day
    // already in play would be visible.
    held.answer("DAYS:20220402", 0, HeldDatabase::present(day(u"20220402", u"cretona").toDocument()));
    EXPECT_EQ(dayLoader().mainWordDB, u"corneta") << "the first answer stays";
    EXPECT_EQ(test::progressLoads(s.log), 1) << "no second hand-over";
    EXPECT_EQ(s.log.count("A late answer to the day fetch was ignored"), 1);
    driver.run(40.0f);
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1) << "the watchdog stays disarmed after the hand-over";
}

TEST_F(LoadingFixture, AnAnswerGivenUpOnStillCountsWhenItComesFirst)
{
    HeldDatabase held;
    s.services.db = &held;
    driver.setFrameTime(0.5f);
    driver.load("Game");
    runToDayFetch();
    // The watchdog fires at 30.5 s, so at 31 s the retry is still within its wait of 2 s and no
    // second fetch has been sent.
    driver.run(31.0f);  // the watchdog fired, the retry waits
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1);

    // The loader accepts whichever answer comes first, even one it had stopped waiting for. The
    // retry then finds the day in place and must neither fetch nor arm the watchdog again.
    held.answer("DAYS:20220402", 0, HeldDatabase::present(day(u"20220402", u"corneta").toDocument()));
    EXPECT_TRUE(dayLoader().readyGame);
    EXPECT_EQ(test::progressLoads(s.log), 1);

    driver.run(40.0f);
    EXPECT_EQ(held.count("DAYS:20220402"), 1) << "the retry does not fetch again once the day is in place";
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1);
    EXPECT_FALSE(dayLoader().serverSearch);
    EXPECT_EQ(test::progressLoads(s.log), 1);
}

TEST_F(LoadingFixture, MissingDayDisarmsTheWatchdogOnlyInTheFallback)
{
    HeldDatabase held;
    s.services.db = &held;
    driver.load("Game");
    runToDayFetch();
    // All that follows happens inside this one answer, without a step: the key moves to the
    // fallback day, the watchdog is disarmed and the fallback fetch is sent.
    held.answer("DAYS:20220402", 0, HeldDatabase::missing());
    EXPECT_EQ(dayLoader().todayNumber, u"20220401");
    EXPECT_FALSE(dayLoader().serverSearch);
    EXPECT_EQ(held.count("DAYS:20220401"), 1);
    EXPECT_FALSE(dayLoader().readyGame);

    held.answer("DAYS:20220401", 0, HeldDatabase::present(day(u"20220401", u"acierto").toDocument()));
    EXPECT_TRUE(dayLoader().readyGame);
    EXPECT_EQ(dayLoader().mainWordDB, u"acierto");
    EXPECT_EQ(dayLoader().todayNumber, u"20220401");
    EXPECT_EQ(test::progressLoads(s.log), 1);
}

TEST_F(LoadingFixture, FailedFallbackIsLoggedAndRetriedThroughTheWatchdog)
{
    // The erased document answers as missing, which leads to the fallback day, and the fallback
    // fetch is then made to fail.
    s.db.documents.erase("DAYS:20220402");
    s.db.failing["DAYS:20220401"] = "connection reset";
    driver.setFrameTime(0.5f);
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return s.log.has("Error: data not completed"); }, 5.0f));
    EXPECT_FALSE(dayLoader().readyGame);
    EXPECT_TRUE(dayLoader().serverSearch) << "armed again so that the day fetch is repeated";

    s.db.failing.clear();
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 40.0f));
    EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1);
    // A retry starts over from the day's own key instead of repeating just the fallback, so each
    // of the two documents is asked for twice.
    EXPECT_EQ(requests("DAYS:20220402"), 2);
    EXPECT_EQ(requests("DAYS:20220401"), 2);
    expectPlayed(u"acierto");
}

TEST_F(LoadingFixture, AnswersAfterTheSceneIsGoneAreDropped)
{
    HeldDatabase held;
    s.services.db = &held;
    driver.engine().registerScene("Empty", [](Engine&, SceneObject&) {});
    driver.load("Game");
    runToDayFetch();
    // Loading the empty scene removes the loader while the held request still keeps its callback.
    // An answer that comes now must have no effect.
    driver.load("Empty");
    held.answer("DAYS:20220402", 0, HeldDatabase::present(day(u"20220402", u"corneta").toDocument()));
    EXPECT_EQ(test::progressLoads(s.log), 0);
}

// Quitting before the load ------------------------------------------------------------------

namespace {

// A save file as a player's earlier days left it: sound, haptics and the light palette off
// would be the store's construction defaults, so they are stored on here.
void playersEarlierSave(test::MemorySaveFile& save)
{
    save.saveBool("sound", true);
    save.saveBool("haptik", true);
    save.saveBool("dark", true);
    save.saveInt("todayScore", 30);
    save.saveInt("totalScore", 90);
    save.saveString("newDay", u"20240402");
    save.saveIntArray("aciertos", {1, 0, 1, 0});
    // Storing the earlier save counts as writes too. They are cleared here so that the tests see
    // only what quitting writes.
    save.writes.clear();
}

}  // namespace

// Offline (the loading screen stays up), the window is closed after 14 s: the quit save
// runs before the progress load, and writes nothing.
TEST_F(LoadingFixture, QuitBeforeTheDayHasLoadedWritesNothing)
{
    playersEarlierSave(s.save);
    const auto before = s.save.values;
    s.http.offline = true;
    driver.load("Game");
    driver.run(14.0f);
    ASSERT_FALSE(dayLoader().readyGame);
    driver.engine().quit();
    // The message is built only when the expectation fails, which means there is at least one
    // write and front() has an element to return.
    EXPECT_TRUE(s.save.writes.empty()) << s.save.writes.size() << " writes, the first " << s.save.writes.front();
    EXPECT_EQ(s.save.values, before);
    EXPECT_EQ(s.log.countContaining("HI-SCORE!!!"), 0);
}

// The same through the exit question of the loading screen (Escape, then SALIR).
TEST_F(LoadingFixture, ExitBeforeTheDayHasLoadedWritesNothing)
{
    playersEarlierSave(s.save);
    const auto before = s.save.values;
    s.db.hanging.push_back("DAYS:20220402");  // a slow server
    driver.load("Game");
    runToDayFetch();
    // 5 s is well below the 30 s limit, so the exit comes while the first fetch is still open.
    driver.run(5.0f);
    scene.game->ExitGameNow();
    EXPECT_EQ(s.system.quitCalls, 1);
    EXPECT_TRUE(s.save.writes.empty());
    EXPECT_EQ(s.save.values, before);
}

// A missing or broken fallback day --------------------------------------------------------

// Neither today's document nor a usable fallback day is there (a content file without it,
// a database that answers 404 to everything, a broken fallback record): no puzzle; the
// loading line says which, and the watchdog repeats the fetch as it does for a failed one
// until the content is mended.
TEST_F(LoadingFixture, MissingOrBrokenFallbackDayIsAFailureThatIsShownAndRetried)
{
    struct Case {
        const char* name;
        std::optional<nlohmann::json> fallback;  // none: the database does not have it
        std::u16string shown;
        std::string logged;
    };
    const Case cases[] = {
        {"missing", std::nullopt, test::kMissingDayText, "DAYS:20220401 fetch failed: the fallback day is missing"},
        {"broken", nlohmann::json::object(), test::kBrokenDayText, "DAYS:20220401 refused: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expectations below count lines and requests from zero, and the previous case ended
        // with a playable fallback day. The log, the requests and both documents are therefore
        // reset for each case.
        s.log.clear();
        s.db.requests.clear();
        s.db.documents.erase("DAYS:20220402");
        s.db.documents.erase("DAYS:20220401");
        if (c.fallback) s.db.put("DAYS", "20220401", *c.fallback);
        driver.setFrameTime(0.5f);
        driver.load("Game");
        ASSERT_TRUE(driver.runUntil([&] { return requests("DAYS:20220401") == 1; }, 5.0f));
        driver.step();  // the fallback's answer
        expectNoPuzzle(c.shown);
        EXPECT_FALSE(test::playStarted(scene));
        EXPECT_EQ(s.log.countContaining(c.logged), 1) << c.logged;

        // Waiting for the second fetch of today's key shows that the retry begins with the day
        // itself. The following second lets it run on to the fallback day, which fails in the same
        // way and keeps the same text on the loading line.
        ASSERT_TRUE(driver.runUntil([&] { return requests("DAYS:20220402") == 2; }, 40.0f));
        EXPECT_EQ(s.log.count("SERVER FROZEN!!!!!!"), 1);
        driver.run(1.0f);
        EXPECT_EQ(requests("DAYS:20220401"), 2);
        EXPECT_EQ(status(), c.shown);
        EXPECT_EQ(test::progressLoads(s.log), 0);

        s.db.put("DAYS", "20220401", day(u"20220401", u"acierto").toDocument());  // the content is mended
        // The mended document is not noticed by itself: the loader finds it on the next repeat,
        // after another 30 s of the watchdog.
        ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 40.0f));
        expectPlayed(u"acierto");
    }
}

// A content file of one day, 2 April (DAYS:20220402), and the configuration.
ContentFileDatabase contentFileOf2April(Log& log)
{
    nlohmann::json today = day(u"20220402", u"corneta").toDocument();
    today["_id"] = "DAYS:20220402";
    nlohmann::json settings = config(200, 90);
    settings["_id"] = "CONFIG:DATA";
    nlohmann::json content;
    content["docs"] = nlohmann::json::array({today, settings});
    return ContentFileDatabase::fromText(content.dump(), "test.json", log);
}

// The content file without the fallback day, on 29 February (no document of its own).
TEST_F(LoadingFixture, ContentFileWithoutTheFallbackDayStartsNoPuzzle)
{
    ContentFileDatabase file = contentFileOf2April(s.log);
    s.services.db = &file;
    s.calendar.set(2024, 2, 29, 9, 0, 0);
    driver.load("Game");
    // 20 s are enough for both lookups, 20230229 and then 20220401, and stay below the watchdog's
    // 30 s, so the loader is still armed when it is checked.
    driver.run(20.0f);
    expectNoPuzzle(test::kMissingDayText);
}

// Broken day records ------------------------------------------------------------------------

// A day document without the texts the game plays from is a failed fetch: a status line,
// the watchdog's retry, never a puzzle (it would be a two-word day whose progress load
// shrinks today's flags).
TEST_F(LoadingFixture, DayRecordWithoutItsTextFieldsIsAFailedFetch)
{
    nlohmann::json noDiccio = day(u"20220402", u"corneta").toDocument();
    noDiccio.erase("DICCIO");
    nlohmann::json listAsArray = day(u"20220402", u"corneta").toDocument();
    listAsArray["DICCIO"] = nlohmann::json::array({"ori", "oreo"});
    nlohmann::json nullLetter = day(u"20220402", u"corneta").toDocument();
    // A JSON null is a field that exists with the wrong type, so it is reported as \"is not text\"
    // and not as missing.
    nullLetter["MAINLETTER"] = nullptr;
    struct Case {
        const char* name;
        nlohmann::json today;
        std::string logged;
    };
    // The empty document and the 404's body lack the same fields but are searched for different
    // ones. The single refusal line must therefore name more than the first field that is wrong.
    const std::vector<Case> cases = {
        {"a number for the main word", {{"MAINWORD", 7}}, "MAINWORD is not text"},
        {"an empty document", nlohmann::json::object(), "MAINWORD is missing"},
        {"a 404's body", {{"error", "not_found"}, {"reason", "missing"}}, "DICCIO is missing"},
        {"no word list", noDiccio, "DICCIO is missing"},
        {"a list that is an array", listAsArray, "DICCIO is not text"},
        {"a null centre letter", nullLetter, "MAINLETTER is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.log.clear();
        s.db.requests.clear();
        s.db.put("DAYS", "20220402", c.today);
        driver.setFrameTime(0.5f);
        driver.load("Game");
        runToDayFetch();
        driver.step();  // the broken answer
        expectNoPuzzle(test::kBrokenDayText);
        EXPECT_EQ(s.log.countContaining("DAYS:20220402 refused: "), 1);
        EXPECT_EQ(s.log.countContaining(c.logged), 1) << c.logged;
        // The fallback day is for a document that does not exist. One that exists but cannot be
        // used is fetched again under its own key.
        EXPECT_FALSE(requested("DAYS:20220401")) << "a broken day is no missing day";

        s.db.put("DAYS", "20220402", day(u"20220402", u"corneta").toDocument());
        ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 40.0f));
        expectPlayed(u"corneta");
    }
}

// Advert intervals ---------------------------------------------------------------------------

// An interval that is missing, text, a fraction, out of range, zero or negative would bring
// the interstitial back every frame: it takes the interval of a missing configuration.
TEST_F(LoadingFixture, UnusableAdvertIntervalTakesTheDefaultOfAMissingConfiguration)
{
    struct Case {
        const char* name;
        nlohmann::json value;  // null: the field is left out
        bool weekend;
    };
    // Values are not converted: the text \"185\" and the fraction 185.5 count as unusable although
    // a number could be made of them. 10000000000 does not fit into 32 bits. Every case must end
    // at 180, the interval of a missing configuration, and not at the 185 held before the answer.
    const Case cases[] = {
        {"missing on a weekday", nullptr, false},
        {"text on a weekday", "185", false},
        {"a fraction", 185.5, false},
        {"zero", 0, false},
        {"negative", -30, false},
        {"out of range", 10000000000LL, false},
        {"missing at the weekend", nullptr, true},
        {"text at the weekend", "90", true},
        {"zero at the weekend", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json doc = config(200, 90);
        const char* field = c.weekend ? "ADSTIMEWEEKEND" : "ADSTIME";
        // A null in the table removes the field altogether; it is not stored as a JSON null.
        if (c.value.is_null())
            doc.erase(field);
        else
            doc[field] = c.value;
        s.db.put("CONFIG", "DATA", doc);
        s.calendar.set(2024, 4, c.weekend ? 6 : 2, 10, 0, 0);  // a Saturday, a Tuesday
        driver.load("Game");
        ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
        driver.run(1.0f);
        EXPECT_EQ(dayLoader().adsTime, 180);
        // The countdown works with its own copy as a float, so the replaced interval has to arrive
        // there as well.
        EXPECT_EQ(scene.countdown->adsEverySeconds, 180.0f);
    }
    // The other day's interval may be broken: each day reads its own.
    nlohmann::json doc = config(200, 90);
    // Only the weekend field is broken and the date is a Tuesday, so the valid 200 must be used
    // and not the default.
    doc["ADSTIMEWEEKEND"] = "ninety";
    s.db.put("CONFIG", "DATA", doc);
    s.calendar.set(2024, 4, 2, 10, 0, 0);
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
    driver.run(1.0f);
    EXPECT_EQ(dayLoader().adsTime, 200);
}

TEST_F(LoadingFixture, BrokenIntervalBringsNoAdvertStorm)
{
    nlohmann::json doc = config(200, 90);
    doc["ADSTIME"] = "185";
    s.db.put("CONFIG", "DATA", doc);
    // With an advert ready at any moment, only the interval keeps it off the screen.
    s.ads.interstitialReady = true;
    driver.setFrameTime(0.5f);
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
    // Two minutes are less than the default interval of 180 s, so not one advert is due. At 0.5 s
    // a frame this covers 240 frames.
    driver.run(120.0f);
    EXPECT_TRUE(s.ads.interstitialsShown.empty()) << s.ads.interstitialsShown.size() << " interstitials in 2 minutes";
}

// The date changes during the load ----------------------------------------------------------

// Started at 23:59:58.8, the day's answer comes after midnight: the scene starts again on
// the new date instead of playing yesterday's puzzle all day.
TEST_F(LoadingFixture, LoadThatEndsOnALaterDateReloadsOntoThatDate)
{
    HeldDatabase held;
    s.services.db = &held;
    s.calendar.set(2024, 4, 2, 23, 59, 58, 800);
    driver.load("Game");
    runToDayFetch();
    EXPECT_EQ(scene.date->todayDate, u"20240402");
    // The clock passes midnight before the answer is given. The loader compares dates when the day
    // arrives, so this answer causes a reload and no hand-over.
    s.calendar.set(2024, 4, 3, 0, 0, 0, 300);
    held.answer("DAYS:20220402", 0, HeldDatabase::present(day(u"20220402", u"corneta").toDocument()));
    EXPECT_EQ(test::progressLoads(s.log), 0) << "yesterday's puzzle is not played";
    // The reload does not happen inside the answer; the scene is built again within the next two
    // frames.
    driver.step();
    driver.step();
    EXPECT_EQ(scene.builds, 2) << "the scene is built again";
    EXPECT_EQ(scene.date->todayDate, u"20240403");
    EXPECT_EQ(s.log.count("YESTERDAY: 20240402 TODAY: 20240403"), 1);
    // The helper looks up the loader through the scene, so after the rebuild it waits for the new
    // loader's fetch.
    runToDayFetch();
    held.answer("DAYS:20220403", 0, HeldDatabase::present(day(u"20220403", u"cretona").toDocument()));
    EXPECT_TRUE(dayLoader().readyGame);
    EXPECT_EQ(dayLoader().todayNumber, u"20240403");
    // The log still covers both builds, so a count of one also shows that the first build never
    // handed its day over.
    expectPlayed(u"cretona");
}

// Offline across midnight: the connection comes back on the next date.
TEST_F(LoadingFixture, OfflineAcrossMidnightPlaysTheNewDate)
{
    s.db.put("DAYS", "20220403", day(u"20220403", u"cretona").toDocument());
    s.http.offline = true;
    s.calendar.set(2024, 4, 2, 23, 59, 0);
    driver.setFrameTime(0.5f);
    driver.load("Game");
    // The loader was built on 2 April and spends these 20 s offline. When the connection returns,
    // its date is already the day before, so it must rebuild before it plays, which gives the
    // second build.
    driver.run(20.0f);
    s.calendar.set(2024, 4, 3, 0, 0, 30);
    s.http.offline = false;
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 30.0f));
    EXPECT_EQ(scene.builds, 2);
    EXPECT_EQ(dayLoader().todayNumber, u"20240403");
    expectPlayed(u"cretona");
}

// The same date, later: no reload.
TEST_F(LoadingFixture, LoadThatEndsOnItsOwnDateIsPlayed)
{
    HeldDatabase held;
    s.services.db = &held;
    s.calendar.set(2024, 4, 2, 23, 59, 58, 800);
    driver.load("Game");
    runToDayFetch();
    // 0.1 s before midnight is still the same date. Only a change of date causes a reload, however
    // long the load took.
    s.calendar.set(2024, 4, 2, 23, 59, 59, 900);
    held.answer("DAYS:20220402", 0, HeldDatabase::present(day(u"20220402", u"corneta").toDocument()));
    EXPECT_TRUE(dayLoader().readyGame);
    driver.step();
    EXPECT_EQ(scene.builds, 1);
    EXPECT_EQ(test::progressLoads(s.log), 1);
}

// After a missing fallback day, today's own document appears on a retry: it is played on
// today's date key, not on the fallback key the failed try moved to.
TEST_F(LoadingFixture, DayThatAppearsOnARetryIsPlayedOnItsOwnDate)
{
    // A copy is kept because the document is erased now and put back later, as if the server had
    // received it late.
    const nlohmann::json today = s.db.documents["DAYS:20220402"];
    s.db.documents.erase("DAYS:20220402");
    s.db.documents.erase("DAYS:20220401");
    driver.setFrameTime(0.5f);
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return status() == test::kMissingDayText; }, 5.0f));
    // The failed try has moved today's key to the fallback day. The retry has to work it out
    // afresh, or the day's own puzzle would be saved under 20220401.
    EXPECT_EQ(dayLoader().todayNumber, u"20220401");
    s.db.documents["DAYS:20220402"] = today;
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 40.0f));
    EXPECT_EQ(dayLoader().mainWordDB, u"corneta");
    EXPECT_EQ(dayLoader().todayNumber, u"20240402");
    // Two keys go with the played day: the real date 20240402 identifies the progress, and the
    // cycle key 20220402 names the document the puzzle came from.
    EXPECT_EQ(dayLoader().dayDocument, u"20220402");
    EXPECT_EQ(scene.savegame->today, u"20240402");
}

// The keys the progress load needs on the fallback day: today's date and the document played.
TEST_F(LoadingFixture, FallbackDayKeepsTodaysDateForTheProgress)
{
    s.calendar.set(2024, 2, 29, 9, 0, 0);
    driver.load("Game");
    ASSERT_TRUE(driver.runUntil([&] { return dayLoader().readyGame; }, 5.0f));
    // On the fallback day todayNumber no longer holds the real date. todayDateNumber keeps it, and
    // it is the value that reaches the save as newDayDate.
    EXPECT_EQ(dayLoader().todayNumber, u"20220401");
    EXPECT_EQ(dayLoader().todayDateNumber, u"20240229");
    EXPECT_EQ(dayLoader().dayDocument, u"20220401");
    EXPECT_EQ(std::get<std::u16string>(s.save.values["newDayDate"]), u"20240229");
}
// A day beyond the limits of a day record is a failed fetch: one error line, no puzzle,
// the watchdog repeats the fetch; a day at the limits is played.
TEST_F(LoadingFixture, DayBeyondTheLimitsIsRefusedAndFetchedAgain)
{
    // Builds a list of n entries joined by commas, starting from one, so n has to be at least 1.
    const auto entries = [](std::size_t n) {
        std::u16string list = u"ori";
        for (std::size_t i = 1; i < n; ++i) list += u",ori";
        return list;
    };
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool refused;
    } cases[] = {
        {"1000 words", [&](nlohmann::json& d) { d["DICCIO"] = toUtf8(entries(999)); }, false},
        {"1001 words", [&](nlohmann::json& d) { d["DICCIO"] = toUtf8(entries(1000)); }, true},
        {"1001 words yesterday", [&](nlohmann::json& d) { d["YESTERDAY"] = toUtf8(entries(1000)); }, true},
        {"a field of 64 KiB", [](nlohmann::json& d) { d["HISTORY"] = std::string(65536, 'h'); }, false},
        {"a field of 64 KiB and a byte", [](nlohmann::json& d) { d["HISTORY"] = std::string(65537, 'h'); }, true},
        {"a DICCIO of two million commas", [](nlohmann::json& d) { d["DICCIO"] = std::string(2000000, ','); }, true},
        {"a document over 1 MiB", [](nlohmann::json& d) { d["EXTRA"] = std::string(1 << 20, 'x'); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own services, driver and scene instead of the fixture's, so log counts
        // start at zero and no document carries over.
        test::TestServices services;
        services.http.pages[Config::checkInternetURL()] = HttpResult{true, "", 200, "OK"};
        services.calendar.set(2024, 4, 2, 10, 0, 0);
        nlohmann::json document = day(u"20220402", u"corneta").toDocument();
        c.change(document);
        services.db.put("DAYS", "20220402", document);
        HeadlessDriver run{services.services, 0.5f};
        test::StartupScene startup;
        startup.registerIn(run.engine());
        run.load("Game");
        run.run(5.0f);
        EXPECT_EQ(startup.dayLoader->readyGame, !c.refused);
        EXPECT_EQ(services.log.countContaining("DAYS:20220402 refused: "), c.refused ? 1 : 0);
        // A day at the limit has been played by now; the steps below are about the retry after a
        // refusal.
        if (!c.refused) continue;
        EXPECT_EQ(test::progressLoads(services.log), 0);
        EXPECT_TRUE(startup.dayLoader->serverSearch) << "the watchdog stays armed";

        services.db.put("DAYS", "20220402", day(u"20220402", u"corneta").toDocument());
        ASSERT_TRUE(run.runUntil([&] { return startup.dayLoader->readyGame; }, 40.0f));
        EXPECT_EQ(services.log.count("SERVER FROZEN!!!!!!"), 1);
        EXPECT_EQ(startup.dayLoader->mainWordDB, u"corneta");
    }
}

// Yesterday's list around 29 February -------------------------------------------------------

// 1 March's document carries 28 February's list as yesterday's. On 1 March of a leap year
// yesterday is 29 February: its own document, fetched after the day's, gives yesterday's
// main word, list and centre letter. Without it (missing, failed, refused, or silent for
// the watchdog's 30 s) yesterday's list stays 28 February's, with one line that says so.
// Other dates, and the fallback day, fetch nothing more and keep their document's list.
TEST_F(LoadingFixture, YesterdaysListIsTheRealYesterdaysAroundTheTwentyNinthOfFebruary)
{
    // Says how DAYS:20230229 behaves: it answers properly, does not exist, reports an error,
    // arrives without its main word, or never answers.
    enum class Leap { Present, Missing, Failing, Broken, Silent };
    struct Case {
        const char* what;
        DateTime now;
        Leap leapDay;        // DAYS:20230229
        // False removes the day's own document for 1 March, which sends the loader to the fallback
        // day.
        bool march1 = true;  // DAYS:20230301 exists
        std::u16string played, yesterdayMain, yesterdayList, yesterdayLetter, yesterdayDocument;
        // How often DAYS:20230229 is asked for. On 29 February itself that one fetch is for the
        // day being played, not for yesterday's list.
        int leapFetches;
        std::string line;  // the one line about yesterday's list; empty: none
    };
    const std::string keeps = ": yesterday's list is that of DAYS:20230228";
    // Main word, list and letter tell where yesterday's data came from: cortina and t are what
    // every document here carries for its yesterday, while acierto, \"cierto,reto\" and r are the
    // leap day's own word, list and centre letter. On the fallback day yesterday's document is
    // 20230331, the key before 1 April in the cycle.
    const Case cases[] = {
        {"1 March 2024", {2024, 3, 1, 10, 0, 0}, Leap::Present, true, u"corneta", u"acierto", u"cierto,reto", u"r",
         u"20230229", 1, "Yesterday's list is that of DAYS:20230229"},
        {"1 March 2024, content without 29 February", {2024, 3, 1, 10, 0, 0}, Leap::Missing, true, u"corneta",
         u"cortina", u"tona,tirón", u"t", u"20230228", 1, "DAYS:20230229 does not exist" + keeps},
        {"1 March 2024, 29 February fails", {2024, 3, 1, 10, 0, 0}, Leap::Failing, true, u"corneta", u"cortina",
         u"tona,tirón", u"t", u"20230228", 1, "DAYS:20230229 fetch failed: HTTP status 500" + keeps},
        {"1 March 2024, 29 February broken", {2024, 3, 1, 10, 0, 0}, Leap::Broken, true, u"corneta", u"cortina",
         u"tona,tirón", u"t", u"20230228", 1, "DAYS:20230229 refused: MAINWORD is missing" + keeps},
        {"1 March 2024, 29 February unanswered", {2024, 3, 1, 10, 0, 0}, Leap::Silent, true, u"corneta", u"cortina",
         u"tona,tirón", u"t", u"20230228", 1, "DAYS:20230229 gave no answer within 30 s" + keeps},
        {"1 March 2025", {2025, 3, 1, 10, 0, 0}, Leap::Present, true, u"corneta", u"cortina", u"tona,tirón", u"t",
         u"20230228", 0, ""},
        {"29 February 2024", {2024, 2, 29, 10, 0, 0}, Leap::Present, true, u"acierto", u"cortina", u"tona,tirón",
         u"t", u"20230228", 1, ""},
        {"29 February 2024 without its document: the fallback day", {2024, 2, 29, 10, 0, 0}, Leap::Missing, true,
         u"fallback", u"cortina", u"tona,tirón", u"t", u"20230331", 1, ""},
        {"1 March 2024 without its document: the fallback day", {2024, 3, 1, 10, 0, 0}, Leap::Present, false,
         u"fallback", u"cortina", u"tona,tirón", u"t", u"20230331", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestServices services;
        services.http.pages[Config::checkInternetURL()] = HttpResult{true, "", 200, "OK"};
        services.calendar.current = c.now;
        services.db.put("DAYS", "20220401", day(u"20220401", u"fallback").toDocument());
        if (c.march1) services.db.put("DAYS", "20230301", day(u"20230301", u"corneta").toDocument());
        DayData leapDay = day(u"20230229", u"acierto");
        // A list of its own, unlike the yesterday list in every other document, so that taking the
        // wrong one is noticed.
        leapDay.DICCIO = u"cierto,reto";
        nlohmann::json leapDocument = leapDay.toDocument();
        if (c.leapDay == Leap::Broken) leapDocument.erase("MAINWORD");
        if (c.leapDay != Leap::Missing) services.db.put("DAYS", "20230229", leapDocument);
        // The document stays stored for the failing and the silent case; these entries decide how
        // its fetch ends.
        if (c.leapDay == Leap::Failing) services.db.failing["DAYS:20230229"] = "HTTP status 500";
        if (c.leapDay == Leap::Silent) services.db.hanging.push_back("DAYS:20230229");
        HeadlessDriver run{services.services, 0.5f};
        test::StartupScene startup;
        startup.registerIn(run.engine());
        run.load("Game");

        run.run(3.0f);  // the day's answer has come; 29 February's too unless it is silent
        // After 3 s only the silent leap day can still hold the game back, and only where it is
        // asked for. A missing, failing or broken one lets the day start at once.
        EXPECT_EQ(startup.dayLoader->readyGame, c.leapDay != Leap::Silent || c.leapFetches == 0);
        // 34 s in all, which is past the 30 s wait for yesterday's document even though that wait
        // starts only after the day's own answer.
        run.run(31.0f);
        DayLoader& loader = *startup.dayLoader;
        EXPECT_TRUE(loader.readyGame);
        EXPECT_EQ(test::progressLoads(services.log), 1);
        EXPECT_TRUE(test::playStarted(startup));
        EXPECT_EQ(loader.mainWordDB, c.played);
        EXPECT_EQ(loader.yesterdayMainDB, c.yesterdayMain);
        EXPECT_EQ(loader.yesterdayDB, c.yesterdayList);
        EXPECT_EQ(loader.yLetter, c.yesterdayLetter);
        EXPECT_EQ(loader.yesterdayDocument, c.yesterdayDocument);
        EXPECT_EQ(std::count(services.db.requests.begin(), services.db.requests.end(), "DAYS:20230229"),
                  c.leapFetches);
        // The order matters only where 29 February is fetched for its list, on 1 March with a
        // document of its own. On 29 February the fallback fetch may come after it.
        if (c.leapFetches > 0 && c.march1 && c.now.month == 3) {
            EXPECT_EQ(services.db.requests.back(), "DAYS:20230229") << "after the day's own document";
        }
        // The line starts with a capital when the leap day's list is used and has the phrase in
        // the middle when the old list is kept. The sum of both must be one, or zero where no such
        // line is due.
        EXPECT_EQ(services.log.countContaining("yesterday's list is that of DAYS:") +
                      services.log.countContaining("Yesterday's list is that of DAYS:"),
                  c.line.empty() ? 0 : 1);
        if (!c.line.empty()) {
            EXPECT_EQ(services.log.countContaining(c.line), 1) << c.line;
        }
        // Giving up on yesterday's document ends the wait without a retry, so the watchdog's own
        // line must not appear.
        EXPECT_EQ(services.log.count("SERVER FROZEN!!!!!!"), 0);
    }
}

// 29 February's answer after the wait for it was given up: the game already runs on
// 28 February's list, and the answer changes nothing.
TEST_F(LoadingFixture, LateAnswerOfYesterdaysOwnDocumentIsIgnored)
{
    HeldDatabase held;
    s.services.db = &held;
    s.calendar.set(2024, 3, 1, 10, 0, 0);
    driver.setFrameTime(0.5f);
    driver.load("Game");
    runToDayFetch();
    held.answer("DAYS:20230301", 0, HeldDatabase::present(day(u"20230301", u"corneta").toDocument()));
    ASSERT_EQ(held.count("DAYS:20230229"), 1);
    // The day itself has arrived, but the hand-over happens once and must include yesterday's
    // list, so it is held back while that fetch is open.
    EXPECT_FALSE(dayLoader().readyGame) << "the progress load waits for yesterday's list";
    // 29.5 s is still inside the wait and 30.5 s is past it, so the hand-over has to fall between
    // these two checks.
    driver.run(29.5f);
    EXPECT_EQ(test::progressLoads(s.log), 0);
    driver.run(1.0f);
    EXPECT_EQ(test::progressLoads(s.log), 1);
    EXPECT_EQ(dayLoader().yesterdayMainDB, u"cortina");

    held.answer("DAYS:20230229", 0, HeldDatabase::present(day(u"20230229", u"acierto").toDocument()));
    EXPECT_EQ(s.log.count("A late answer to the fetch of DAYS:20230229 was ignored"), 1);
    // The late document names acierto as its main word. If it were still taken, yesterday's word
    // would change under a game already in progress.
    EXPECT_EQ(dayLoader().yesterdayMainDB, u"cortina");
    EXPECT_EQ(dayLoader().yesterdayDocument, u"20230228");
    EXPECT_EQ(test::progressLoads(s.log), 1);
}

// The bundled content file is read, not fetched from a server: the loading line says so.
TEST_F(LoadingFixture, TheContentFileIsPreparedNotConnectedTo)
{
    ContentFileDatabase file = contentFileOf2April(s.log);
    s.services.db = &file;
    s.calendar.set(2024, 4, 2, 9, 0, 0);
    driver.load("Game");
    for (float t = 0.0f; t < 3.0f; t += 0.05f) {
        driver.step();
        // Checked on every frame, since the connecting text would be wrong here even if it showed
        // for a single one.
        ASSERT_NE(status(), kConnecting) << "at " << t << " s";
    }
    EXPECT_TRUE(dayLoader().readyGame);
    EXPECT_EQ(status(), test::kPreparingText);
}
