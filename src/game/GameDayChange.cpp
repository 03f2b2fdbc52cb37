// The game controller's part of the day change: the new-day notice, the cover
// fading back in and the reload of the game scene.

#include "engine/Engine.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

void Game::ShowPopUpNewDay()
{
    if (NewDay) NewDay->open();
    start(newDayReset());
}

void Game::HideNewDay()
{
    if (NewDay) NewDay->close();
}

Routine Game::newDayReset()
{
    co_await wait(2.0f);
    HideNewDay();
    ready = false;  // a fade-away of the cover still waiting does nothing now
    if (fadeScreenGO) fadeScreenGO->setActive(true);
    if (fadeScreen) tweens().opacity(fadeScreen, 1.0f, Config::fadeIn);
    co_await wait(1.0f);
    engine().loadScene("Game");
}

}  // namespace hexaletra
