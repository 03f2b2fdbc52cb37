/*
 * Moves values between SqliteDatabase cells and SQLite statements. bindCell chooses the bind call
 * from the type the variant holds, and readCell chooses the variant type from the column's storage
 * class, so integers, texts, blobs and NULL come back as the kind they were bound as. Parameter
 * indexes count from 1 and column indexes from 0, as in SQLite itself.
 */
#include "services/SqliteStatements.h"

#include <cstdint>
#include <variant>

namespace hexaletra::sqlite {

bool isUnreadable(int rc)
{
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be gone before the statement
    // is stepped.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bindCell(sqlite3_stmt* stmt, int index, const SqliteDatabase::Cell& cell)
{
    if (const auto* i = std::get_if<std::int64_t>(&cell)) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* s = std::get_if<std::string>(&cell)) {
        bindText(stmt, index, *s);
    } else if (const auto* b = std::get_if<SqliteDatabase::Blob>(&cell)) {
        // An empty vector has no data pointer, and a null pointer would bind NULL.
        if (b->empty())
            sqlite3_bind_zeroblob(stmt, index, 0);
        else
            sqlite3_bind_blob(stmt, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

SqliteDatabase::Cell readCell(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        // The explicit length keeps zero bytes inside the text, which a plain C string would end
        // at.
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
        // SQLite returns a null pointer for a blob of length zero, which reads back as an empty
        // Blob, not as NULL.
        return data ? SqliteDatabase::Blob(data, data + size) : SqliteDatabase::Blob{};
    }
    default:  // NULL, or a REAL that none of our types writes
        return std::monostate{};
    }
}

std::string columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? text : "";
}

}  // namespace hexaletra::sqlite
