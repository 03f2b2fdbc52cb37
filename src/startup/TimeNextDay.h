#pragma once
// The countdown to the next local date's first instant (midnight, or the end of a clock
// change that skips it), the new-day trigger and the interstitial timer.

#include <functional>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "platform/Calendar.h"

namespace hexaletra {

class DayLoader;

class TimeNextDay final : public Component {
public:
    TextLabel* timeTXT = nullptr;
    std::function<void()> newDay;  // the countdown reached the new day (once per scene)
    DateTime tomorrow;
    DateTime today;
    DayLoader* dayLoader = nullptr;
    float timer = 0.0f;
    float adsEverySeconds = 0.0f;
    bool readyUpdate = false;

    void step(float frameTime) override;
    void InterstitialClosed();

private:
    bool newDayStarted_ = false;  // the new-day sequence starts once per scene
};

}  // namespace hexaletra
