/*
 * Keeps typed values by key, plus rows in extra tables, in one SQLite file, and falls back to an
 * in-memory database when the file cannot be used. The constructor settles which it will be:
 * open() judges the file before changing it, an unreadable one is moved aside and its rows copied
 * over, an unavailable one stays where it is. From then on the typed getters go through read() and
 * get(), the typed setters through put(). Write outcomes pass through wrote(), which books them to
 * the running transaction or to the last single write, where writesFailing() finds them.
 */
#include "services/SqliteDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/Log.h"
#include "platform/Text.h"
#include "services/SqliteStatements.h"

namespace hexaletra {

using sqlite::bindCell;
using sqlite::bindText;
using sqlite::columnText;
using sqlite::isUnreadable;
using sqlite::readCell;
using sqlite::StatementUse;

namespace {

// The value column has no declared type, so SQLite applies no conversion and hands back the
// storage class that was bound: the text "12" stays text.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kGet = "SELECT type, value FROM entries WHERE key = ?1";
// An upsert: excluded is the row that failed to insert, so type and value change together in one
// statement and a tag never stands beside the old value.
constexpr const char* kPut =
    "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kRemove = "DELETE FROM entries WHERE key = ?1";
// How long SQLite keeps retrying a lock held by another connection before a call fails as busy.
constexpr int kBusyTimeoutMs = 2000;

// The type tags written beside each value.
constexpr const char* kBool = "bool";
constexpr const char* kInt = "int";
constexpr const char* kText = "text";
constexpr const char* kIntArray = "int[]";

// Arrays of integers are stored as 4 little-endian bytes per entry.
SqliteDatabase::Blob encodeInts(const std::vector<std::int32_t>& values)
{
    SqliteDatabase::Blob bytes;
    bytes.reserve(values.size() * 4);
    for (std::int32_t v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    return bytes;
}

// The reverse of encodeInts. A remainder of 1 to 3 bytes would be dropped by the division, so
// getIntArray refuses such blobs before calling this.
std::vector<std::int32_t> decodeInts(const SqliteDatabase::Blob& bytes)
{
    std::vector<std::int32_t> values(bytes.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t u = 0;
        // Each byte is widened to 32 unsigned bits first; shifting a promoted int by 24 could run
        // into the sign bit.
        for (std::size_t b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(bytes[i * 4 + b]) << (8 * b);
        values[i] = static_cast<std::int32_t>(u);
    }
    return values;
}

// Local time as yyyyMMdd-HHmmss, for the name of a file moved aside.
std::string timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& folder, const std::string& fileName, Log* log,
                               std::vector<Table> tables)
    : path_((std::filesystem::path(folder) / fileName).string()), log_(log), tables_(std::move(tables))
{
    // With an error_code the call does not throw, and a folder that already exists leaves ec
    // clear.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        logError("cannot create the data folder " + folder + " (" + ec.message() +
                 "); this run's values are kept in memory only");
        openInMemory();
        return;
    }
    const Verdict verdict = open();
    if (verdict == Verdict::Unreadable) {
        moveAsideAndRecover();
    } else if (verdict == Verdict::Unavailable) {
        // The message is read from db_, so it has to be logged before the connection is closed.
        logError("cannot open " + path_ + " (" + sqliteError() + "); this run's values are kept in memory only");
        // openInMemory() overwrites db_, and the handle of the failed attempt would leak without
        // this.
        closeConnection();
        openInMemory();
    }
}

SqliteDatabase::~SqliteDatabase() { closeConnection(); }

void SqliteDatabase::logError(const std::string& line) const
{
    if (log_) log_->error(line);
}

std::string SqliteDatabase::sqliteError() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

// Works from any half-opened state, since finalizing a null statement does nothing. The pointers
// are cleared because get, put and remove take a null statement to mean there is no connection,
// and because open() or openInMemory() may fill them again.
void SqliteDatabase::closeConnection()
{
    for (sqlite3_stmt** stmt : {&get_, &put_, &remove_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteDatabase::Verdict SqliteDatabase::open()
{
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Verdict::Unavailable;
    // From here on the codes given to isUnreadable can be SQLite's detailed ones, not just the
    // primary ones.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Only reads until the file is known to be ours, so that a file moved aside keeps
    // every byte it had. The first read tells a non-database apart; a truncated or
    // damaged file can still pass the header, so every page is checked.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return isUnreadable(rc) ? Verdict::Unreadable : Verdict::Unavailable;
    std::string outcome;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) outcome += columnText(check, 0);
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return isUnreadable(rc) ? Verdict::Unreadable : Verdict::Unavailable;
    // A sound file yields the single row "ok"; otherwise there is a row per problem. As the rows
    // are joined, only a lone "ok" passes.
    if (outcome != "ok") {
        logError(path_ + " failed its integrity check: " + outcome);
        return Verdict::Unreadable;
    }
    const Verdict schema = checkSchema();
    if (schema != Verdict::Ok) return schema;

    // The WAL mode is remembered in the file, but synchronous belongs to the connection and has to
    // be set at each opening.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return isUnreadable(rc) ? Verdict::Unreadable : Verdict::Unavailable;
    // The statements come last because SQLite cannot prepare one against a table that does not
    // exist yet.
    return createTables() && prepareStatements() ? Verdict::Ok : Verdict::Unavailable;
}

// Adds the tables a new or older file lacks and leaves existing ones as they are; checkSchema()
// has already compared their columns. SQL cannot bind names as parameters, so name and definition
// go into the text and must be valid SQL as given.
bool SqliteDatabase::createTables()
{
    for (const Table& table : tables_) {
        const std::string sql = "CREATE TABLE IF NOT EXISTS " + table.name + "(" + table.definition + ")";
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

namespace {

// Gives the column names in declared order. The order matters, because checkSchema() compares the
// whole list with the expected one.
std::vector<std::string> columnsOf(sqlite3* db, const std::string& table)
{
    std::vector<std::string> columns;
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT name FROM pragma_table_info('" + table + "')";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) columns.push_back(columnText(stmt, 0));
    sqlite3_finalize(stmt);
    return columns;
}

}  // namespace

// Ours: nothing yet, or the table of keyed values with its three columns and any of our
// tables of rows with their columns.
SqliteDatabase::Verdict SqliteDatabase::checkSchema()
{
    sqlite3_stmt* stmt = nullptr;
    // Names beginning with sqlite_ are SQLite's own, such as the automatic index behind the text
    // primary key of entries; counting them would make our own file look foreign.
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return isUnreadable(rc) ? Verdict::Unreadable : Verdict::Unavailable;
    std::vector<std::string> objects;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) objects.push_back(columnText(stmt, 0) + " " + columnText(stmt, 1));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return isUnreadable(rc) ? Verdict::Unreadable : Verdict::Unavailable;

    if (objects.empty()) return Verdict::Ok;  // a new file: the tables are made after the checks
    bool hasEntries = false;
    // Each object reads as its kind and name, like "table entries". An index, view or trigger
    // therefore matches nothing here and makes the file count as foreign, so adding one to the
    // schema means teaching this loop about it.
    for (const std::string& object : objects) {
        if (object == "table entries") {
            hasEntries = true;
            if (columnsOf(db_, "entries") != std::vector<std::string>{"key", "type", "value"}) {
                logError(path_ + " holds a table of another layout");
                return Verdict::Unreadable;
            }
            continue;
        }
        const Table* ours = nullptr;
        for (const Table& table : tables_)
            if (object == "table " + table.name) ours = &table;
        if (!ours) {
            logError(path_ + " holds tables of another program");
            return Verdict::Unreadable;
        }
        // Only tables that are present are compared. One that is missing is no error, as
        // createTables() adds it later.
        if (columnsOf(db_, ours->name) != ours->columns) {
            logError(path_ + " holds a table " + ours->name + " of another layout");
            return Verdict::Unreadable;
        }
    }
    // Reached when the file has some of our row tables but not entries, which open() would have
    // created before them.
    if (!hasEntries) {
        logError(path_ + " holds tables of another program");
        return Verdict::Unreadable;
    }
    return Verdict::Ok;
}

// Stops at the first failure and leaves the remaining pointers null; those already prepared are
// released by closeConnection().
bool SqliteDatabase::prepareStatements()
{
    return sqlite3_prepare_v2(db_, kGet, -1, &get_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kPut, -1, &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kRemove, -1, &remove_, nullptr) == SQLITE_OK;
}

// Expects path_ to have been judged unreadable. On return the object has either a fresh file or an
// in-memory database, filled with what could be rescued.
void SqliteDatabase::moveAsideAndRecover()
{
    // The connection must be gone before the rename, or it would go on holding the file under its
    // new name.
    closeConnection();
    std::string aside = path_ + ".corrupt-" + timeStamp();
    std::error_code ec;
    // Two moves within one second would share a name, so the later ones get -2, -3 and so on
    // instead of replacing an earlier rescue.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path_ + ".corrupt-" + timeStamp() + "-" + std::to_string(n);

    // The -wal file goes with it, under the name SQLite looks for beside the moved file.
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        logError(path_ + " cannot be read as a database and cannot be moved aside (" + ec.message() +
                 "); this run's values are kept in memory only");
        openInMemory();
        return;
    }
    // Left behind, these would sit beside the fresh database under the names SQLite expects for
    // its own. The main file has already moved, so a failure here does not stop the recovery.
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + companion, ignored))
            std::filesystem::rename(path_ + companion, aside + companion, ignored);
    }
    movedAside_ = aside;

