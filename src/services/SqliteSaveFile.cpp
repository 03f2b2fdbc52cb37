#include "services/SqliteSaveFile.h"

namespace hexaletra {

SqliteSaveFile::SqliteSaveFile(const std::string& dataFolder, Log* log) : db_(dataFolder, kFileName, log) {}

bool SqliteSaveFile::exists(const std::string& key) { return db_.exists(key); }
void SqliteSaveFile::deleteKey(const std::string& key) { db_.remove(key); }

void SqliteSaveFile::saveBool(const std::string& key, bool value) { db_.putBool(key, value); }
void SqliteSaveFile::saveInt(const std::string& key, std::int32_t value) { db_.putInt(key, value); }
void SqliteSaveFile::saveString(const std::string& key, const std::u16string& value) { db_.putText(key, value); }
void SqliteSaveFile::saveIntArray(const std::string& key, const IntArray& value) { db_.putIntArray(key, value); }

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
