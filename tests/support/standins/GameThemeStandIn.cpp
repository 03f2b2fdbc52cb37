// Stand-in for the palette repaint until it exists.
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("DarkModeONOFF"), true);

void Game::DarkModeONOFF(bool)
{
    (void)registered;
    test::recordStandIn("DarkModeONOFF");
}

}  // namespace hexaletra