    // The path is free now, so this creates a new file and runs the same checks on it.
    if (open() != Verdict::Ok) {
        logError("cannot start a fresh " + path_ + " (" + sqliteError() + "); this run's values are kept in memory only");
        closeConnection();
        openInMemory();
    }
    // Also runs after the fallback to memory: the rescued values are then at least there for this
    // run.
    copyReadableRows(aside);
}

// Copies whatever rows the moved file still yields, up to its first unreadable page.
void SqliteDatabase::copyReadableRows(const std::string& fromPath)
{
    sqlite3* old = nullptr;
    int recovered = 0;
    if (sqlite3_open_v2(fromPath.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // SQLite refuses a file shorter than its header says unless the schema is
        // "writable"; the connection is read-only, so this only lets it read.
        sqlite3_exec(old, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(old, "SELECT key, type, value FROM entries", -1, &rows, nullptr) == SQLITE_OK) {
            // One transaction for all rows means one commit, and so one sync, instead of one per
            // row.
            transaction([&] {
                while (sqlite3_step(rows) == SQLITE_ROW) {
                    // put() writes key and type as text, so a row with anything else there is not
                    // ours. The value is not judged here; read() does that when it is asked for.
                    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || sqlite3_column_type(rows, 1) != SQLITE_TEXT)
                        continue;
                    if (put(columnText(rows, 0), columnText(rows, 1), readCell(rows, 2))) ++recovered;
                }
            });
        }
        sqlite3_finalize(rows);
        for (const Table& table : tables_) recovered += copyTableRows(old, table);
    }
    // Outside the if, because SQLite can hand out a connection that needs closing even when
    // opening failed.
    sqlite3_close_v2(old);
    logError(path_ + " could not be read and was moved aside to " + fromPath + "; " + std::to_string(recovered) +
             " readable values copied into a fresh file");
}

