#pragma once
// The day summary: when the day is completed, and on the first start after a day
// played, a panel with that day's words found of the total, points, rank, whether the
// main word was found and the streak, the words of the list that were missed, and the
// share button.

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "platform/SaveFile.h"

namespace hexaletra {

class GamePreferencesManager;
class ParseWords;
class PlayerStats;
class ShowPopUP;

class DaySummary final : public Component {
public:
    // The save-file key of the last date whose summary was shown at a start.
    static constexpr const char* kShownKey = "lastSummary";

    PlayerStats* stats = nullptr;
    const ParseWords* parseWords = nullptr;              // today's and yesterday's lists
    const GamePreferencesManager* savegame = nullptr;    // yesterday's found-flags
    ShowPopUP* panel = nullptr;
    TextLabel* dayTXT = nullptr;
    TextLabel* wordsTXT = nullptr;
    TextLabel* pointsTXT = nullptr;
    TextLabel* rankTXT = nullptr;
    TextLabel* mainWordTXT = nullptr;
    TextLabel* streakTXT = nullptr;
    TextLabel* missedTitleTXT = nullptr;
    TextLabel* missedTXT = nullptr;
    float delay = 1.6f;  // scene setting: after the start-up cover has gone

    // The words of a list missed, in the list's order; none known without the flags of that
    // very list (yesterday's when the stored ones belong to another list).
    using Missed = std::optional<std::vector<std::u16string>>;
    Missed missedToday() const;
    Missed missedYesterday() const;
    // "TE FALTARON 3 PALABRAS" over "CANTO · NOTA · TORO"; with none missed, the day's
    // whole list found; with nothing known, neither line.
    static std::u16string missedTitle(const Missed& missed);
    static std::u16string missedList(const Missed& missed);

    // Fills the panel with `day`, whose streak ends that day, headed by `heading`, with
    // the words missed that day.
    void Fill(const DayResult& day, int32_t streak, const std::u16string& heading, const Missed& missed);
    // Today's summary, once every word of the day is found.
    void ShowToday();
    // Yesterday's summary, once: at the first start after yesterday was played.
    void ShowYesterdayOnce();
    void Hide();

private:
    Routine showYesterdayLater(DayResult day, int32_t streak, Missed missed);
};

}  // namespace hexaletra
