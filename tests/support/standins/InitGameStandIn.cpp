// Stand-in for the start of play until it exists: records the call and lets the cover fade.
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("InitGame"), true);

void Game::InitGame()
{
    (void)registered;
    test::recordStandIn("InitGame");
    ready = true;
}

}  // namespace hexaletra
