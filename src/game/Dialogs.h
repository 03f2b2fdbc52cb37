#pragma once
// The dialogs of the top bar, the words screen and the day: help, settings, yesterday's
// words, the completion notice and the exit question; and our own panels beyond them.

#include <vector>

namespace hexaletra {

class SceneObject;
class ShowPopUP;
struct TextLabel;

class Dialogs {
public:
    struct Views {
        ShowPopUP* GameInfo = nullptr;
        // AJUSTES, with its haptics row and SALIR DEL JUEGO (which says what to do where the
        // game cannot close).
        ShowPopUP* GameSettings = nullptr;
        SceneObject* haptikAvailable = nullptr;
        TextLabel* exitRowTXT = nullptr;
        std::vector<ShowPopUP*> panels;  // our own panels: the rank ladder, ...
        ShowPopUP* YesterdayWords = nullptr;
        ShowPopUP* Congrats = nullptr;
        ShowPopUP* ExitGamePopup = nullptr;
    };

    Views views;
    bool Paused = false;  // true while the settings popup is open

    void ShowGameInfo();
    void ShowPause();
    void ResumePause();
    void ShowGameCompleted();
    void ShowYesterdayWords();
    void ShowPopupEXIT();
};

}  // namespace hexaletra
