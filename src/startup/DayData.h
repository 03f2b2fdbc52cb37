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
    // What keeps `document` from being a day the game can play, as one line ("field MAINWORD
    // is not text, field DICCIO is missing"); empty when it can be played. Today: each field
    // the game reads (all but DAY_ID) must be there as text. The one judge of a day
    // document: the loader takes a document it finds fault with as a failed fetch (status
    // line, retry), never as a puzzle. Extend the checks here.
    static std::string problems(const nlohmann::json& document);
    nlohmann::json toDocument() const;
};

}  // namespace hexaletra
