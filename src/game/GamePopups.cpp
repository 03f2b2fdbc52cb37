// The game controller's popup wrappers: one call each, for the controls of the scene.

#include "game/Game.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

void Game::ShowGameInfo() { GameInfo->Pause(); }

void Game::ShowPause()
{
    Paused = true;
    GameSettings->Pause();
}

void Game::ResumePause()
{
    GameSettings->Resume();
    Paused = false;
}

void Game::ShowGameCompleted() { Congrats->Pause(); }

void Game::ShowYesterdayWords() { YesterdayWords->Pause(); }

void Game::ShowPopupEXIT() { ExitGamePopup->Pause(); }

void Game::ShowPopUpNewWord() { NewWord->Pause(); }

void Game::HideNewWord() { NewWord->Resume(); }

}  // namespace hexaletra
