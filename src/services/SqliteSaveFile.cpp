#include "services/SqliteSaveFile.h"

namespace hexaletra {

SqliteSaveFile::SqliteSaveFile(const std::string& dataFolder, Log* log) : db_(dataFolder, kFileName, log) {}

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
    ++depth_;
    db_.transaction(writes);
    --depth_;
    afterWrite();
}

void SqliteSaveFile::afterWrite()
{
    if (depth_ > 0) return;  // the transaction as a whole decides
    if (!db_.writesFailing()) {
        told_ = false;
    } else if (!told_) {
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
