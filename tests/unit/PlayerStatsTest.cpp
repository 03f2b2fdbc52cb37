// The player's days: what the history of days comes to (streaks, days played, best rank,
// main words, the last 30 days), and the history in the real save file (across reopening,
// in a file from before it existed, with rows written by another hand).

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "progress/PlayerStats.h"
#include "services/SqliteSaveFile.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

using namespace hexaletra;

namespace {

// A row with found words out of 40 listed. Passing 0 for found gives a row without a word, which
// counts as a missed day.
DayResult played(const std::string& date, int32_t found = 3, int32_t rank = 1, bool main = false)
{
    return DayResult{date, found, 40, found * 5, rank, main};
}

}  // namespace

// The current streak is the run that ends today, or yesterday while today has no word yet; the
// best streak is the longest run up to today; days played are the rows with a word. With 5, 6, 7,
// 9 and 10 December and today the 10th, that is 2, 3 and 5.
TEST(PlayerStatsSummary, StreaksCountConsecutiveDaysWithAWord)
{
    struct Case {
        const char* what;
        std::vector<DayResult> days;
        std::string today;
        int32_t current, best, played;
    };
    const Case cases[] = {
        {"no history", {}, "20241210", 0, 0, 0},
        {"today only", {played("20241210")}, "20241210", 1, 1, 1},
        {"three days up to today", {played("20241208"), played("20241209"), played("20241210")}, "20241210", 3, 3, 3},
        {"today without a word yet keeps yesterday's streak",
         {played("20241208"), played("20241209")}, "20241210", 2, 2, 2},
        {"a missed day ends the streak",
         {played("20241205"), played("20241206"), played("20241207"), played("20241209"), played("20241210")},
         "20241210", 2, 3, 5},
        {"two missed days before today: no streak", {played("20241207"), played("20241208")}, "20241210", 0, 2, 2},
        {"a row without a word breaks the run like a missed day",
         {played("20241208"), played("20241209", 0), played("20241210")}, "20241210", 1, 1, 2},
        {"across the end of a month and of a year",
         {played("20241230"), played("20241231"), played("20250101"), played("20250102")}, "20250102", 4, 4, 4},
        {"across 28 February of a leap year", {played("20240228"), played("20240229"), played("20240301")},
         "20240301", 3, 3, 3},
        {"a row dated after today (the clock went back) is left out",
         {played("20241209"), played("20241212")}, "20241210", 1, 1, 1},
        {"a long run of rows after today makes no best streak",
         {played("20241210"), played("20241211"), played("20241212"), played("20241213"), played("20250101")},
         "20241210", 1, 1, 1},
        {"rows whose date is no date are left out", {played("20241310"), played("2024121"), played("20241210")},
         "20241210", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Statistics s = PlayerStats::summarize(c.days, c.today);
        EXPECT_EQ(s.currentStreak, c.current);
        EXPECT_EQ(s.bestStreak, c.best);
        EXPECT_EQ(s.daysPlayed, c.played);
        // The expected count is worked out from the rows themselves. Keys of eight digits sort as
        // text in date order, so a plain comparison finds the later ones; the month check keeps
        // out 20241310, which would compare as later than 20241210 but is no date.
        const auto later = std::count_if(c.days.begin(), c.days.end(), [&](const DayResult& d) {
            return d.date.size() == 8 && d.date > c.today && d.date.substr(4, 2) <= "12";
        });
        // Rows after today are left out of the streaks but still reported here: the long run gives
        // 4.
        EXPECT_EQ(s.futureRows, later);
    }
}

TEST(PlayerStatsSummary, BestRankAndMainWordsComeFromPlayedDays)
{
    // Main words are in the rows of 1 and 4 December. 5 December has the highest rank but no word,
    // so the best is the 7 of 3 December.
    const std::vector<DayResult> days = {played("20241201", 9, 3, true), played("20241203", 30, 7, false),
                                         played("20241204", 2, 0, true), DayResult{"20241205", 0, 9, 0, 9, false}};
    const Statistics s = PlayerStats::summarize(days, "20241205");
    EXPECT_EQ(s.bestRank, 7) << "a day without a word (rank 9 of a short list) reaches no rank";
    EXPECT_EQ(s.mainWords, 2);
    // No played day gives -1, because 0 is a rank that a row can hold, as on 4 December.
    EXPECT_EQ(PlayerStats::summarize({}, "20241205").bestRank, -1);
}

// The window counts today: 2 to 30 November are 29 days and 1 December the thirtieth, so the row
// of 1 November falls out. Days without a row still take their place, which makes the index a
// distance in days from the first.
TEST(PlayerStatsSummary, TheLastThirtyDaysEndTodayWithTheirRows)
{
    const std::vector<DayResult> days = {played("20241101"), played("20241102", 7), played("20241130", 12),
                                         played("20241201", 20)};
    const Statistics s = PlayerStats::summarize(days, "20241201");
    ASSERT_EQ(s.recent.size(), 30u);
    EXPECT_EQ(s.recent.front().date, "20241102");
    EXPECT_EQ(s.recent.back().date, "20241201");
    ASSERT_TRUE(s.recent.front().result.has_value());
    EXPECT_EQ(s.recent.front().result->found, 7);
    EXPECT_FALSE(s.recent[1].result.has_value()) << "3 November has no row";
    ASSERT_TRUE(s.recent[28].result.has_value());
    EXPECT_EQ(s.recent[28].result->found, 12);
    EXPECT_EQ(s.recent.back().result->found, 20);
}

// 2024 has a 29 February and 2023 has not. A key with dashes in it gives an empty text instead of
// a date.
TEST(PlayerStatsSummary, DateKeysShiftAcrossMonthsAndYears)
{
    EXPECT_EQ(PlayerStats::shiftKey("20241231", 1), "20250101");
    EXPECT_EQ(PlayerStats::shiftKey("20240301", -1), "20240229");
    EXPECT_EQ(PlayerStats::shiftKey("20230301", -1), "20230228");
    EXPECT_EQ(PlayerStats::shiftKey("2024-03-01", -1), "");
}

// The history in the real save file ----------------------------------------------------

struct DayHistoryFile : ::testing::Test {
    test::CapturingLog log;
    test::TempFolder folder;
    std::string path() const { return (std::filesystem::path(folder.str()) / SqliteSaveFile::kFileName).string(); }
    // SQL run on the file as another program (or an older version of the game) would.
    void sql(const std::string& statements)
    {
        sqlite3* db = nullptr;
        // A fatal assertion leaves only this helper, not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

TEST_F(DayHistoryFile, RowsSurviveReopeningAndASaveReplacesItsDate)
{
    {
        // The inner block closes the save before the file is opened again, so the rows below must
        // come from the disk.
        SqliteSaveFile save(folder.str(), &log);
        save.saveDayResult({"20241210", 3, 40, 15, 1, false});
        save.saveDayResult({"20241209", 40, 40, 250, 10, true});
        save.saveDayResult({"20241210", 4, 40, 21, 1, true});
    }
    SqliteSaveFile again(folder.str(), &log);
    // 10 December was saved twice and only the later row is left, 4 found instead of 3. The rows
    // come in date order, although the 10th was saved first.
    const std::vector<DayResult> expected = {{"20241209", 40, 40, 250, 10, true}, {"20241210", 4, 40, 21, 1, true}};
    EXPECT_EQ(again.loadDayResults(), expected);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(DayHistoryFile, AFileFromBeforeTheHistoryKeepsItsValuesAndStartsWithNoDays)
{
    // The file as the game wrote it before the history existed: the one table of values.
    sql("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
        "INSERT INTO entries VALUES('totalScore', 'int', 321);"
        "INSERT INTO entries VALUES('newDay', 'text', '20241209');");
    SqliteSaveFile save(folder.str(), &log);
    EXPECT_EQ(save.database().movedAside(), "") << "an older file is ours, not another program's";
    EXPECT_EQ(save.loadInt("totalScore", 0), 321);
    EXPECT_EQ(save.loadString("newDay", u""), u"20241209");
    EXPECT_TRUE(save.loadDayResults().empty());
    save.saveDayResult({"20241210", 1, 40, 5, 0, false});
    EXPECT_EQ(save.loadDayResults().size(), 1u);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(DayHistoryFile, RowsWrittenByAnotherHandAreLeftOutWithALine)
{
    {
        // This save makes the days table that the statements below insert into, and one good row
        // to be kept.
        SqliteSaveFile save(folder.str(), &log);
        save.saveDayResult({"20241210", 3, 40, 15, 1, false});
    }
    // Each row breaks a rule of its own: text for a number, 5 found of 4, rank 11, a date with
    // dashes, and a negative amount together with a flag of 2.
    sql("INSERT INTO days VALUES('20241201', 'many', 40, 10, 1, 0);"
        "INSERT INTO days VALUES('20241202', 5, 4, 10, 1, 0);"   // more found than listed
        "INSERT INTO days VALUES('20241203', 5, 40, 10, 11, 0);"  // no such rank
        "INSERT INTO days VALUES('2024-12-04', 5, 40, 10, 1, 0);"
        "INSERT INTO days VALUES('20241205', 5, 40, -3, 1, 2);");
    SqliteSaveFile save(folder.str(), &log);
    const std::vector<DayResult> expected = {{"20241210", 3, 40, 15, 1, false}};
    EXPECT_EQ(save.loadDayResults(), expected);
    EXPECT_EQ(log.errors(), 5);
    EXPECT_EQ(log.countContaining("is not a day of ours; left out"), 5);
}

TEST_F(DayHistoryFile, ADamagedFileGivesItsDaysToTheFreshOne)
{
    {
        SqliteSaveFile save(folder.str(), &log);
        save.saveDayResult({"20241210", 3, 40, 15, 1, false});
        save.saveInt("totalScore", 15);
    }
    // A table the game never makes: the file is moved aside and what it holds is copied.
    sql("CREATE TABLE strangers(x);");
    // Opening is what notices the strange table, moves the file and copies; the reads below are
    // from the fresh one.
    SqliteSaveFile save(folder.str(), &log);
    EXPECT_NE(save.database().movedAside(), "");
    EXPECT_EQ(save.loadInt("totalScore", 0), 15);
    const std::vector<DayResult> expected = {{"20241210", 3, 40, 15, 1, false}};
    EXPECT_EQ(save.loadDayResults(), expected);
}
