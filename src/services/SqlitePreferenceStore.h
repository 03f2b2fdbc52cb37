#pragma once
// The preference store on SQLite: texts and 32-bit integers by key, in "prefs.db" of
// the data folder; a missing key reads as empty text or 0. Same file handling as the
// save file (SqliteDatabase).

#include <string>

#include "platform/PreferenceStore.h"
#include "services/SqliteDatabase.h"

namespace hexaletra {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    SqlitePreferenceStore(const std::string& dataFolder, Log* log);

    bool hasKey(const std::string& key) override;
    std::u16string getString(const std::string& key) override;
    void setString(const std::string& key, const std::u16string& value) override;
    std::int32_t getInt(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;

    SqliteDatabase& database() { return db_; }

private:
    SqliteDatabase db_;
};

}  // namespace hexaletra
