// The game controller's popup wrappers: one call each, for the controls of the scene.

#include "game/Game.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

void Game::ShowGameInfo() { GameInfo->open(); }

void Game::ShowPause()
{
    Paused = true;
    GameSettings->open();
}

void Game::ResumePause()
{
    GameSettings->close();
    Paused = false;
}

void Game::ShowGameCompleted() { Congrats->open(); }

void Game::ShowYesterdayWords() { YesterdayWords->open(); }

void Game::ShowPopupEXIT() { ExitGamePopup->open(); }

void Game::ShowPopUpNewWord() { NewWord->open(); }

void Game::HideNewWord() { NewWord->close(); }

}  // namespace hexaletra