// Returns how many rows arrived. A row the new table refuses, say for a NULL in a NOT NULL column,
// is logged by execute() and skipped while the loop goes on.
int SqliteDatabase::copyTableRows(sqlite3* from, const Table& table)
{
    // For the columns date and found this builds "date, found" and "?1, ?2"; SQLite numbers
    // parameters from 1.
    std::string names, places;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        names += (i ? ", " : "") + table.columns[i];
        places += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    sqlite3_stmt* rows = nullptr;
    int copied = 0;
    const std::string select = "SELECT " + names + " FROM " + table.name;
    // The old file may not have this table at all, which simply means nothing to copy.
    if (sqlite3_prepare_v2(from, select.c_str(), -1, &rows, nullptr) != SQLITE_OK) return 0;
    // If the damaged table yields the same primary key twice, the later row wins.
    const std::string insert = "INSERT OR REPLACE INTO " + table.name + "(" + names + ") VALUES(" + places + ")";
    transaction([&] {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) row.push_back(readCell(rows, c));
            if (execute(insert, row)) ++copied;
        }
    });
    sqlite3_finalize(rows);
    return copied;
}

bool SqliteDatabase::execute(const std::string& sql, const Row& parameters)
{
    // No wrote() is needed: once construction is over, a missing connection implies persistent_ is
    // false, so writesFailing() is already true.
    if (!db_) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        logError("cannot write to " + path_ + ": " + sqliteError());
        return wrote(false);
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) bindCell(stmt, static_cast<int>(i + 1), parameters[i]);
    // Only a statement that gives no rows counts as done; a SELECT that finds a row would be
    // reported as a failed write.
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    if (!done) logError("cannot write to " + path_ + ": " + sqliteError());
    sqlite3_finalize(stmt);
    return wrote(done);
}

