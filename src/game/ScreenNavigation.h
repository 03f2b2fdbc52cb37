#pragma once
// The four screens and the cross-fade between them; INICIO's line of the player's day.

#include <cstdint>
#include <string>

namespace hexaletra {

class Game;
class SceneObject;

class ScreenNavigation {
public:
    struct Views {
        SceneObject* HOME = nullptr;  // each screen's panel (group opacity)
        SceneObject* PLAY = nullptr;
        SceneObject* WORDS = nullptr;
        SceneObject* PROFILE = nullptr;
        SceneObject* HOME_GO = nullptr;
        SceneObject* PLAY_GO = nullptr;
        SceneObject* WORDS_GO = nullptr;
        SceneObject* PROFILE_GO = nullptr;
        SceneObject* homeAnimHexa = nullptr;  // INICIO's pulsing emblem
        // INICIO's line of the player's day once a word is found (found of total and rank),
        // a press on it goes to JUGAR; until then the emblem shows there.
        SceneObject* homeProgress = nullptr;
    };

    explicit ScreenNavigation(Game& game);

    Views views;
    int32_t activeSCR = 1;
    float ScreenTransition;  // Config::scrTransition
    std::u16string lastOption = u" ";

    void ChangeScreen(const std::u16string& activeScreen);
    void showHomeProgress();
    void hideAllButActive();  // the hide handler of the screen chosen last
    void hideHOME();
    void hidePLAY();
    void hideWORDS();
    void hidePROFILE();

private:
    Game& game_;
};

}  // namespace hexaletra
