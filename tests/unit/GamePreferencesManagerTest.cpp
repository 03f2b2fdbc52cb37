// The progress store and its load with the day rollover, against the real SQLite save
// file in a temporary folder. Each start builds the game scene anew and reopens the
// file, as a new run of the app would.

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "progress/GamePreferencesManager.h"
#include "services/SqliteSaveFile.h"
#include "records/DayData.h"
#include "records/DayKeys.h"
#include "startup/DayLoader.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

using namespace hexaletra;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFallback = "20220401";

struct Day {
    std::u16string today, yesterday;
    std::u16string diccio;    // the day record's word list
    std::u16string date = {};      // the calendar's date when `today` is the fallback key; empty: `today`
    std::u16string document = {};  // the day document played; empty: the content cycle's for `today`
    // The document of the list shown as yesterday's; empty: the one `document` carries.
    std::u16string yesterdaysList = {};
};

// The content cycle's document of a date key: January to March in 2023, the rest in 2022.
std::u16string cycleOf(const std::u16string& key)
{
    const bool early = key.substr(4, 2) <= u"03";
    return (early ? u"2023" : u"2022") + key.substr(4);
}

// Three words after the main word: 4 flags. Five after it: 6 flags.
const Day kD{u"20240315", u"20240314", u"ALMA, MALA ,LAMA"};
const Day kD1{u"20240316", u"20240315", u"CASA,SACA,ASCO,COSA,OCAS"};
const Day kD2{u"20240317", u"20240316", u"PERA,PARE,REPA"};
const Day kD3{u"20240318", u"20240317", u"ROMA,AMOR,MORA"};

struct ProgressTest : ::testing::Test {
    test::TempFolder folder;
    test::TestServices s;
    std::unique_ptr<SqliteSaveFile> file;
    HeadlessDriver driver{s.services};
    DayLoader* dayLoader = nullptr;
    GamePreferencesManager* prefs = nullptr;
    TextLabel* todayTXT = nullptr;
    TextLabel* totalTXT = nullptr;

    void SetUp() override
    {
        driver.engine().registerScene("Game", [this](Engine&, SceneObject& root) {
            dayLoader = root.addChild("loader")->addComponent<DayLoader>();
            todayTXT = &root.addChild("todayScore")->addLabel();
            totalTXT = &root.addChild("totalScore")->addLabel();
            prefs = root.addChild("prefs")->addComponent<GamePreferencesManager>();
            prefs->loadedDay = dayLoader;
            prefs->todayScoreTXT = todayTXT;
            prefs->totalScoreTXT = totalTXT;
        });
        reopenFile();
    }

    void reopenFile()
    {
        file.reset();
        file = std::make_unique<SqliteSaveFile>(folder.str(), &s.log);
        s.services.save = file.get();
    }

    // A new run of the app on that day: the file reopened, the scene built, the day
    // record handed over, the progress loaded.
    void start(const Day& day)
    {
        s.log.clear();
        reopenFile();
        driver.load("Game");
        dayLoader->todayNumber = day.today;
        dayLoader->todayDateNumber = day.date.empty() ? day.today : day.date;
        dayLoader->dayDocument = day.document.empty() ? cycleOf(day.today) : day.document;
        dayLoader->yesterdayDocument =
            day.yesterdaysList.empty() ? yesterdaysDocument(dayLoader->dayDocument) : day.yesterdaysList;
        dayLoader->yesterdayNumber = day.yesterday;
        dayLoader->diccioDB = day.diccio;
        prefs->LoadPrefs();
    }

    // What the play of a day does: find words through the shared array, score, use a tip.
    void play(std::vector<int> found, int points, bool useTip)
    {
        auto acertadas = prefs->progress.found;  // ParseWords holds this very object
        for (int i : found) (*acertadas)[static_cast<std::size_t>(i)] = 1;
        prefs->progress.todayScore += points;
        prefs->progress.totalScore += points;
        prefs->SaveNewWords();
        if (useTip) {
            prefs->progress.tips[1] = false;
            prefs->SaveTIP02();
        }
    }

    IntArray stored(const char* key) { return file->loadIntArray(key, {}); }
    std::u16string storedText(const char* key) { return file->loadString(key, u"<none>"); }
};

