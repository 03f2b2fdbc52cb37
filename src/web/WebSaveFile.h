#pragma once
// The save file in the browser: typed values by key in the page's IndexedDB ("save"),
// read once when the page starts and written at once on every save. The history of
// days lies beside them as records under "days/<date key>", so a day's row goes out in
// the same batch as the found word it comes with.

#include <string>

#include "platform/SaveFile.h"
#include "web/TypedStore.h"

namespace hexaletra {

class Log;

class WebSaveFile final : public SaveFile {
public:
    // `store` is the TypedStore of the "save" object store (see BrowserStorage).
    WebSaveFile(TypedStore& store, Log* log = nullptr) : store_(store), log_(log) {}

    bool exists(const std::string& key) override { return store_.exists(key); }
    void deleteKey(const std::string& key) override { store_.remove(key); }

    void saveBool(const std::string& key, bool value) override { store_.putBool(key, value); }
    void saveInt(const std::string& key, std::int32_t value) override { store_.putInt(key, value); }
    void saveString(const std::string& key, const std::u16string& value) override { store_.putText(key, value); }
    void saveIntArray(const std::string& key, const IntArray& value) override { store_.putIntArray(key, value); }

    bool loadBool(const std::string& key, bool defaultValue = false) override { return store_.getBool(key, defaultValue); }
    std::int32_t loadInt(const std::string& key, std::int32_t defaultValue = 0) override
    {
        return store_.getInt(key, defaultValue);
    }
    std::u16string loadString(const std::string& key, const std::u16string& defaultValue = {}) override
    {
        return store_.getText(key, defaultValue);
    }
    IntArray loadIntArray(const std::string& key, const IntArray& defaultValue = {}) override
    {
        return store_.getIntArray(key, defaultValue);
    }
    void saveDayResult(const DayResult& day) override;
    std::vector<DayResult> loadDayResults() override;
    void transaction(const std::function<void()>& writes) override { store_.transaction(writes); }

    static constexpr const char* kDayPrefix = "days/";

private:
    TypedStore& store_;
    Log* log_;
};

}  // namespace hexaletra