std::vector<SqliteDatabase::Row> SqliteDatabase::query(const std::string& sql)
{
    std::vector<Row> rows;
    if (!db_) return rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        logError("cannot read from " + path_ + ": " + sqliteError());
        return rows;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) row.push_back(readCell(stmt, c));
        rows.push_back(std::move(row));
    }
    // Rows read before the error are still returned, so a result can be incomplete when this line
    // is logged.
    if (rc != SQLITE_DONE) logError("cannot read from " + path_ + ": " + sqliteError());
    sqlite3_finalize(stmt);
    return rows;
}

// The caller must have closed any earlier connection. persistent_ is never set back to true, so
// writesFailing() stays true for the life of the object even though writes to memory succeed.
void SqliteDatabase::openInMemory()
{
    persistent_ = false;
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK &&
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK && createTables() &&
        prepareStatements())
        return;
    logError("cannot even keep values in memory: " + sqliteError());
    // With everything null, reads give their defaults and writes return false.
    closeConnection();
}

void SqliteDatabase::transaction(const std::function<void()>& writes)
{
    // SQLite does not nest BEGIN, so an inner call just runs as part of the outer one. Without a
    // connection each write fails by itself.
    if (transactionDepth_ > 0 || !db_) {
        writes();
        return;
    }
    // IMMEDIATE takes the write lock now, so the commit cannot lose a race to another writer.
    const bool began = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!began) logError("cannot begin a transaction on " + path_ + " (" + sqliteError() + "); writing value by value");
    // Raised even when BEGIN failed, so that wrote() still gathers the outcome of the whole group.
    ++transactionDepth_;
    transactionFailed_ = false;
    writes();
    --transactionDepth_;
    // A refused write does not undo the others: the commit still goes ahead, and the group is only
    // marked as failed.
    bool ok = !transactionFailed_;
    if (began && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logError("cannot commit to " + path_ + ": " + sqliteError());
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then be
        // refused.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ok = false;
    }
    lastWriteFailed_ = !ok;
}

// Inside a transaction a failure sticks: if the second of three writes is refused, the success of
// the third does not hide it. Outside, each write replaces the previous outcome.
bool SqliteDatabase::wrote(bool ok)
{
    if (transactionDepth_ > 0)
        transactionFailed_ = transactionFailed_ || !ok;
    else
        lastWriteFailed_ = !ok;
    return ok;
}

// True for a value of any type; a failed read counts as absent.
bool SqliteDatabase::exists(const std::string& key) { return get(key).has_value(); }

std::optional<SqliteDatabase::Entry> SqliteDatabase::get(const std::string& key)
{
    if (!get_) return std::nullopt;
    StatementUse use(get_);
    bindText(get_, 1, key);
    // The key is the primary key, so one step gives the only row or SQLITE_DONE, and the latter is
    // an ordinary miss that is not logged.
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return Entry{columnText(get_, 0), readCell(get_, 1)};
    if (rc != SQLITE_DONE) logError("cannot read \"" + key + "\" from " + path_ + ": " + sqliteError());
    return std::nullopt;
}

