#include "game/Game.h"

#include "game/Config.h"

namespace hexaletra {

Game* Game::Instance = nullptr;
int32_t Game::playerScore = 0;

Game::Game() : maxLet(Config::maxLetters), ScreenTransition(Config::scrTransition) {}

}  // namespace hexaletra
