// Stand-in for the word check until it exists: it ends as every check does, with an empty word line.
#include "engine/Parts.h"
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("CheckWord"), true);

void Game::CheckWord()
{
    (void)registered;
    test::recordStandIn("CheckWord");
    if (theWord) theWord->text.clear();
    countLet = 0;
}

}  // namespace hexaletra
