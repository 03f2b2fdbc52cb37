// The game controller's life: registration, the start of play behind the fading cover,
// the frame step (back key, hint and video icons) and quitting.

#include "game/Game.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "startup/Config.h"
#include "startup/ParseWords.h"
#include "platform/Services.h"
#include "progress/GamePreferencesManager.h"
#include "progress/PlayerStats.h"
#include "puzzle/Ranks.h"
#include "views/DaySummary.h"
#include "views/HighContrast.h"
#include "views/PopulateGrid.h"
#include "views/ShowPopUP.h"
#include "views/SoundManager.h"

namespace hexaletra {

Game::Game() : maxLet(Config::maxLetters), ScreenTransition(Config::scrTransition) {}

void Game::created()
{
    // One controller per scene: a second one removes its own object.
    if (engine().liveComponent<Game>(this)) engine().destroy(object());
}

void Game::InitGame()
{
    // The caption under the rate button says where it goes.
    const PlatformKind platform = services().system->platform();
    iconAndroid->setActive(platform == PlatformKind::Android);
    iconiOS->setActive(platform == PlatformKind::IOS);
    if (iconWeb) iconWeb->setActive(platform != PlatformKind::Android && platform != PlatformKind::IOS);

    scoreBox->group()->alpha = 0.0f;
    soundManager = object()->getComponent<SoundManager>();

    parseWords->initData();
    setWords->Populate();

    initData();
    ShuffleLetters();
    ClearWord();
    countLet = 0;

    hideMSG();

    aciertos = parseWords->aciertos;
    numWords = parseWords->totalWords;
    nivel = Ranks::wordsPerRank(numWords);

    slider->value = 0.0f;
    setLevel();
    if (stats) stats->Refresh();
    if (daySummary) daySummary->ShowYesterdayOnce();

    parseWords->checkTotalDiscovered();
    if (parseWords->dayCompleted) {
        rewardedAdsIcon->setActive(false);
        rewardedAdsIconTips->setActive(false);
    }

    tweens().scale(homeAnimHexa, {1.1f, 1.1f, 1.1f}, 0.4f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    tweens().scale(TipsIconAnim, {0.6f, 0.6f, 0.6f}, 0.4f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);

    tipsON = savegame->tipOwl01 || savegame->tipOwl02 || savegame->tipOwl03;
    TipsIcon->setActive(tipsON);

    if (!services().haptics->canVibrate()) {
        haptikAvailable->setActive(false);
        savegame->HaptikActive = false;
    }

    if (highContrast) highContrast->Load();
    DarkModeONOFF(savegame->DarkActive);

    showHomeProgress();
    CrossPromo->setActive(false);
    start(ShowCrossPromo());

    ready = true;
    start(FadeNow());
}

Routine Game::FadeNow()
{
    co_await wait(0.5f);
    // The new-day sequence clears `ready` when it wants the cover to stay.
    if (!ready) co_return;
    tweens().opacity(fadeScreen, 0.0f, Config::fadeIn).onComplete(whileAlive([this] { hideFade(); }));
    ready = false;
}

void Game::hideFade() { fadeScreenGO->setActive(false); }

void Game::step(float frameTime)
{
    (void)frameTime;
    // The first frame whose input reached the screens, not the cover: a mark for the log
    // (and the launch benchmark), once per scene.
    if (!playableTold && fadeScreenGO && !fadeScreenGO->activeInHierarchy()) {
        playableTold = true;
        log().info("Playable: presses reach the screens");
    }
    if (services().system->platform() == PlatformKind::Android && engine().backKeyDown()) {
        ExitGamePopup->open();
        return;
    }

    const bool completed = parseWords->dayCompleted;
    if (services().ads->rewardedAvailable() && !completed) {
        rewardedAdsIcon->setActive(true);
        rewardedAdsIconTips->setActive(!tipsON);
    } else {
        rewardedAdsIcon->setActive(false);
        rewardedAdsIconTips->setActive(false);
    }

    if (completed) TipsIcon->setActive(false);
}

void Game::ExitGameNow()
{
    System& system = *services().system;
    if (!system.canQuit()) {
        // A page cannot close its tab: the quit save runs (each time), the question closes
        // and the settings' row says what to do.
        if (engine().onQuit) engine().onQuit();
        system.quit();
        ExitGamePopup->close();
        if (exitRowTXT) exitRowTXT->setText(u"Puedes cerrar esta pestaña");
        return;
    }
    // The engine's quit runs the progress store's quit save: one quit, one save.
    engine().quit();
    system.quit();
}

}  // namespace hexaletra
