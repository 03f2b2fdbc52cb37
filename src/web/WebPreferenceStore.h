#pragma once
// The preference store in the browser: texts and integers by key in the page's IndexedDB
// ("prefs"), read once when the page starts and written at once.

#include <string>

#include "platform/PreferenceStore.h"
#include "web/TypedStore.h"

namespace hexaletra {

class WebPreferenceStore final : public PreferenceStore {
public:
    explicit WebPreferenceStore(TypedStore& store) : store_(store) {}

    bool hasKey(const std::string& key) override { return store_.exists(key); }
    std::u16string getString(const std::string& key) override { return store_.getText(key, {}); }
    void setString(const std::string& key, const std::u16string& value) override { store_.putText(key, value); }
    std::int32_t getInt(const std::string& key) override { return store_.getInt(key, 0); }
    void setInt(const std::string& key, std::int32_t value) override { store_.putInt(key, value); }

private:
    TypedStore& store_;
};

}  // namespace hexaletra
