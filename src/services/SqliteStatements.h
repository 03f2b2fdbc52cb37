#pragma once
// Binding values to SQLite statements and reading them back, for SqliteDatabase: the
// storage classes of a cell, the reset of a kept statement, the result codes that mean
// a file is no database of ours.

#include <sqlite3.h>

#include <string>

#include "services/SqliteDatabase.h"

namespace hexaletra::sqlite {

// Resets a kept statement when the call that used it ends, however it ends.
struct StatementUse {
    sqlite3_stmt* stmt;
    explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
    ~StatementUse()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
};

// A result code that says the file is not a readable database (not SQLite, damaged).
bool isUnreadable(int rc);
void bindText(sqlite3_stmt* stmt, int index, const std::string& text);
void bindCell(sqlite3_stmt* stmt, int index, const SqliteDatabase::Cell& cell);
SqliteDatabase::Cell readCell(sqlite3_stmt* stmt, int column);
// A column's text; "" for NULL.
std::string columnText(sqlite3_stmt* stmt, int column);

}  // namespace hexaletra::sqlite
