#pragma once
// One SQLite file of typed values by key: the plumbing under the save file and the
// preference store.
//
// The file is opened in WAL mode with synchronous=FULL. Every put and remove is a
// single statement, so SQLite runs it as one transaction: a process killed at any
// instant leaves each key at its old or its new value, never half-written. In WAL
// mode a commit appends to the -wal file, which lives in the operating system's
// cache the moment the write returns, so a killed process loses nothing committed
// even with synchronous=NORMAL; FULL adds an fsync of the WAL at every commit, so
// the last committed save also survives a power cut or a system crash. Saves come a
// few at a time (a found word, a switch), so the extra sync costs nothing the player
// notices.
//
// Beside the table of keyed values a file may hold tables of rows of its own, named
// with their columns when it is opened; a file without them (an older file) gets them
// empty.
//
// A file that is not a readable database of ours (not SQLite, truncated, damaged,
// another schema) is moved aside under "<name>.corrupt-<yyyyMMdd-HHmmss>" with its
// -wal file, a log line says so, the rows that can still be read from it are copied
// into a fresh file, and play goes on. When no file can be opened at all, the values
// live in memory for this run and an error line says so.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hexaletra {

class Log;

class SqliteDatabase {
public:
    using Blob = std::vector<std::uint8_t>;
    // What a row holds: SQLite's own storage classes (NULL, INTEGER, TEXT as UTF-8, BLOB).
    using Cell = std::variant<std::monostate, std::int64_t, std::string, Blob>;
    struct Entry {
        std::string type;  // the tag written with the value ("bool", "int", "text", "int[]")
        Cell value;
    };

    // A table of rows beside the keyed values: its name, its columns in order, and the
    // column definitions that follow the name in CREATE TABLE.
    struct Table {
        std::string name;
        std::vector<std::string> columns;
        std::string definition;
    };
    using Row = std::vector<Cell>;

    // Opens (or creates) `folder`/`fileName`; the folder is created when missing.
    SqliteDatabase(const std::string& folder, const std::string& fileName, Log* log, std::vector<Table> tables = {});
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool exists(const std::string& key);
    // Runs `writes` inside one transaction (nested calls join the outer one).
    void transaction(const std::function<void()>& writes);
    // One transaction each; false (with an error line) when SQLite refused the write.
    bool remove(const std::string& key);
    bool putBool(const std::string& key, bool value);
    bool putInt(const std::string& key, std::int32_t value);
    bool putText(const std::string& key, const std::u16string& value);
    bool putIntArray(const std::string& key, const std::vector<std::int32_t>& value);

    // A missing key gives the default. So does a value of another type, or one whose
    // bytes do not fit its type, with one error line.
    bool getBool(const std::string& key, bool defaultValue);
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue);
    std::u16string getText(const std::string& key, const std::u16string& defaultValue);
    std::vector<std::int32_t> getIntArray(const std::string& key, const std::vector<std::int32_t>& defaultValue);

    // Whether the last write (a value, or a whole transaction) failed to reach the file,
    // or the values live in memory only: what the player should be told about.
    bool writesFailing() const { return !persistent_ || lastWriteFailed_; }
    // A statement on the tables of rows, its parameters bound in order (?1, ?2, ...):
    // false (with an error line) when SQLite refused it.
    bool execute(const std::string& sql, const Row& parameters);
    // The rows a SELECT gives; none (with an error line) when SQLite refused it.
    std::vector<Row> query(const std::string& sql);

    const std::string& path() const { return path_; }
    // False when the values live in memory because no file could be opened.
    bool persistent() const { return persistent_; }
    // Where the last unreadable file was moved, or "" when none was.
    const std::string& movedAside() const { return movedAside_; }

private:
    std::optional<Entry> get(const std::string& key);
    bool put(const std::string& key, const std::string& type, const Cell& value);
    template <class T, class Convert>
    T read(const std::string& key, const char* type, const T& defaultValue, Convert convert);
    void logError(const std::string& line) const;

    enum class Verdict { Ok, Unreadable, Unavailable };
    Verdict open();
    Verdict checkSchema();
    bool prepareStatements();
    void closeConnection();
    void moveAsideAndRecover();
    void copyReadableRows(const std::string& fromPath);
    int copyTableRows(sqlite3* from, const Table& table);
    void openInMemory();
    bool createTables();
    std::string sqliteError() const;

    std::string path_;
    Log* log_ = nullptr;
    std::vector<Table> tables_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    int transactionDepth_ = 0;
    bool lastWriteFailed_ = false;
    bool transactionFailed_ = false;  // a write inside the open transaction failed
    bool wrote(bool ok);
    bool persistent_ = true;
    std::string movedAside_;
};

}  // namespace hexaletra