// Passes everything on to the real file, and ends the process at once before the write
// numbered `limit` (counting from 0), as a kill at that instant would.
class DyingSaveFile : public SaveFile {
public:
    DyingSaveFile(SaveFile& inner, int limit) : inner_(inner), limit_(limit) {}
    bool exists(const std::string& k) override { return inner_.exists(k); }
    void deleteKey(const std::string& k) override { die(), inner_.deleteKey(k); }
    void saveBool(const std::string& k, bool v) override { die(), inner_.saveBool(k, v); }
    void saveInt(const std::string& k, std::int32_t v) override { die(), inner_.saveInt(k, v); }
    void saveString(const std::string& k, const std::u16string& v) override { die(), inner_.saveString(k, v); }
    void saveIntArray(const std::string& k, const IntArray& v) override { die(), inner_.saveIntArray(k, v); }
    bool loadBool(const std::string& k, bool d) override { return inner_.loadBool(k, d); }
    std::int32_t loadInt(const std::string& k, std::int32_t d) override { return inner_.loadInt(k, d); }
    std::u16string loadString(const std::string& k, const std::u16string& d) override { return inner_.loadString(k, d); }
    IntArray loadIntArray(const std::string& k, const IntArray& d) override { return inner_.loadIntArray(k, d); }
    void saveDayResult(const DayResult& day) override { die(), inner_.saveDayResult(day); }
    std::vector<DayResult> loadDayResults() override { return inner_.loadDayResults(); }
    void transaction(const std::function<void()>& writes) override { inner_.transaction(writes); }

private:
    void die()
    {
        if (writes_++ == limit_) _exit(0);
    }
    SaveFile& inner_;
    int limit_;
    int writes_ = 0;
};

}  // namespace

TEST_F(ProgressTest, FirstStartEverStoresFirstRunValues)
{
    start(kD);
    EXPECT_EQ(prefs->totalWords, 4);
    EXPECT_TRUE(s.log.has("Total Words: 4"));
    EXPECT_EQ(s.log.countContaining("-------------------->"), 0) << "no stored date yet";
    EXPECT_EQ(s.log.countContaining(">>>>>>>(yesterday)"), 0) << "no yesterday's flags yet";
    EXPECT_EQ(s.log.errors(), 0);

    EXPECT_TRUE(file->loadBool("sound", false));
    EXPECT_TRUE(file->loadBool("haptik", false));
    EXPECT_TRUE(file->loadBool("dark", false));
    EXPECT_EQ(file->loadInt("todayScore", -1), 0);
    EXPECT_EQ(file->loadInt("totalScore", -1), 0);
    for (const char* tip : {"tip01", "tip02", "tip03"}) EXPECT_TRUE(file->loadBool(tip, false)) << tip;
    EXPECT_EQ(storedText("newDay"), u"20240315");
    EXPECT_EQ(storedText("yesterday"), u"20240315");
    EXPECT_EQ(stored("aciertos"), IntArray(4, 0));
    EXPECT_EQ(stored("aciertosAYER"), IntArray(4, 0));

    EXPECT_TRUE(prefs->SoundActive && prefs->HaptikActive && prefs->DarkActive);
    EXPECT_EQ(s.audio.volume, 1.0f);
    EXPECT_TRUE(s.haptics.enabled);
    EXPECT_TRUE(s.haptics.played.empty());
    EXPECT_EQ(prefs->today, u"20240315");
    EXPECT_EQ(*prefs->progress.found, IntArray(4, 0));
    EXPECT_EQ(prefs->lastDayWords, IntArray(4, 0));
    EXPECT_FALSE(prefs->ayerDB);
    EXPECT_TRUE(prefs->progress.tips[0] && prefs->progress.tips[1] && prefs->progress.tips[2]);
    EXPECT_EQ(todayTXT->text, u"0");
    EXPECT_EQ(totalTXT->text, u"0");
}

