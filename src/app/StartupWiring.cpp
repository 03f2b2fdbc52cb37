#include "app/StartupWiring.h"

#include "engine/SceneObject.h"
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "startup/FirestoreManager.h"
#include "startup/ShowDate.h"
#include "startup/TimeNextDay.h"

namespace hexaletra::wiring {

StartupComponents startup(const Startup& o)
{
    auto carrier = [&o](SceneObject* label, const char* name) { return o.holder ? o.holder->addChild(name) : label; };
    StartupComponents c;
    c.date = carrier(o.headerDate, "ShowDate")->addComponent<ShowDate>();
    c.date->mainClock = o.headerDate->label();

    c.fire = carrier(o.loadingLine, "FirestoreManager")->addComponent<FirestoreManager>();
    c.fire->iText = o.loadingLine->label();
    c.fire->getDate = c.date;
    c.fire->savegame = o.savegame;

    c.countdown = carrier(o.countdown, "TimeNextDay")->addComponent<TimeNextDay>();
    c.countdown->timeTXT = o.countdown->label();
    c.countdown->game = o.game;
    c.countdown->firestoreData = c.fire;

    if (o.savegame) o.savegame->fire = c.fire;
    if (o.game) o.game->fire = c.fire;
    return c;
}

}  // namespace hexaletra::wiring
