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
    StartupComponents c;
    c.date = o.headerDate->addComponent<ShowDate>();
    c.date->mainClock = o.headerDate->label();

    c.fire = o.loadingLine->addComponent<FirestoreManager>();
    c.fire->iText = o.loadingLine->label();
    c.fire->getDate = c.date;
    c.fire->savegame = o.savegame;

    c.countdown = o.countdown->addComponent<TimeNextDay>();
    c.countdown->timeTXT = o.countdown->label();
    c.countdown->game = o.game;
    c.countdown->firestoreData = c.fire;

    if (o.savegame) o.savegame->fire = c.fire;
    if (o.game) o.game->fire = c.fire;
    return c;
}

}  // namespace hexaletra::wiring
