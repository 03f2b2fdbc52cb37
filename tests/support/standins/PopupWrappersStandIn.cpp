// Stand-in for the controller's popup wrappers until they exist.
#include "game/Game.h"
#include "screens/ShowPopUP.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("ShowPopupEXIT"), true);

void Game::ShowPopupEXIT()
{
    (void)registered;
    test::recordStandIn("ShowPopupEXIT");
    if (ExitGamePopup) ExitGamePopup->Pause();
}

}  // namespace hexaletra
