#pragma once
// The save file on SQLite: booleans, 32-bit integers, texts and arrays of 32-bit
// integers by key, in "save.db" of the data folder. Each row carries its type, so a
// load that asks for another type gets its default and one error line. The history of
// days lives in a table of its own, "days", one row per date key. Durability,
// atomicity and the handling of unreadable files are those of SqliteDatabase.

#include <functional>
#include <string>

#include "platform/SaveFile.h"
#include "services/SqliteDatabase.h"

namespace hexaletra {

class SqliteSaveFile final : public SaveFile {
public:
    static constexpr const char* kFileName = "save.db";

    SqliteSaveFile(const std::string& dataFolder, Log* log);

    bool exists(const std::string& key) override;
    void deleteKey(const std::string& key) override;

    void saveBool(const std::string& key, bool value) override;
    void saveInt(const std::string& key, std::int32_t value) override;
    void saveString(const std::string& key, const std::u16string& value) override;
    void saveIntArray(const std::string& key, const IntArray& value) override;

    bool loadBool(const std::string& key, bool defaultValue = false) override;
    std::int32_t loadInt(const std::string& key, std::int32_t defaultValue = 0) override;
    std::u16string loadString(const std::string& key, const std::u16string& defaultValue = {}) override;
    IntArray loadIntArray(const std::string& key, const IntArray& defaultValue = {}) override;
    void saveDayResult(const DayResult& day) override;
    std::vector<DayResult> loadDayResults() override;
    void transaction(const std::function<void()>& writes) override;

    // Called once when saving starts to fail (a full disk, a folder that cannot be written,
    // values kept in memory only), and again only after saves have worked in between.
    std::function<void()> onSavingFails;

    SqliteDatabase& database() { return db_; }

private:
    void afterWrite();
    SqliteDatabase db_;
    int depth_ = 0;
    bool told_ = false;
    Log* log_ = nullptr;
};

}  // namespace hexaletra
