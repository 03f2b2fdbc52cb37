#pragma once
// The save file: keyed values of four types. Each save is atomic.
// A load whose stored type differs from the one asked for returns the default
// (or the zero value) and logs one error line; loads never throw.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hexaletra {

using IntArray = std::vector<std::int32_t>;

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

    // Runs `writes` as one all-or-nothing change where the store supports it: a process
    // killed inside leaves every key as it was before. Nested calls join the outer one.
    virtual void transaction(const std::function<void()>& writes) { writes(); }
};

}  // namespace hexaletra
