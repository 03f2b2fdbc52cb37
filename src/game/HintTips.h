#pragma once
// Hint tips: three a day, each showing an unfound word of today's list with one of its
// letters masked by "#" wherever it occurs; the tips menu and the notice of the tip.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace hexaletra {

class Game;
class GamePreferencesManager;
class SceneObject;
class ShowPopUP;
struct TextLabel;

class HintTips {
public:
    struct Views {
        SceneObject* TipsIcon = nullptr;  // PISTAS on the play screen
        SceneObject* TipsIconAnim = nullptr;
        ShowPopUP* Tips = nullptr;  // the tips menu
        SceneObject* Owl01 = nullptr;
        SceneObject* Owl02 = nullptr;
        SceneObject* Owl03 = nullptr;
        // The tips menu's rows of the hints revealed today, shown until their words are found.
        std::array<TextLabel*, 3> tipHints{};
        ShowPopUP* NewWordTIPS = nullptr;  // the notice of the tip
        TextLabel* nwTips_TXT = nullptr;
    };
    // One tip: its button, its flag in the progress store and that flag's save.
    struct TipSlot {
        SceneObject* button;
        bool* available;
        void (GamePreferencesManager::*save)();
    };
    // A revealed hint: the word it hints at (its index in today's list) and what it shows.
    // Hints are progress: kept in the save file with the day and list they were drawn on.
    struct RevealedHint {
        int32_t word;
        std::u16string text;
    };

    explicit HintTips(Game& game) : game_(game) {}

    Views views;
    bool tipsON = true;  // at least one tip is left

    void ShowPopUpTIPS();
    void HideTIPS();
    void OWL01_TIP();
    void OWL02_TIP();
    void OWL03_TIP();
    Routine ShowNewWordTIPS();
    void HideNewWordTIPS();
    std::array<TipSlot, 3> tipSlots();
    // The three tips back (a watched video).
    void refill();
    // The unfound-word draw's collection: indexes of today's words not found yet, ascending.
    std::vector<int32_t> unfoundWords() const;
    std::vector<RevealedHint> revealedHints() const;  // today's, whose words are still unfound
    void keepHint(int32_t word, const std::u16string& text);
    std::u16string hintsDay() const;  // the date and the day's list that the stored hints belong to

private:
    void useTip(const TipSlot& tip);
    Game& game_;
};

}  // namespace hexaletra
