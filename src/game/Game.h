#pragma once
// The game controller: the coordinator of the day. It starts play once the day and the
// progress are loaded, steps every frame (back key, the hint and video buttons) and
// quits; the screens and dialogs are its controllers below, each owning the views that
// the scene's builder made for it.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/CrossPromotion.h"
#include "game/DayChange.h"
#include "game/Dialogs.h"
#include "game/HintTips.h"
#include "game/LetterPad.h"
#include "game/Palette.h"
#include "game/RewardedVideos.h"
#include "game/ScoreBoard.h"
#include "game/ScreenNavigation.h"
#include "game/StartCover.h"
#include "game/WordCheck.h"
#include "views/PlayState.h"

namespace hexaletra {

class SoundManager;
class PopulateGrid;
class ParseWords;
class GamePreferencesManager;
class DayLoader;
class PlayerStats;
class DaySummary;

class Game final : public Component, public PlayState {
public:
    Game();

    // The components of the day that the controllers work with, wired by the scene.
    SoundManager* soundManager = nullptr;
    ParseWords* parseWords = nullptr;            // the day's puzzle
    GamePreferencesManager* savegame = nullptr;  // the progress store
    DayLoader* dayLoader = nullptr;
    PopulateGrid* setWords = nullptr;  // today's word list
    PlayerStats* stats = nullptr;      // the player's days, shown on the profile
    DaySummary* daySummary = nullptr;  // a day's summary: at its completion, and the day after

    // The controllers, one per screen or dialog family.
    StartCover cover{*this};
    LetterPad pad{*this};
    WordCheck check{*this};
    ScoreBoard score{*this};
    ScreenNavigation screens{*this};
    Dialogs dialogs;
    Palette palette{*this};
    HintTips tips{*this};
    RewardedVideos videos{*this};
    CrossPromotion promo{*this};
    DayChange dayChange{*this};

    void created() override;  // a second controller in the scene removes its own object
    void step(float frameTime) override;
    void InitGame();
    void ExitGameNow();
    // Every dialog of the scene, in the order of the controllers.
    std::vector<ShowPopUP*> allDialogs() const;

    // What the views read and ask (PlayState).
    void ChangeScreen(const std::u16string& activeScreen) override { screens.ChangeScreen(activeScreen); }
    int32_t activeScreen() const override { return screens.activeSCR; }
    RankStanding rankStanding() const override;
    void repaint() override;  // the palette of the settings anew
    Color bodyText() const override { return palette.bodyText(); }
    std::array<TextLabel*, 2> captionsOnTeal() const override;

private:
    bool playableTold_ = false;  // the log has said that presses reach the screens
};

}  // namespace hexaletra
