// Stand-in for the cross promotion until it exists: its first step, the connectivity check.
#include "engine/Engine.h"
#include "game/Config.h"
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("ShowCrossPromo"), true);

Routine Game::ShowCrossPromo()
{
    (void)registered;
    test::recordStandIn("ShowCrossPromo");
    services().http->get(Config::checkInternetURL(), [](const HttpResult&) {});
    co_return;
}

void Game::OnCrossPromoButtonPressed() { test::recordStandIn("OnCrossPromoButtonPressed"); }

}  // namespace hexaletra