// Shared by the typed getters. convert gets the raw cell and returns nullopt to refuse it, which
// is logged, unlike a missing key.
template <class T, class Convert>
T SqliteDatabase::read(const std::string& key, const char* type, const T& defaultValue, Convert convert)
{
    std::optional<Entry> entry = get(key);
    if (!entry) return defaultValue;
    if (entry->type != type) {
        logError(path_ + ": \"" + key + "\" holds a value of type " + entry->type + ", not " + type);
        return defaultValue;
    }
    // The tag is right but the bytes are not of that shape: someone else wrote the row.
    std::optional<T> value = convert(entry->value);
    if (value) return *std::move(value);
    logError(path_ + ": \"" + key + "\" holds a malformed " + type);
    return defaultValue;
}

bool SqliteDatabase::getBool(const std::string& key, bool defaultValue)
{
    return read(key, kBool, defaultValue, [](const Cell& cell) -> std::optional<bool> {
        const auto* v = std::get_if<std::int64_t>(&cell);
        // putBool writes only 0 or 1, so a 2 is malformed rather than true.
        if (v && (*v == 0 || *v == 1)) return *v == 1;
        return std::nullopt;
    });
}

std::int32_t SqliteDatabase::getInt(const std::string& key, std::int32_t defaultValue)
{
    return read(key, kInt, defaultValue, [](const Cell& cell) -> std::optional<std::int32_t> {
        const auto* v = std::get_if<std::int64_t>(&cell);
        // SQLite integers have 64 bits. A stored 3000000000 is above 2147483647 and gives the
        // default instead of being cut to a wrong number.
        if (v && *v >= std::numeric_limits<std::int32_t>::min() && *v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(*v);
        return std::nullopt;
    });
}

std::u16string SqliteDatabase::getText(const std::string& key, const std::u16string& defaultValue)
{
    return read(key, kText, defaultValue, [](const Cell& cell) -> std::optional<std::u16string> {
        if (const auto* v = std::get_if<std::string>(&cell)) return fromUtf8(*v);
        return std::nullopt;
    });
}

std::vector<std::int32_t> SqliteDatabase::getIntArray(const std::string& key,
                                                      const std::vector<std::int32_t>& defaultValue)
{
    return read(key, kIntArray, defaultValue, [](const Cell& cell) -> std::optional<std::vector<std::int32_t>> {
        const auto* v = std::get_if<Blob>(&cell);
        // A blob of 6 bytes is refused; one of 0 bytes is a valid empty array, not the default.
        if (v && v->size() % 4 == 0) return decodeInts(*v);
        return std::nullopt;
    });
}

// Naming int64_t selects the integer alternative of Cell.
bool SqliteDatabase::putBool(const std::string& key, bool value) { return put(key, kBool, std::int64_t{value ? 1 : 0}); }
bool SqliteDatabase::putInt(const std::string& key, std::int32_t value) { return put(key, kInt, std::int64_t{value}); }
bool SqliteDatabase::putText(const std::string& key, const std::u16string& value)
{
    return put(key, kText, toUtf8(value));
}
bool SqliteDatabase::putIntArray(const std::string& key, const std::vector<std::int32_t>& value)
{
    return put(key, kIntArray, encodeInts(value));
}

bool SqliteDatabase::put(const std::string& key, const std::string& type, const Cell& value)
{
    if (!put_) return wrote(false);
    StatementUse use(put_);
    bindText(put_, 1, key);
    bindText(put_, 2, type);
    bindCell(put_, 3, value);
    if (sqlite3_step(put_) == SQLITE_DONE) return wrote(true);
    logError("cannot write \"" + key + "\" to " + path_ + ": " + sqliteError());
    return wrote(false);
}

// Deleting a key that is not there also ends in SQLITE_DONE and so returns true.
bool SqliteDatabase::remove(const std::string& key)
{
    if (!remove_) return wrote(false);
    StatementUse use(remove_);
    bindText(remove_, 1, key);
    if (sqlite3_step(remove_) == SQLITE_DONE) return wrote(true);
    logError("cannot delete \"" + key + "\" from " + path_ + ": " + sqliteError());
    return wrote(false);
}

}  // namespace hexaletra
