// The game controller's part of the day change: the new-day notice, the cover
// fading back in and the reload of the game scene.

#include "game/DayChange.h"

#include "engine/Engine.h"
#include "game/Game.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

void DayChange::ShowPopUpNewDay()
{
    if (views.NewDay) views.NewDay->open();
    game_.start(newDayReset());
}

void DayChange::HideNewDay()
{
    if (views.NewDay) views.NewDay->close();
}

Routine DayChange::newDayReset()
{
    co_await wait(2.0f);
    HideNewDay();
    game_.cover.fadeBackIn();
    co_await wait(1.0f);
    game_.engine().loadScene("Game");
}

}  // namespace hexaletra
