#pragma once
// The player's days: one row per date in the save file's history of days, written with
// every found word in the same transaction, and what the profile screen shows of it:
// days played, the current and the best streak (a day counts once a word was found on
// it), the best rank reached, the main words found and the last 30 days as bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "platform/SaveFile.h"

namespace hexaletra {

class LoadedDay;
class SceneObject;
struct DayPuzzle;
struct Progress;

// What the history of days comes to on a given date.
struct Statistics {
    int32_t daysPlayed = 0;
    int32_t currentStreak = 0;  // ends today, or yesterday while today has no word yet
    int32_t bestStreak = 0;
    int32_t bestRank = -1;      // -1 before any day was played
    int32_t mainWords = 0;      // days whose main word was found
    int32_t futureRows = 0;     // rows dated after today, left out (a clock set forward once)
    // The last days up to today, oldest first: the date key and its row, if any.
    struct Day {
        std::string date;
        std::optional<DayResult> result;
    };
    std::vector<Day> recent;
};

class PlayerStats final : public Component {
public:
    static constexpr int kRecentDays = 30;

    const DayPuzzle* dayPuzzle = nullptr;  // today's list (the day's puzzle component's)
    Progress* progress = nullptr;          // today's words found and points (the store's)
    const LoadedDay* loadedDay = nullptr;       // today's date key
    // The profile's figures.
    TextLabel* daysPlayedTXT = nullptr;
    TextLabel* streakTXT = nullptr;
    TextLabel* bestStreakTXT = nullptr;
    TextLabel* bestRankTXT = nullptr;
    TextLabel* mainWordsTXT = nullptr;
    TextLabel* dayDetailTXT = nullptr;    // the day of the pressed bar
    std::array<SceneObject*, kRecentDays> bars{};  // oldest first; each fills upwards from its bottom
    float barHeight = 150.0f;             // scene setting: a bar of a completed day
    float barBottom = 0.0f;               // scene setting: where the bars stand

    // The history on the date `todayKey` ("yyyyMMdd").
    static Statistics summarize(const std::vector<DayResult>& days, const std::string& todayKey,
                                int recentDays = kRecentDays);
    // The date key `days` days after `key` (before, when negative); "" for a key that is no date.
    static std::string shiftKey(const std::string& key, int days);

    // Today's date key: the clock's date of this start of the scene.
    std::string todayKey() const;
    // Today's row as the game stands now.
    DayResult today() const;
    // Writes today's row; the progress store calls it inside the save of a found word.
    void RecordToday();
    // Reads the history and shows it on the profile.
    void Refresh();
    // Reads the history again from the save file (rows written by another part) and shows it.
    void Reload();
    // A bar pressed: its day in the detail line.
    void ShowDay(int index);

    const Statistics& statistics() const { return stats_; }
    // The row of a date, if the history holds one (as last read).
    std::optional<DayResult> resultOf(const std::string& date) const;

private:
    std::u16string describe(const Statistics::Day& day) const;
    Statistics stats_;
    std::vector<DayResult> days_;
    int32_t futureRowsTold_ = 0;  // the count last written to the log
};

}  // namespace hexaletra
