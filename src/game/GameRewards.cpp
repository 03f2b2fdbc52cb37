// Rewarded videos: a watched video reveals an unfound word, or refills the three tips.

#include <memory>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Puzzle.h"
#include "views/PopulateGrid.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

// The advertising service answers in a later frame; by then a scene reload may have
// destroyed this controller, and the answer then finds nobody (whileAlive).

void Game::ShowPopupRewADS()
{
    RewardedADS->open();
}

void Game::ShowRewADS()
{
    RewardedADS->close();
    services().ads->showRewarded(whileAlive([this](bool completed) { CompleteMethod(completed); }));
}

void Game::CompleteMethod(bool completed)
{
    if (!completed) {
        rewardedAdsIcon->setActive(false);
        return;
    }
    Puzzle puzzle = parseWords->puzzle();
    const std::vector<int32_t> unfound = puzzle.unfound();
    const bool revealed = !unfound.empty();
    std::int32_t k = -1;
    if (revealed) {
        const int a = services().random->range(0, static_cast<int>(unfound.size()));
        k = unfound[static_cast<std::size_t>(a)];
        // Flagged (a revealed word earns no points) and saved before it is shown.
        puzzle.reveal(k);
    }
    savegame->SaveNewWords();
    if (revealed) {
        setWords->updateWords();
        rewardedAdsIcon->setActive(false);
        newWordTxt->setText((*diccionario)[static_cast<std::size_t>(k)]);
        NewWord->open();
    }
    parseWords->checkTotalDiscovered();
    aciertos = puzzle.found();
    setLevel();
    if (parseWords->dayCompleted) {
        Congrats->open();
        rewardedAdsIcon->setActive(false);
    }
}

void Game::ShowPopupRewADS_TIPS()
{
    RewardedADS_TIPS->open();
}

void Game::ShowRewADS_TIPS()
{
    RewardedADS_TIPS->close();
    services().ads->showRewarded(whileAlive([this](bool completed) { CompleteMethod_TIPS(completed); }));
}

void Game::CompleteMethod_TIPS(bool completed)
{
    if (!completed) {
        rewardedAdsIconTips->setActive(false);
        return;
    }
    for (const TipSlot& tip : tipSlots()) {
        tip.button->setActive(true);
        *tip.available = true;
        (savegame->*tip.save)();
    }
    rewardedAdsIconTips->setActive(false);
    TipsIcon->setActive(true);
    tipsON = true;
}

}  // namespace hexaletra
