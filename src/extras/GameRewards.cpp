// Rewarded videos: a watched video reveals an unfound word, or refills the three tips.

#include <memory>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "game/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "screens/PopulateGrid.h"
#include "screens/ShowPopUP.h"

namespace hexaletra {

namespace {

// The advertising service answers in a later frame; by then a scene reload may have
// destroyed this controller. The answer then finds nobody and is dropped.
std::function<void(bool)> whileAlive(Game& game, void (Game::*reward)(bool))
{
    std::weak_ptr<bool> alive = game.object()->token();
    Game* g = &game;
    return [alive, g, reward](bool completed) {
        if (!alive.expired()) (g->*reward)(completed);
    };
}

}  // namespace

void Game::ShowPopupRewADS()
{
    RewardedADS->Pause();
}

void Game::ShowRewADS()
{
    RewardedADS->Resume();
    services().ads->showRewarded(whileAlive(*this, &Game::CompleteMethod));
}

void Game::CompleteMethod(bool completed)
{
    if (!completed) {
        rewardedAdsIcon->setActive(false);
        return;
    }
    const std::vector<int32_t> unfound = unfoundWords();
    const bool revealed = !unfound.empty();
    if (revealed) {
        const int a = services().random->range(0, static_cast<int>(unfound.size()));
        const auto k = static_cast<std::size_t>(unfound[static_cast<std::size_t>(a)]);
        (*parseWords->acertadas)[k] = 1;
        setWords->updateWords();
        rewardedAdsIcon->setActive(false);
        newWordTxt->setText((*diccionario)[k]);
        NewWord->Pause();
    }
    parseWords->checkTotalDiscovered();
    if (revealed) ++aciertos;
    setLevel();
    // The scores stay as they are: a revealed word earns no points.
    savegame->SaveNewWords();
    if (parseWords->dayCompleted) {
        Congrats->Pause();
        rewardedAdsIcon->setActive(false);
    }
}

void Game::ShowPopupRewADS_TIPS()
{
    RewardedADS_TIPS->Pause();
}

void Game::ShowRewADS_TIPS()
{
    RewardedADS_TIPS->Resume();
    services().ads->showRewarded(whileAlive(*this, &Game::CompleteMethod_TIPS));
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
