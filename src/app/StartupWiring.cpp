/*
 * Builds the loading, date and countdown components and links them to their labels, to each other,
 * to the game and to the store. The date component comes first because the day loader needs it,
 * and the loader precedes the countdown that points to it.
 */
#include "app/StartupWiring.h"

#include "engine/SceneObject.h"
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "startup/DayLoader.h"
#include "startup/ShowDate.h"
#include "startup/TimeNextDay.h"

namespace hexaletra::wiring {

void reportTo(GamePreferencesManager& store, Game& game)
{
    store.loaded = [&game] { game.InitGame(); };
    store.darkChanged = [&game](bool dark) { game.palette.DarkModeONOFF(dark); };
}

StartupComponents startup(const Startup& o)
{
    // With a holder each component gets its own child object there; otherwise it sits on the
    // label.
    auto carrier = [&o](SceneObject* label, const char* name) { return o.holder ? o.holder->addChild(name) : label; };
    StartupComponents c;
    c.date = carrier(o.headerDate, "ShowDate")->addComponent<ShowDate>();
    c.date->mainClock = o.headerDate->label();

    c.dayLoader = carrier(o.loadingLine, "DayLoader")->addComponent<DayLoader>();
    c.dayLoader->iText = o.loadingLine->label();
    c.dayLoader->getDate = c.date;
    c.dayLoader->savegame = o.savegame;

    c.countdown = carrier(o.countdown, "TimeNextDay")->addComponent<TimeNextDay>();
    c.countdown->timeTXT = o.countdown->label();
    // Captures the game pointer itself, since the callback may run after the Startup struct is
    // gone.
    if (Game* game = o.game) c.countdown->newDay = [game] { game->dayChange.ShowPopUpNewDay(); };
    c.countdown->dayLoader = c.dayLoader;

    if (o.savegame) o.savegame->loadedDay = c.dayLoader;
    if (o.game) o.game->dayLoader = c.dayLoader;
    return c;
}

}  // namespace hexaletra::wiring
