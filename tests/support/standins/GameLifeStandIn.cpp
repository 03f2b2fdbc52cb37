// Stand-in for the game controller's creation, frame step and destruction until they exist.
#include "game/Game.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("Game"), true);

void Game::created()
{
    (void)registered;
    Instance = this;
}
void Game::step(float) {}
void Game::destroyed()
{
    if (Instance == this) Instance = nullptr;
}

}  // namespace hexaletra
