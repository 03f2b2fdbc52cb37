/*
 * Passes each preference call straight to a SqliteDatabase, which does the type checks and
 * logging.
 */
#include "services/SqlitePreferenceStore.h"

namespace hexaletra {

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& dataFolder, Log* log) : db_(dataFolder, kFileName, log)
{
}

bool SqlitePreferenceStore::hasKey(const std::string& key) { return db_.exists(key); }
std::u16string SqlitePreferenceStore::getString(const std::string& key) { return db_.getText(key, {}); }
// The result is dropped here; a caller learns of a failed write through database().writesFailing()
// or the log.
void SqlitePreferenceStore::setString(const std::string& key, const std::u16string& value) { db_.putText(key, value); }
std::int32_t SqlitePreferenceStore::getInt(const std::string& key) { return db_.getInt(key, 0); }
void SqlitePreferenceStore::setInt(const std::string& key, std::int32_t value) { db_.putInt(key, value); }

}  // namespace hexaletra
