#pragma once
// Texts and 32-bit integers by key; a missing key reads as empty text or 0.

#include <cstdint>
#include <string>

namespace hexaletra {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool hasKey(const std::string& key) = 0;
    virtual std::u16string getString(const std::string& key) = 0;  // "" when absent
    virtual void setString(const std::string& key, const std::u16string& value) = 0;
    virtual std::int32_t getInt(const std::string& key) = 0;  // 0 when absent
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
};

}  // namespace hexaletra