// The situations of a player's days, one after the other, on one file.
TEST_F(ProgressTest, DaysRollOverAcrossStarts)
{
    // Day D: first start, two words found, a tip used, sound off.
    start(kD);
    play({0, 2}, 47, true);
    prefs->setSound(false);

    // Day D again: nothing is reset.
    start(kD);
    EXPECT_TRUE(s.log.has("--------------------> 20240315 === 20240315"));
    EXPECT_EQ(prefs->progress.todayScore, 47);
    EXPECT_EQ(prefs->progress.totalScore, 47);
    EXPECT_EQ(todayTXT->text, u"47");
    EXPECT_EQ(totalTXT->text, u"47");
    EXPECT_EQ(*prefs->progress.found, (IntArray{1, 0, 1, 0}));
    EXPECT_TRUE(prefs->progress.tips[0]);
    EXPECT_FALSE(prefs->progress.tips[1]) << "a used tip stays used on the same date";
    EXPECT_FALSE(prefs->SoundActive);
    EXPECT_EQ(s.audio.volume, 0.0f);
    EXPECT_FALSE(prefs->ayerDB) << "on the first date, yesterday's flags are the first run's zeros";
    EXPECT_EQ(storedText("yesterday"), u"20240315");

    // Day D+1: D's flags become yesterday's and are the real yesterday's.
    start(kD1);
    EXPECT_TRUE(s.log.has("Total Words: 6"));
    EXPECT_TRUE(s.log.has("--------------------> 20240315 === 20240316"));
    EXPECT_TRUE(s.log.has(">>>>>>>(yesterday): 20240315 --- 20240315"));
    EXPECT_TRUE(s.log.has(">>>>>>>(LOAD yesterday) Words: 4"));
    EXPECT_EQ(s.log.errors(), 0);
    EXPECT_TRUE(prefs->ayerDB);
    EXPECT_EQ(prefs->lastDayWords, (IntArray{1, 0, 1, 0}));
    EXPECT_EQ(stored("aciertosAYER"), (IntArray{1, 0, 1, 0}));
    EXPECT_EQ(storedText("yesterday"), u"20240315");
    EXPECT_EQ(storedText("newDay"), u"20240316");
    EXPECT_EQ(prefs->today, u"20240316");
    EXPECT_EQ(*prefs->progress.found, IntArray(6, 0));
    EXPECT_EQ(stored("aciertos"), IntArray(6, 0));
    EXPECT_EQ(prefs->progress.todayScore, 0);
    EXPECT_EQ(todayTXT->text, u"0");
    EXPECT_EQ(file->loadInt("todayScore", -1), 0);
    EXPECT_EQ(prefs->progress.totalScore, 47) << "the total is kept";
    EXPECT_TRUE(prefs->progress.tips[0] && prefs->progress.tips[1] && prefs->progress.tips[2]);
    EXPECT_TRUE(file->loadBool("tip02", false));
    EXPECT_FALSE(prefs->SoundActive) << "settings are never reset";
    play({1, 5}, 10, false);

    // Day D+3 (two days later): D+1's flags move to yesterday's but are not the real yesterday's.
    start(kD3);
    EXPECT_TRUE(s.log.has(">>>>>>>(yesterday): 20240316 --- 20240317"));
    EXPECT_EQ(s.log.countContaining("(LOAD yesterday)"), 0);
    EXPECT_FALSE(prefs->ayerDB);
    EXPECT_TRUE(prefs->lastDayWords.empty()) << "left as the new scene made it";
    EXPECT_EQ(stored("aciertosAYER"), (IntArray{0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(storedText("yesterday"), u"20240316");
    EXPECT_EQ(*prefs->progress.found, IntArray(4, 0));
    EXPECT_EQ(prefs->progress.totalScore, 57);
    EXPECT_EQ(prefs->progress.todayScore, 0);
}

// The midnight change reloads the scene on the same file, without reopening it.
TEST_F(ProgressTest, MidnightReloadRollsOverAndOldStoreStaysQuiet)
{
    start(kD);
    play({1}, 4, false);
    driver.load("Game");
    dayLoader->todayNumber = dayLoader->todayDateNumber = kD1.today;
    dayLoader->dayDocument = cycleOf(kD1.today);
    dayLoader->yesterdayDocument = cycleOf(kD.today);
    dayLoader->yesterdayNumber = kD1.yesterday;
    dayLoader->diccioDB = kD1.diccio;
    prefs->LoadPrefs();
    EXPECT_TRUE(prefs->ayerDB);
    EXPECT_EQ(prefs->lastDayWords, (IntArray{0, 1, 0, 0}));

    // One quit: only the live store saves.
    s.log.clear();
    (*prefs->progress.found)[3] = 1;
    driver.engine().quit();
    EXPECT_EQ(s.log.count("HI-SCORE!!! 4"), 1);
    EXPECT_EQ(stored("aciertos"), (IntArray{0, 0, 0, 1, 0, 0}));
}

// The fallback day ----------------------------------------------------------------------------

// 29 February has no document: the fallback day is played on the fallback key. 28 February
// and 1 March 2024 have their own. 15 March is a day the server lacks: the fallback again.
const Day kFeb28{u"20240228", u"20240227", u"ALMA, MALA ,LAMA"};
const Day kLeapDay{u"20220401", u"20240228", u"CASA,SACA,ASCO,COSA,OCAS", u"20240229", u"20220401"};
const Day kMar1{u"20240301", u"20240229", u"PERA,PARE,REPA"};
const Day kMissingDay{u"20220401", u"20240314", u"CASA,SACA,ASCO,COSA,OCAS", u"20240315", u"20220401"};

// Restarts on the date of a fallback day keep its finds, its score and its tips, so that
// re-finding a word never counts it twice; another date on the fallback key is a new day.
TEST_F(ProgressTest, FallbackDayKeepsItsFindsAcrossRestartsOnTheSameDate)
{
    start(kLeapDay);
    play({0, 3}, 12, true);
    EXPECT_EQ(storedText("newDay"), u"20220401") << "the key of the day's progress, as stored before";
    EXPECT_EQ(storedText("newDayDate"), u"20240229");

    start(kLeapDay);
    EXPECT_EQ(*prefs->progress.found, (IntArray{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(prefs->progress.todayScore, 12);
    EXPECT_EQ(todayTXT->text, u"12");
    EXPECT_EQ(prefs->progress.totalScore, 12);
    EXPECT_FALSE(prefs->progress.tips[1]) << "a used tip stays used on the same date";
    play({4}, 5, false);

    start(kLeapDay);
    EXPECT_EQ(*prefs->progress.found, (IntArray{1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(prefs->progress.todayScore, 17);
    EXPECT_EQ(prefs->progress.totalScore, 17);

    // 15 March on the fallback key: another date, a new day.
    start(kMissingDay);
    EXPECT_TRUE(s.log.has("--------------------> 20220401 === 20220401"));
    EXPECT_EQ(*prefs->progress.found, IntArray(6, 0));
    EXPECT_EQ(prefs->progress.todayScore, 0);
    EXPECT_EQ(prefs->progress.totalScore, 17);
    EXPECT_TRUE(prefs->progress.tips[0] && prefs->progress.tips[1] && prefs->progress.tips[2]);
    EXPECT_EQ(storedText("newDayDate"), u"20240315");
    EXPECT_EQ(stored("aciertosAYER"), (IntArray{1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(storedText("yesterday"), u"20220401");
    EXPECT_FALSE(prefs->ayerDB);
}

// Yesterday's flags are shown only against the list they were found on.
TEST_F(ProgressTest, YesterdaysFlagsArePairedOnlyWithTheirOwnList)
{
    start(kFeb28);
    play({1}, 4, false);
    // 29 February shows the fallback day's yesterday's list: 31 March's, not 28 February's.
    start(kLeapDay);
    EXPECT_FALSE(prefs->ayerDB) << "28 February's flags would be shown against 31 March's list";
    play({0, 2}, 9, false);
    // 1 March after the fallback day: the content has no 29 February, and yesterday's list
    // is 28 February's, which 1 March's document carries.
    start(kMar1);
    EXPECT_FALSE(prefs->ayerDB) << "29 February's flags would be shown against 28 February's list";
    EXPECT_EQ(stored("aciertosAYER"), (IntArray{1, 0, 1, 0, 0, 0}));

    // Where the lists match, the flags are shown: 28 February to 1 March 2025, 31 March to
    // 1 April (whose document is the fallback day's, and its own).
    file.reset();
    fs::remove_all(folder.path());
    start({u"20250228", u"20250227", u"ALMA,MALA,LAMA"});
    play({1}, 4, false);
    start({u"20250301", u"20250228", u"PERA,PARE,REPA"});
    EXPECT_TRUE(prefs->ayerDB);
    EXPECT_EQ(prefs->lastDayWords, (IntArray{0, 1, 0, 0}));
    file.reset();
    fs::remove_all(folder.path());
    start({u"20250331", u"20250330", u"ROMA,AMOR,MORA"});
    play({2}, 4, false);
    start({u"20250401", u"20250331", u"ALMA,MALA,LAMA"});
    EXPECT_EQ(dayLoader->dayDocument, u"20220401");
    EXPECT_TRUE(prefs->ayerDB);
    EXPECT_EQ(prefs->lastDayWords, (IntArray{0, 0, 1, 0}));
}

// 28 February, 29 February on its own document and 1 March of a leap year in a row. On
// 1 March 29 February's finds are shown when its own list is yesterday's; when the loading
// component had to keep 28 February's list (29 February's document missing or failed),
// they are not, and they stay stored.
TEST_F(ProgressTest, TheLeapDaysFindsAreYesterdaysOnlyAgainstItsOwnList)
{
    const Day feb28{u"20240228", u"20240227", u"ALMA,MALA,LAMA"};
    const Day feb29{u"20240229", u"20240228", u"CASA,SACA,ASCO,COSA,OCAS"};  // DAYS:20230229
    const struct {
        const char* what;
        std::u16string list;  // the document of the list shown on 1 March as yesterday's
        bool paired;
    } cases[] = {
        {"29 February's own list", u"20230229", true},
        {"28 February's list", u"20230228", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        file.reset();
        fs::remove_all(folder.path());
        start(feb28);
        play({1}, 4, false);
        start(feb29);
        EXPECT_TRUE(prefs->ayerDB) << "28 February's finds against 28 February's list";
        EXPECT_EQ(prefs->lastDayWords, (IntArray{0, 1, 0, 0}));
        play({0, 2}, 9, false);
        for (int run = 0; run < 2; ++run) {  // the first start of 1 March, then a restart
            start({u"20240301", u"20240229", u"PERA,PARE,REPA", {}, {}, c.list});
            EXPECT_EQ(prefs->ayerDB, c.paired) << "start " << run;
            EXPECT_EQ(stored("aciertosAYER"), (IntArray{1, 0, 1, 0, 0, 0})) << "start " << run;
            if (c.paired) {
                EXPECT_EQ(prefs->lastDayWords, (IntArray{1, 0, 1, 0, 0, 0}));
            }
            EXPECT_EQ(*prefs->progress.found, IntArray(4, 0));
        }
    }
}

// A file of an earlier version holds the fallback key in "newDay" and no "newDayDate": the
// date of its day is unknown, so it counts as another date, once.
TEST_F(ProgressTest, StoredFallbackKeyWithoutItsDateIsAnotherDay)
{
    start(kLeapDay);
    play({0, 1}, 12, true);
    file->deleteKey("newDayDate");

    start(kLeapDay);
    EXPECT_EQ(*prefs->progress.found, IntArray(6, 0));
    EXPECT_EQ(prefs->progress.todayScore, 0);
    EXPECT_EQ(prefs->progress.totalScore, 12);
    EXPECT_TRUE(prefs->progress.tips[1]);
    EXPECT_EQ(stored("aciertosAYER"), (IntArray{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(storedText("yesterday"), u"20220401");
    EXPECT_FALSE(prefs->ayerDB);
    EXPECT_EQ(storedText("newDayDate"), u"20240229");
    play({2}, 5, false);

    start(kLeapDay);
    EXPECT_EQ(*prefs->progress.found, (IntArray{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(prefs->progress.todayScore, 5);
}

// Quitting before the load ------------------------------------------------------------------

// A run whose day never loaded (offline, a slow server) quits: the store still holds its
// construction defaults, and the save writes none of them.
TEST_F(ProgressTest, QuitBeforeTheLoadWritesNothing)
{
    start(kD);
    play({0, 2}, 47, true);
    s.log.clear();
    reopenFile();
    driver.load("Game");  // the day has not loaded: no LoadPrefs
    prefs->SavePrefs();
    prefs->SaveNewWords();
    driver.engine().quit();
    EXPECT_EQ(s.log.countContaining("HI-SCORE!!!"), 0);

    reopenFile();
    EXPECT_TRUE(file->loadBool("sound", false));
    EXPECT_TRUE(file->loadBool("haptik", false));
    EXPECT_TRUE(file->loadBool("dark", false));
    EXPECT_EQ(file->loadInt("todayScore", -1), 47);
    EXPECT_EQ(file->loadInt("totalScore", -1), 47);
    EXPECT_FALSE(file->loadBool("tip02", true));
    EXPECT_EQ(stored("aciertos"), (IntArray{1, 0, 1, 0}));
}

TEST_F(ProgressTest, SavePrefsSkipsZeroScoresAndWritesTheRest)
{
    start(kD);
    file->saveInt("todayScore", 7);
    file->saveInt("totalScore", 9);
    prefs->progress.todayScore = 0;
    prefs->progress.totalScore = 0;
    prefs->SoundActive = false;
    prefs->HaptikActive = false;
    prefs->DarkActive = false;
    (*prefs->progress.found)[1] = 1;
    s.log.clear();
    prefs->SavePrefs();
    EXPECT_EQ(file->loadInt("todayScore", -1), 7);
    EXPECT_EQ(file->loadInt("totalScore", -1), 9);
    EXPECT_TRUE(s.log.has("HI-SCORE!!! 0"));
    EXPECT_FALSE(file->loadBool("sound", true));
    EXPECT_FALSE(file->loadBool("haptik", true));
    EXPECT_FALSE(file->loadBool("dark", true));
    EXPECT_EQ(stored("aciertos"), (IntArray{0, 1, 0, 0}));

    prefs->progress.todayScore = 5;
    prefs->progress.totalScore = 105;
    s.log.clear();
    prefs->SavePrefs();
    EXPECT_EQ(file->loadInt("todayScore", -1), 5);
    EXPECT_EQ(file->loadInt("totalScore", -1), 105);
    EXPECT_EQ(s.log.count("HI-SCORE!!! 105"), 1);
}

TEST_F(ProgressTest, EmptyFlagsAreNeverWritten)
{
    const char* const kNoFlags =
        "Found-flags: none in memory (an empty array), nothing saved: \"aciertos\" keeps its stored value";
    start(kD);
    play({3}, 4, false);
    prefs->progress.found->clear();
    s.log.clear();
    prefs->SaveWords();
    EXPECT_TRUE(s.log.has(kNoFlags));
    EXPECT_EQ(s.log.errors(), 1);
    EXPECT_EQ(stored("aciertos"), (IntArray{0, 0, 0, 1}));
    prefs->SaveNewWords();
    EXPECT_EQ(s.log.count(kNoFlags), 2);
    EXPECT_EQ(stored("aciertos"), (IntArray{0, 0, 0, 1}));
}

TEST_F(ProgressTest, FlagSetThroughTheSharedArrayIsWhatGetsSaved)
{
    start(kD);
    std::shared_ptr<std::vector<int32_t>> acertadas = prefs->progress.found;  // taken after the load
    (*acertadas)[2] = 1;
    prefs->SaveNewWords();
    EXPECT_EQ(stored("aciertos"), (IntArray{0, 0, 1, 0}));
    EXPECT_EQ(acertadas, prefs->progress.found) << "the load fills the array in place";
}

TEST_F(ProgressTest, SwitchesTakeEffectAndAreStored)
{
    start(kD);
    prefs->setSound(false);
    EXPECT_EQ(s.audio.volume, 0.0f);
    EXPECT_FALSE(file->loadBool("sound", true));
    prefs->setSound(true);
    EXPECT_EQ(s.audio.volume, 1.0f);
    EXPECT_TRUE(file->loadBool("sound", false));

    s.haptics.played.clear();
    prefs->setHaptik(false);
    EXPECT_FALSE(s.haptics.enabled);
    EXPECT_TRUE(s.haptics.played.empty());
    EXPECT_FALSE(file->loadBool("haptik", true));
    prefs->setHaptik(true);
    EXPECT_TRUE(s.haptics.enabled);
    EXPECT_EQ(s.haptics.played, std::vector<std::string>{"warning"});
    EXPECT_TRUE(file->loadBool("haptik", false));

    prefs->setDark(false);  // no game controller wired here: only the setting
    EXPECT_FALSE(prefs->DarkActive);
    EXPECT_FALSE(file->loadBool("dark", true));
    prefs->setDarkInit(true);
    EXPECT_TRUE(prefs->DarkActive);
    EXPECT_FALSE(file->loadBool("dark", true)) << "setDarkInit stores nothing";
}

TEST_F(ProgressTest, QuitSavesSettingsScoresAndFlags)
{
    start(kD);
    prefs->progress.todayScore = 8;
    prefs->progress.totalScore = 8;
    prefs->HaptikActive = false;  // as the controller's start sets it on a device without vibration
    (*prefs->progress.found)[0] = 1;
    driver.engine().quit();
    reopenFile();
    EXPECT_EQ(file->loadInt("todayScore", 0), 8);
    EXPECT_EQ(file->loadInt("totalScore", 0), 8);
    EXPECT_FALSE(file->loadBool("haptik", true));
    EXPECT_EQ(stored("aciertos"), (IntArray{1, 0, 0, 0}));
}

TEST_F(ProgressTest, QuitBeforeTheProgressIsLoadedLeavesTheStoredValues)
{
    // The page hidden, or the window closed, while the day is still loading.
    file->saveBool("sound", true);
    file->saveBool("dark", true);
    file->saveInt("todayScore", 12);
    driver.load("Game");
    driver.engine().quit();
    reopenFile();
    EXPECT_TRUE(file->loadBool("sound", false));
    EXPECT_TRUE(file->loadBool("dark", false));
    EXPECT_EQ(file->loadInt("todayScore", 0), 12);
}

TEST_F(ProgressTest, CountWordsCountsThePiecesAfterTheMainWord)
{
    struct Case {
        std::u16string diccio;
        int32_t totalWords;
    };
    const std::vector<Case> cases = {
        {u"ALMA, MALA ,LAMA", 4}, {u"", 2}, {u"   ", 2}, {u"ALMA,MALA,", 4}, {u",,", 4}, {u"ÑAME,AÑO", 3},
    };
    start(kD);
    for (const auto& c : cases) {
        dayLoader->diccioDB = c.diccio;
        prefs->CountWords();
        EXPECT_EQ(prefs->totalWords, c.totalWords) << toUtf8(c.diccio);
    }
}

// The day's list changed length during the same date: the flags grow to fit it, and are
// never cut (a shorter list keeps the flags beyond it, and saves them).
TEST_F(ProgressTest, StoredFlagsOfAnotherLengthAreFittedToTodaysList)
{
    struct Case {
        const char* name;
        IntArray storedFlags;
        IntArray loaded;  // for today's 4 words
    };
    const std::vector<Case> cases = {
        {"shorter", {1, 0, 1}, {1, 0, 1, 0}},
        {"longer", {0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}},
        {"empty", {}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(kD);
        file->saveIntArray("aciertos", c.storedFlags);
        start(kD);
        EXPECT_EQ(*prefs->progress.found, c.loaded);
        EXPECT_EQ(s.log.countContaining("Found-flags: "), 1);
        EXPECT_EQ(s.log.errors(), 1);
        prefs->SavePrefs();
        EXPECT_EQ(stored("aciertos"), c.loaded);
    }
}

// Flags far beyond any day's list (a save file written by another hand): kept up to the
// most words a day holds, so that a find does not rewrite megabytes.
TEST_F(ProgressTest, StoredFlagsFarBeyondAnyListAreCutToTheLargestDay)
{
    start(kD);
    IntArray huge(200000, 0);
    huge[1] = 1;
    huge[150000] = 1;
    file->saveIntArray("aciertos", huge);
    start(kD);
    ASSERT_EQ(prefs->progress.found->size(), DayLimits::words);
    EXPECT_EQ((*prefs->progress.found)[1], 1);
    EXPECT_EQ(s.log.countContaining("Found-flags: 200000 stored for 4 words of today's list; cut to 1000"), 1);
    prefs->SavePrefs();
    EXPECT_EQ(stored("aciertos").size(), DayLimits::words);
}

// A day loaded with fewer words than its flags (a broken record of the same date) plays
// and quits without cutting the flags: they are another list's, kept aside and not shown,
// and the next good start has every find back.
TEST_F(ProgressTest, FlagsLoadedForADayAreNeverSavedShorter)
{
    start(kD1);
    play({1, 5}, 10, false);
    start({kD1.today, kD1.yesterday, u""});  // two words
    EXPECT_EQ(prefs->totalWords, 2);
    EXPECT_EQ(*prefs->progress.found, (IntArray{0, 0}));
    prefs->SaveNewWords();
    driver.engine().quit();
    EXPECT_EQ(stored("aciertosOtraLista"), (IntArray{0, 1, 0, 0, 0, 1}));
    start(kD1);
    EXPECT_EQ(*prefs->progress.found, (IntArray{0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(prefs->progress.todayScore, 10);
}

// A start after the app died half-way through a rollover finds the day as it was
// before it, and rolls over in full.
TEST_F(ProgressTest, KilledDuringTheRolloverLeavesTheDayAsItWas)
{
    start(kD);
    play({1, 3}, 9, true);
    file.reset();
    const fs::path path = folder / SqliteSaveFile::kFileName;

    // The rollover to D+1 writes 10 values; die before each one in turn.
    for (int writesBeforeDeath = 0; writesBeforeDeath < 10; ++writesBeforeDeath) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SqliteSaveFile real(folder.str(), nullptr);
            DyingSaveFile dying(real, writesBeforeDeath);
            s.services.save = &dying;
            driver.load("Game");
            dayLoader->todayNumber = dayLoader->todayDateNumber = kD1.today;
            dayLoader->dayDocument = cycleOf(kD1.today);
            dayLoader->yesterdayDocument = cycleOf(kD.today);
            dayLoader->yesterdayNumber = kD1.yesterday;
            dayLoader->diccioDB = kD1.diccio;
            prefs->LoadPrefs();
            _exit(3);  // the rollover wrote fewer values than expected
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "died at write " << writesBeforeDeath;

        SqliteSaveFile after(folder.str(), nullptr);
        EXPECT_EQ(after.loadString("newDay"), u"20240315") << writesBeforeDeath;
        EXPECT_EQ(after.loadIntArray("aciertos"), (IntArray{0, 1, 0, 1})) << writesBeforeDeath;
        EXPECT_EQ(after.loadIntArray("aciertosAYER"), IntArray(4, 0)) << writesBeforeDeath;
        EXPECT_EQ(after.loadInt("todayScore"), 9) << writesBeforeDeath;
        EXPECT_FALSE(after.loadBool("tip02", true)) << writesBeforeDeath;
    }
    ASSERT_TRUE(fs::exists(path));

    start(kD1);
    EXPECT_TRUE(prefs->ayerDB);
    EXPECT_EQ(prefs->lastDayWords, (IntArray{0, 1, 0, 1}));
    EXPECT_EQ(*prefs->progress.found, IntArray(6, 0));
}

// Bad save files ----------------------------------------------------------------------------

TEST_F(ProgressTest, ValuesOfTheWrongTypeStartWithoutLosingTheRest)
{
    start(kD);
    play({0, 1}, 20, true);
    file->saveString("sound", u"yes");   // a bool asked for
    file->saveBool("aciertos", true);    // an array asked for
    file->saveIntArray("totalScore", {3});

    start(kD);
    EXPECT_EQ(s.log.errors(), 4) << "sound, totalScore, aciertos (twice: no flags, then fitted)";
    EXPECT_TRUE(prefs->SoundActive) << "the first-run value stands in";
    EXPECT_EQ(prefs->progress.totalScore, 0);
    EXPECT_EQ(*prefs->progress.found, IntArray(4, 0)) << "fitted to today's list";
    // What could be read is intact.
    EXPECT_EQ(prefs->progress.todayScore, 20);
    EXPECT_FALSE(prefs->progress.tips[1]);
    EXPECT_EQ(prefs->today, u"20240315");
    EXPECT_TRUE(prefs->HaptikActive);
}

TEST_F(ProgressTest, UnreadableFilesAtStartAreKeptAsideAndPlayStarts)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const fs::path& p) {
             std::ofstream out(p, std::ios::binary | std::ios::trunc);
             std::mt19937 rng(99);
             for (int i = 0; i < 6000; ++i) out.put(static_cast<char>(rng() & 0xff));
         }},
        {"truncated", [](const fs::path& p) { fs::resize_file(p, 1000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file.reset();
        fs::remove_all(folder.path());
        start(kD);
        play({2}, 6, false);
        file.reset();
        const fs::path path = folder / SqliteSaveFile::kFileName;
        c.spoil(path);

        start(kD1);
        EXPECT_EQ(s.log.countContaining("moved aside to " + path.string() + ".corrupt-"), 1);
        EXPECT_FALSE(file->database().movedAside().empty());
        EXPECT_TRUE(fs::exists(file->database().movedAside()));
        // A fresh first start.
        EXPECT_EQ(prefs->today, kD1.today);
        EXPECT_EQ(*prefs->progress.found, IntArray(6, 0));
        EXPECT_EQ(storedText("newDay"), kD1.today);
        play({4}, 5, false);
        start(kD1);
        EXPECT_EQ(s.log.errors(), 0);
        EXPECT_EQ(*prefs->progress.found, (IntArray{0, 0, 0, 0, 1, 0}));
    }
}

TEST_F(ProgressTest, WithoutALoadingComponentNothingIsLoaded)
{
    driver.load("Game");
    prefs->loadedDay = nullptr;
    s.log.clear();
    prefs->LoadPrefs();
    EXPECT_EQ(s.log.errors(), 1);
    EXPECT_FALSE(file->exists("newDay"));
}

// The database may change between runs on one date (a --db of another content, the page
// with and without ?db=): today's flags belong to the list they were found on. Another
// list's flags are never shown as found, and they come back with their list.
TEST_F(ProgressTest, TodaysFlagsBelongToTheListTheyWereFoundOn)
{
    const Day other{kD.today, kD.yesterday, u"CASA,SACA,ASCO"};
    start(kD);
    play({1}, 4, false);
    start(other);
    EXPECT_EQ(*prefs->progress.found, (IntArray{0, 0, 0, 0})) << "MALA's flag is not a flag of this list";
    EXPECT_EQ(stored("aciertos"), (IntArray{0, 0, 0, 0}));
    play({2}, 4, false);
    start(kD);
    EXPECT_EQ(*prefs->progress.found, (IntArray{0, 1, 0, 0})) << "back on its list, the find is back";
    start(other);
    EXPECT_EQ(*prefs->progress.found, (IntArray{0, 0, 1, 0}));
    start(other);
    EXPECT_EQ(*prefs->progress.found, (IntArray{0, 0, 1, 0})) << "the same list twice changes nothing";
}
