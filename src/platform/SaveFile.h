#pragma once
// The save file: keyed values of four types, and the history of the days played.
// Each save is atomic. A load whose stored type differs from the one asked for returns
// the default (or the zero value) and logs one error line; loads never throw.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hexaletra {

using IntArray = std::vector<std::int32_t>;

// One day of the history: how far the player got on the list of that date.
struct DayResult {
    std::string date;          // the date key, "yyyyMMdd"
    std::int32_t found = 0;    // words found
    std::int32_t total = 0;    // words on that day's list
    std::int32_t points = 0;   // the day's score
    std::int32_t rank = 0;     // 0 (NOVATO) to 10 (GENIO)
    bool mainWordFound = false;
    bool operator==(const DayResult&) const = default;
};

class SaveFile {
public:
    virtual ~SaveFile() = default;
    virtual bool exists(const std::string& key) = 0;
    virtual void deleteKey(const std::string& key) = 0;

    virtual void saveBool(const std::string& key, bool value) = 0;
    virtual void saveInt(const std::string& key, std::int32_t value) = 0;
    virtual void saveString(const std::string& key, const std::u16string& value) = 0;
    virtual void saveIntArray(const std::string& key, const IntArray& value) = 0;

    virtual bool loadBool(const std::string& key, bool defaultValue = false) = 0;
    virtual std::int32_t loadInt(const std::string& key, std::int32_t defaultValue = 0) = 0;
    virtual std::u16string loadString(const std::string& key, const std::u16string& defaultValue = {}) = 0;
    virtual IntArray loadIntArray(const std::string& key, const IntArray& defaultValue = {}) = 0;

    // The history of days, one row per date, kept apart from the keyed values; a save
    // replaces that date's row. A file from before the history existed has no rows.
    virtual void saveDayResult(const DayResult& day) = 0;
    // Every row, oldest first; a row that is not a day of ours is left out with an error line.
    virtual std::vector<DayResult> loadDayResults() = 0;

    // Runs `writes` as one all-or-nothing change where the store supports it: a process
    // killed inside leaves every key as it was before. Nested calls join the outer one.
    virtual void transaction(const std::function<void()>& writes) { writes(); }
};

}  // namespace hexaletra
