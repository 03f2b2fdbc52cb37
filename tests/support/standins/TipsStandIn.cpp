// Stand-in for the hint tips until they exist: each action only records that it ran.
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("ShowPopUpTIPS"), true);

void Game::ShowPopUpTIPS()
{
    (void)registered;
    test::recordStandIn("ShowPopUpTIPS");
}
void Game::HideTIPS() { test::recordStandIn("HideTIPS"); }
void Game::OWL01_TIP() { test::recordStandIn("OWL01_TIP"); }
void Game::OWL02_TIP() { test::recordStandIn("OWL02_TIP"); }
void Game::OWL03_TIP() { test::recordStandIn("OWL03_TIP"); }
void Game::HideNewWordTIPS() { test::recordStandIn("HideNewWordTIPS"); }

}  // namespace hexaletra
