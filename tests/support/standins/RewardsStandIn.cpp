// Stand-in for the rewarded videos until they exist: each action only records that it ran.
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("ShowPopupRewADS"), true);

void Game::ShowPopupRewADS()
{
    (void)registered;
    test::recordStandIn("ShowPopupRewADS");
}
void Game::ShowRewADS() { test::recordStandIn("ShowRewADS"); }
void Game::ShowPopupRewADS_TIPS() { test::recordStandIn("ShowPopupRewADS_TIPS"); }
void Game::ShowRewADS_TIPS() { test::recordStandIn("ShowRewADS_TIPS"); }

}  // namespace hexaletra
