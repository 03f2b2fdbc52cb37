// Rewarded videos: a watched video reveals an unfound word, or refills the three tips.

#include "game/RewardedVideos.h"

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Puzzle.h"
#include "startup/ParseWords.h"
#include "views/PopulateGrid.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

// The advertising service answers in a later frame; by then a scene reload may have
// destroyed the game controller, and the answer then finds nobody (whileAlive).

void RewardedVideos::ShowPopupRewADS()
{
    views.RewardedADS->open();
}

void RewardedVideos::watch(ShowPopUP* offer, void (RewardedVideos::*done)(bool))
{
    offer->close();
    game_.services().ads->showRewarded(game_.whileAlive([this, done](bool completed) { (this->*done)(completed); }));
}

void RewardedVideos::ShowRewADS()
{
    watch(views.RewardedADS, &RewardedVideos::CompleteMethod);
}

void RewardedVideos::CompleteMethod(bool completed)
{
    if (!completed) {
        views.rewardedAdsIcon->setActive(false);
        return;
    }
    Puzzle puzzle = game_.parseWords->puzzle();
    const std::vector<int32_t> unfound = puzzle.unfound();
    const bool revealed = !unfound.empty();
    std::int32_t k = -1;
    if (revealed) {
        const int a = game_.services().random->range(0, static_cast<int>(unfound.size()));
        k = unfound[static_cast<std::size_t>(a)];
        // Flagged (a revealed word earns no points) and saved before it is shown.
        puzzle.reveal(k);
    }
    game_.savegame->SaveNewWords();
    if (revealed) {
        game_.setWords->updateWords();
        views.rewardedAdsIcon->setActive(false);
        views.newWordTxt->setText((*game_.pad.diccionario)[static_cast<std::size_t>(k)]);
        views.NewWord->open();
    }
    game_.score.refresh();
    if (game_.parseWords->dayCompleted) {
        game_.dialogs.views.Congrats->open();
        views.rewardedAdsIcon->setActive(false);
    }
}

void RewardedVideos::ShowPopupRewADS_TIPS()
{
    views.RewardedADS_TIPS->open();
}

void RewardedVideos::ShowRewADS_TIPS()
{
    watch(views.RewardedADS_TIPS, &RewardedVideos::CompleteMethod_TIPS);
}

void RewardedVideos::CompleteMethod_TIPS(bool completed)
{
    views.rewardedAdsIconTips->setActive(false);
    if (completed) game_.tips.refill();
}

void RewardedVideos::ShowPopUpNewWord()
{
    views.NewWord->open();
}

void RewardedVideos::HideNewWord()
{
    views.NewWord->close();
}

void RewardedVideos::showOffers(bool available, bool dayCompleted, bool tipsLeft)
{
    const bool offered = available && !dayCompleted;
    views.rewardedAdsIcon->setActive(offered);
    views.rewardedAdsIconTips->setActive(offered && !tipsLeft);
}

}  // namespace hexaletra
