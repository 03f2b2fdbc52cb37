// The game controller's life: registration, the start of play behind the fading cover,
// the frame step (back key, hint and video buttons) and quitting.

#include "game/Game.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/Services.h"
#include "progress/GamePreferencesManager.h"
#include "progress/PlayerStats.h"
#include "puzzle/Ranks.h"
#include "startup/ParseWords.h"
#include "views/DaySummary.h"
#include "views/HighContrast.h"
#include "views/PopulateGrid.h"
#include "views/ShowPopUP.h"
#include "views/SoundManager.h"

namespace hexaletra {

Game::Game() = default;

void Game::created()
{
    // One controller per scene: a second one removes its own object.
    if (engine().liveComponent<Game>(this)) engine().destroy(object());
}

void Game::InitGame()
{
    promo.showStoreCaption();
    score.views.scoreBox->group()->alpha = 0.0f;
    soundManager = object()->getComponent<SoundManager>();

    parseWords->initData();
    setWords->Populate();

    pad.initData();
    pad.ShuffleLetters();
    pad.ClearWord();
    pad.countLet = 0;

    check.hideMSG();

    score.aciertos = parseWords->aciertos;
    score.numWords = parseWords->totalWords();
    score.nivel = Ranks::wordsPerRank(score.numWords);

    score.views.slider->value = 0.0f;
    score.setLevel();
    if (stats) stats->Refresh();
    if (daySummary) daySummary->ShowYesterdayOnce();

    parseWords->checkTotalDiscovered();
    if (parseWords->dayCompleted) videos.showOffers(false, true, tips.tipsON);

    tweens().scale(screens.views.homeAnimHexa, {1.1f, 1.1f, 1.1f}, 0.4f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    tweens().scale(tips.views.TipsIconAnim, {0.6f, 0.6f, 0.6f}, 0.4f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);

    const std::array<bool, 3>& left = savegame->progress.tips;
    tips.tipsON = left[0] || left[1] || left[2];
    tips.views.TipsIcon->setActive(tips.tipsON);

    if (!services().haptics->canVibrate()) {
        dialogs.views.haptikAvailable->setActive(false);
        savegame->HaptikActive = false;
    }

    if (palette.views.highContrast) palette.views.highContrast->Load();
    palette.DarkModeONOFF(savegame->DarkActive);

    screens.showHomeProgress();
    promo.restart();

    cover.ready = true;
    start(cover.FadeNow());
}

void Game::step(float frameTime)
{
    (void)frameTime;
    // The first frame whose input reached the screens, not the cover: a mark for the log
    // (and the launch benchmark), once per scene.
    if (!playableTold_ && cover.lifted()) {
        playableTold_ = true;
        log().info("Playable: presses reach the screens");
    }
    if (services().system->platform() == PlatformKind::Android && engine().backKeyDown()) {
        dialogs.views.ExitGamePopup->open();
        return;
    }

    const bool completed = parseWords->dayCompleted;
    videos.showOffers(services().ads->rewardedAvailable(), completed, tips.tipsON);
    if (completed) tips.views.TipsIcon->setActive(false);
}

void Game::ExitGameNow()
{
    System& system = *services().system;
    if (!system.canQuit()) {
        // A page cannot close its tab: the quit save runs (each time), the question closes
        // and the settings' row says what to do.
        if (engine().onQuit) engine().onQuit();
        system.quit();
        dialogs.views.ExitGamePopup->close();
        if (dialogs.views.exitRowTXT) dialogs.views.exitRowTXT->setText(u"Puedes cerrar esta pestaña");
        return;
    }
    // The engine's quit runs the progress store's quit save: one quit, one save.
    engine().quit();
    system.quit();
}

std::vector<ShowPopUP*> Game::allDialogs() const
{
    const Dialogs::Views& d = dialogs.views;
    std::vector<ShowPopUP*> all{d.GameInfo,
                                d.GameSettings,
                                d.Congrats,
                                d.YesterdayWords,
                                videos.views.RewardedADS,
                                videos.views.RewardedADS_TIPS,
                                dayChange.views.NewDay,
                                d.ExitGamePopup,
                                videos.views.NewWord,
                                tips.views.NewWordTIPS,
                                tips.views.Tips};
    all.insert(all.end(), d.panels.begin(), d.panels.end());
    return all;
}

RankStanding Game::rankStanding() const
{
    return {score.aciertos, score.numWords, score.nivel, score.levelNumber};
}

void Game::repaint()
{
    if (savegame) palette.DarkModeONOFF(savegame->DarkActive);
}

std::array<TextLabel*, 2> Game::captionsOnTeal() const
{
    return {palette.views.shareTXT, palette.views.rateTXT};
}

}  // namespace hexaletra
