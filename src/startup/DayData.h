#pragma once
// The day record: one document of collection "DAYS" per day of the cycle, filled by exact field name.

#include <string>

#include <nlohmann/json.hpp>

namespace hexaletra {

class Log;

struct DayData {
    std::u16string DAY_ID;
    std::u16string YEAR;
    std::u16string HISTORY;
    std::u16string MAINLETTER;
    std::u16string MAINWORD;
    std::u16string DICCIO;
    std::u16string YESTERDAY;
    std::u16string YESTERDAYMAIN;
    std::u16string YLETTER;

    // Every field from the document field of the same name. A missing field, or one that
    // is not text, reads as empty text and logs one error line naming it. Never throws.
    static DayData fromDocument(const nlohmann::json& document, Log* log);
    nlohmann::json toDocument() const;
};

}  // namespace hexaletra
