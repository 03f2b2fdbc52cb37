// The dialogs' wrappers: one call each, for the controls of the scene.

#include "game/Dialogs.h"

#include "views/ShowPopUP.h"

namespace hexaletra {

void Dialogs::ShowGameInfo()
{
    views.GameInfo->open();
}

void Dialogs::ShowPause()
{
    Paused = true;
    views.GameSettings->open();
}

void Dialogs::ResumePause()
{
    views.GameSettings->close();
    Paused = false;
}

void Dialogs::ShowGameCompleted()
{
    views.Congrats->open();
}

void Dialogs::ShowYesterdayWords()
{
    views.YesterdayWords->open();
}

void Dialogs::ShowPopupEXIT()
{
    views.ExitGamePopup->open();
}

}  // namespace hexaletra
