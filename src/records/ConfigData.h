#pragma once
// The configuration record: document "DATA" of collection "CONFIG".

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace hexaletra {

class Log;

struct ConfigData {
    std::int32_t ADSTIME = 0;
    std::int32_t ADSTIMEWEEKEND = 0;
    std::u16string ICONS;
    std::u16string LANG;
    std::u16string URL_AND;
    std::u16string URL_IOS;

    // Fields by exact name. A missing field or one of the wrong type (text where a
    // number belongs, a number out of 32-bit range) reads as 0 or empty text and logs
    // one error line naming it. Never throws.
    static ConfigData fromDocument(const nlohmann::json& document, Log* log);
    nlohmann::json toDocument() const;

    // The interstitial interval, in seconds, without a configuration document.
    static constexpr std::int32_t kDefaultAdvertInterval = 180;
    // ADSTIMEWEEKEND at the weekend, ADSTIME on other days; kDefaultAdvertInterval when that
    // field is unusable: missing, not a whole number, out of range (all read as 0) or not
    // positive. An interval of 0 would show the interstitial again every few seconds.
    std::int32_t advertInterval(bool weekend) const;
};

}  // namespace hexaletra
