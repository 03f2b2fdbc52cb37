#pragma once
// The day record: one document of collection "DAYS" per day of the cycle, filled by exact field name.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexaletra {

class Log;

// Bounds of a day record, far above any real day (under a hundred words, fields of a few
// hundred bytes): a document beyond them is refused whole, by the game (a failed fetch)
// and by the content tool's check. They bound the work and memory a day can cost.
struct DayLimits {
    static constexpr std::size_t words = 1000;                 // today's list and yesterday's, main word included
    static constexpr std::size_t fieldBytes = 64 * 1024;       // one text field, UTF-8
    static constexpr std::size_t documentBytes = 1024 * 1024;  // the whole document as JSON text
};

// Why a document cannot be played: the field at fault (empty for the document as a whole)
// and what is wrong with it.
struct RecordProblem {
    std::string field;
    std::string message;
};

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
    // Every reason why `document` is not a day the game plays; none when it is one: a
    // field the game reads (all but DAY_ID) that is missing or not text, and the limits
    // above. The one place where the day record is judged: the game refuses what this
    // names as a failed fetch (never a puzzle), and the content tool's check reports it.
    static std::vector<RecordProblem> problems(const nlohmann::json& document);
    nlohmann::json toDocument() const;
};

}  // namespace hexaletra
