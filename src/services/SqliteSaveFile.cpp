/*
 * Stores game values by key and one row per day through a SqliteDatabase, and tells the owner when
 * saving stops working. Each write ends in afterWrite(), which looks at the database's
 * writesFailing() and calls onSavingFails on the change from working to failing. Inside
 * transaction() that check is held back until the outermost call ends. Loads return defaults for
 * unusable values, while unusable day rows are logged and left out.
 */
#include "services/SqliteSaveFile.h"

#include <limits>
#include <optional>

#include "platform/Log.h"

namespace hexaletra {

namespace {

// The column list must name the same columns in the same order as the definition. Changing either
// makes existing files fail the layout check in SqliteDatabase, which moves them aside.
const SqliteDatabase::Table kDays{
    "days",
    {"date", "found", "total", "points", "rank", "main"},
    "date TEXT PRIMARY KEY NOT NULL, found INTEGER NOT NULL, total INTEGER NOT NULL, points INTEGER NOT NULL, "
    "rank INTEGER NOT NULL, main INTEGER NOT NULL"};

// Checks the range in 64 bits before narrowing. The bounds passed in must themselves fit 32 bits.
std::optional<std::int32_t> integer(const SqliteDatabase::Cell& cell, std::int64_t low, std::int64_t high)
{
    const auto* v = std::get_if<std::int64_t>(&cell);
    if (!v || *v < low || *v > high) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

bool isDateKey(const std::string& text)
{
    if (text.size() != 8) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A row as written by saveDayResult, or nothing when another hand wrote it.
std::optional<DayResult> dayOf(const SqliteDatabase::Row& row)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (row.size() != 6) return std::nullopt;
    const auto* date = std::get_if<std::string>(&row[0]);
    const auto found = integer(row[1], 0, kMax);
    const auto total = integer(row[2], 0, kMax);
    const auto points = integer(row[3], 0, kMax);
    const auto rank = integer(row[4], 0, 10);
    const auto main = integer(row[5], 0, 1);
    // Beyond the single ranges, a day cannot have more found than total: 12 of 10 is refused.
    if (!date || !isDateKey(*date) || !found || !total || !points || !rank || !main || *found > *total)
        return std::nullopt;
    return DayResult{*date, *found, *total, *points, *rank, *main == 1};
}

}  // namespace

SqliteSaveFile::SqliteSaveFile(const std::string& dataFolder, Log* log)
    : db_(dataFolder, kFileName, log, {kDays}), log_(log)
{
}

void SqliteSaveFile::saveDayResult(const DayResult& day)
{
    // date is the primary key, so saving a day again replaces its earlier row.
    db_.execute("INSERT OR REPLACE INTO days(date, found, total, points, rank, main) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                {day.date, std::int64_t{day.found}, std::int64_t{day.total}, std::int64_t{day.points},
                 std::int64_t{day.rank}, std::int64_t{day.mainWordFound ? 1 : 0}});
    afterWrite();
}

std::vector<DayResult> SqliteSaveFile::loadDayResults()
{
    std::vector<DayResult> days;
    for (const SqliteDatabase::Row& row :
         db_.query("SELECT date, found, total, points, rank, main FROM days ORDER BY date")) {
        if (std::optional<DayResult> day = dayOf(row)) {
            days.push_back(*std::move(day));
        } else if (log_) {
            // The row may be the very one that has no usable date, so the log text must not rely
            // on it.
            const auto* date = row.empty() ? nullptr : std::get_if<std::string>(&row[0]);
            log_->error(db_.path() + ": a row of the day history (" + (date ? *date : std::string("no date")) +
                        ") is not a day of ours; left out");
        }
    }
    return days;
}

bool SqliteSaveFile::exists(const std::string& key) { return db_.exists(key); }

void SqliteSaveFile::deleteKey(const std::string& key)
{
    db_.remove(key);
    afterWrite();
}

void SqliteSaveFile::saveBool(const std::string& key, bool value)
{
    db_.putBool(key, value);
    afterWrite();
}

void SqliteSaveFile::saveInt(const std::string& key, std::int32_t value)
{
    db_.putInt(key, value);
    afterWrite();
}

void SqliteSaveFile::saveString(const std::string& key, const std::u16string& value)
{
    db_.putText(key, value);
    afterWrite();
}

void SqliteSaveFile::saveIntArray(const std::string& key, const IntArray& value)
{
    db_.putIntArray(key, value);
    afterWrite();
}

void SqliteSaveFile::transaction(const std::function<void()>& writes)
{
    // Counted here as well as in the database, so that saves made by writes() reach afterWrite()
    // with depth_ above 0 and stay quiet.
    ++depth_;
    db_.transaction(writes);
    --depth_;
    afterWrite();
}

void SqliteSaveFile::afterWrite()
{
    if (depth_ > 0) return;  // the transaction as a whole decides
    if (!db_.writesFailing()) {
        // A working save arms the notice again: fail, fail, work, fail calls onSavingFails twice.
        told_ = false;
    } else if (!told_) {
        // Set before the call, so a failing save made from within the callback does not call it
        // again.
        told_ = true;
        if (onSavingFails) onSavingFails();
    }
}

bool SqliteSaveFile::loadBool(const std::string& key, bool defaultValue) { return db_.getBool(key, defaultValue); }
std::int32_t SqliteSaveFile::loadInt(const std::string& key, std::int32_t defaultValue)
{
    return db_.getInt(key, defaultValue);
}
std::u16string SqliteSaveFile::loadString(const std::string& key, const std::u16string& defaultValue)
{
    return db_.getText(key, defaultValue);
}
IntArray SqliteSaveFile::loadIntArray(const std::string& key, const IntArray& defaultValue)
{
    return db_.getIntArray(key, defaultValue);
}

}  // namespace hexaletra
