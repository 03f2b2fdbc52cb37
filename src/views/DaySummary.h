#pragma once
// The day summary: when the day is completed, and on the first start after a day
// played, a panel with that day's words found of the total, points, rank, whether the
// main word was found and the streak, with the share button.

#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "platform/SaveFile.h"

namespace hexaletra {

class PlayerStats;
class ShowPopUP;

class DaySummary final : public Component {
public:
    // The save-file key of the last date whose summary was shown at a start.
    static constexpr const char* kShownKey = "lastSummary";

    PlayerStats* stats = nullptr;
    ShowPopUP* panel = nullptr;
    TextLabel* dayTXT = nullptr;
    TextLabel* wordsTXT = nullptr;
    TextLabel* pointsTXT = nullptr;
    TextLabel* rankTXT = nullptr;
    TextLabel* mainWordTXT = nullptr;
    TextLabel* streakTXT = nullptr;
    float delay = 1.6f;  // scene setting: after the start-up cover has gone

    // Fills the panel with `day`, whose streak ends that day, headed by `heading`.
    void Fill(const DayResult& day, int32_t streak, const std::u16string& heading);
    // Today's summary, once every word of the day is found.
    void ShowToday();
    // Yesterday's summary, once: at the first start after yesterday was played.
    void ShowYesterdayOnce();
    void Hide();

private:
    Routine showYesterdayLater(DayResult day, int32_t streak);
};

}  // namespace hexaletra
