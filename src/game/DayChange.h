#pragma once
// The day change: the new-day notice (opened by the countdown), the cover fading back
// in and the reload of the game scene.

#include "engine/Routine.h"

namespace hexaletra {

class Game;
class ShowPopUP;

class DayChange {
public:
    struct Views {
        ShowPopUP* NewDay = nullptr;
    };

    explicit DayChange(Game& game) : game_(game) {}

    Views views;

    void ShowPopUpNewDay();
    void HideNewDay();
    Routine newDayReset();

private:
    Game& game_;
};

}  // namespace hexaletra
