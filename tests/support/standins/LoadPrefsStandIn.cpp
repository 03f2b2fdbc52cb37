// Stand-in for the progress load until it exists: it starts play, as the real one ends by doing.
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("LoadPrefs"), true);

void GamePreferencesManager::LoadPrefs()
{
    (void)registered;
    test::recordStandIn("LoadPrefs");
    if (game) game->InitGame();
}

}  // namespace hexaletra
