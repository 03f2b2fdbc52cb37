#pragma once
// The player's progress as a few small documents, the form in which it travels between
// devices: one per day played and one of settings, plus, once per device, what an older
// save knew before documents were kept. A day document holds words, never flags (flags
// depend on the order of a list) and never a score: points, ranks, totals and streaks are
// worked out from the words and the list's letters, so merging two copies of a day can
// never count a word twice.
//
// Document ids: "day:yyyyMMdd", "settings", "earlier:<device>". Words are kept in the
// folded form the word check compares, sorted, each once.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/SaveFile.h"

namespace hexaletra {

struct DayPuzzle;
struct Progress;

struct DayDocument {
    std::string date;           // "yyyyMMdd": the calendar date it was played on
    // The list it was played on: its main word (upper case, as the day's record has it),
    // centre letter and number of words. Enough to score any of its words and to rank.
    std::u16string mainWord;
    std::u16string centre;
    std::int32_t listSize = 0;
    std::set<std::u16string> found;     // typed and accepted: each scores its points
    std::set<std::u16string> revealed;  // given by a watched video: found, no points
    std::set<std::u16string> hints;     // the masked words the tips showed ("C#S#S")
    std::array<bool, 3> tips{true, true, true};  // each of the day's tips still to use

    static std::string idFor(const std::string& date) { return "day:" + date; }
    std::string id() const { return idFor(date); }
    bool operator==(const DayDocument&) const = default;
};

// One switch: its value and when it was last changed (milliseconds since 1970, UTC; 0 for
// a value never changed by the player, the first-run default).
struct Setting {
    bool on = true;
    std::int64_t changed = 0;
    bool operator==(const Setting&) const = default;
};

struct SettingsDocument {
    Setting sound, haptik, dark;
    static constexpr const char* id = "settings";
    bool operator==(const SettingsDocument&) const = default;
};

// What a save of one device held before it kept documents: the points of days it has no
// words of, and the rows of its history of days. Written once by that device, never
// added to.
struct EarlierDocument {
    std::string device;
    std::int32_t points = 0;
    std::vector<DayResult> days;
    static std::string idFor(const std::string& device) { return "earlier:" + device; }
    std::string id() const { return idFor(device); }
    bool operator==(const EarlierDocument&) const = default;
};

struct ProgressDocuments {
    // The points a word of the list with main word `mainWord` and centre `centre` scores:
    // its length, plus the main word's bonus when it is the main word, or else the super
    // word's when it uses all seven letters.
    static std::int32_t wordPoints(const std::u16string& word, const std::u16string& mainWord,
                                   const std::u16string& centre);
    // The day's points: every found word once; revealed words score nothing.
    static std::int32_t points(const DayDocument& day);
    // Words found, typed or revealed.
    static std::int32_t foundCount(const DayDocument& day);
    // The day's row of the history, worked out from the document.
    static DayResult dayRow(const DayDocument& day);
    // Every day's row: the documents' own, and the earlier rows of dates no document has
    // (of the same date, the row with more words found).
    static std::vector<DayResult> history(const std::vector<DayDocument>& days,
                                          const std::vector<EarlierDocument>& earlier);
    // The total over all days: every day document's points and every device's earlier points.
    static std::int32_t totalPoints(const std::vector<DayDocument>& days, const std::vector<EarlierDocument>& earlier);

    // `stored` (empty for a first save of the date) brought up to the progress of the day
    // as the store holds it: the list of `day`, every flagged word added (revealed when the
    // progress says it was given, found otherwise; a word the document already has keeps
    // its kind), the tips as they are now, the hints shown. A word of `stored` never goes.
    static DayDocument withProgress(DayDocument stored, const std::string& date, const DayPuzzle& day,
                                    const Progress& progress);
    // Today's progress as the document says: a flag for every word of the list the document
    // has, the tips, the revealed words, and today's score worked out from the words. The
    // document's words that are not on this list (another version of the day) stay in the
    // document only.
    static void applyTo(const DayDocument& doc, const DayPuzzle& day, Progress& progress);
    // The found-flags of yesterday's list (main word first, then `others`) for `doc`.
    static IntArray flagsFor(const DayDocument& doc, const std::u16string& mainWord,
                             const std::vector<std::u16string>& others);

    // `stored` with the switches as they are now: a value that differs gets the change
    // time `nowMs`.
    static SettingsDocument withSettings(SettingsDocument stored, bool sound, bool haptik, bool dark,
                                         std::int64_t nowMs);

    // The first conversion of a save: what its total and history hold beyond the day
    // documents made from it.
    static EarlierDocument earlier(const std::string& device, std::int32_t totalScore,
                                   const std::vector<DayResult>& rows, const std::vector<DayDocument>& days);

    // JSON of CouchDB documents: "_id" and "type" set, no "_rev".
    static nlohmann::json toJson(const DayDocument& day);
    static nlohmann::json toJson(const SettingsDocument& settings);
    static nlohmann::json toJson(const EarlierDocument& earlier);
    // Documents read back: nothing, with the reason in `why`, for a document that is not
    // one (a wrong type, a missing field, a word that is not text). Unknown fields are let be.
    static std::optional<DayDocument> dayFromJson(const nlohmann::json& j, std::string* why = nullptr);
    static std::optional<SettingsDocument> settingsFromJson(const nlohmann::json& j, std::string* why = nullptr);
    static std::optional<EarlierDocument> earlierFromJson(const nlohmann::json& j, std::string* why = nullptr);
};

}  // namespace hexaletra
