// Stand-in for the cross-promotion routine until it exists: it leaves the icon hidden.
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("ShowCrossPromo"), true);

Routine Game::ShowCrossPromo()
{
    (void)registered;
    test::recordStandIn("ShowCrossPromo");
    co_return;
}

}  // namespace hexaletra
