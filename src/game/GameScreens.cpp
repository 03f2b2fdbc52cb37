// The four screens and the cross-fade between them.

#include <array>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "platform/Text.h"
#include "progress/PlayerStats.h"
#include "views/SoundManager.h"

namespace hexaletra {

namespace {

// The group's alpha takes precedence over the image's. A panel with neither counts as fully
// opaque, and a null one as already faded out, so ChangeScreen skips it.
float opacityOf(const SceneObject* panel)
{
    if (!panel) return 0.0f;
    if (panel->group()) return panel->group()->alpha;
    if (panel->image()) return panel->image()->color.a;
    return 1.0f;
}

// Keeps the same precedence as opacityOf, so that what is written here is what is read there. A
// panel with neither group nor image stays unchanged.
void setOpacity(SceneObject* panel, float alpha)
{
    if (!panel) return;
    if (panel->group())
        panel->group()->alpha = alpha;
    else if (panel->image())
        panel->image()->color.a = alpha;
}

void hide(SceneObject* obj)
{
    if (obj) obj->setActive(false);
}

}  // namespace

// The progress button and the animated hexagon exclude each other: with no word found the hexagon
// shows, from the first word on the button does.
void Game::showHomeProgress()
{
    if (!homeProgress || !parseWords) return;
    const bool playing = aciertos > 0;
    homeProgress->setActive(playing);
    if (homeAnimHexa) homeAnimHexa->setActive(!playing);
    if (!playing) return;
    // The rank name is the one the last setLevel stored; with 3 of 20 words found the caption
    // begins "LLEVAS 3 DE 20".
    if (SceneObject* caption = homeProgress->child(0); caption && caption->label())
        caption->label()->setText(u"LLEVAS " + toU16(aciertos) + u" DE " + toU16(parseWords->totalWords) + u" · " +
                                  rango + u" · JUGAR");
}

void Game::ChangeScreen(const std::u16string& activeScreen)
{
    // Choosing the current option again ends here, before the click sound and without restarting
    // the fade.
    if (activeScreen == lastOption) return;
    if (soundManager) soundManager->PlayClickBtnSFX();
    lastOption = activeScreen;

    struct Route {
        SceneObject* panel;
        SceneObject* screen;
        float fadeIn;
        std::array<SceneObject*, 3> fadedOut;  // in this order
        int32_t number;
    };
    // The words screen fades in four times slower than the others.
    const Route home{HOME, HOME_GO, ScreenTransition, {PLAY, WORDS, PROFILE}, 1};
    const Route play{PLAY, PLAY_GO, ScreenTransition, {HOME, WORDS, PROFILE}, 2};
    const Route words{WORDS, WORDS_GO, 0.4f, {PLAY, HOME, PROFILE}, 3};
    const Route profile{PROFILE, PROFILE_GO, ScreenTransition, {PLAY, HOME, WORDS}, 4};

    // Any name other than these three leads home.
    const Route& route = activeScreen == u"Button Play"      ? play
                         : activeScreen == u"Button Words"   ? words
                         : activeScreen == u"Button Profile" ? profile
                                                             : home;

    if (&route == &home) showHomeProgress();
    if (route.screen) route.screen->setActive(true);
    if (route.panel) {
        setOpacity(route.panel, 0.0f);
        tweens().opacity(route.panel, 1.0f, route.fadeIn);
    }
    // A fade-out hides the screens other than the one chosen last when it ends: a fade of
    // an earlier switch that ends after a later switch began must not hide the later
    // switch's screen.
    for (SceneObject* other : route.fadedOut) {
        if (!other || opacityOf(other) <= 0.0f) continue;
        // The callback reads activeSCR when the fade ends, not when it starts. Going from home to
        // play and quickly on to words, home's fade ends with activeSCR at 3 and leaves WORDS_GO
        // alone.
        tweens().opacity(other, 0.0f, ScreenTransition).onComplete([this] { hideAllButActive(); });
    }
    activeSCR = route.number;

    if (route.number == 4) {
        if (stats) stats->Refresh();
        hide(CrossPromo);
        start(ShowCrossPromo());
    }
}

void Game::hideAllButActive()
{
    // Only deactivates; ChangeScreen has already activated the chosen screen. Home is the default,
    // for 1 and any number not listed.
    switch (activeSCR) {
    case 2:
        hidePLAY();
        break;
    case 3:
        hideWORDS();
        break;
    case 4:
        hidePROFILE();
        break;
    default:
        hideHOME();
        break;
    }
}

// Despite the name, this keeps home and hides the other three; its siblings below likewise spare
// the screen they are named after.
void Game::hideHOME()
{
    hide(PLAY_GO);
    hide(WORDS_GO);
    hide(PROFILE_GO);
}

void Game::hidePLAY()
{
    hide(HOME_GO);
    hide(WORDS_GO);
    hide(PROFILE_GO);
}

void Game::hideWORDS()
{
    hide(HOME_GO);
    hide(PLAY_GO);
    hide(PROFILE_GO);
}

void Game::hidePROFILE()
{
    hide(HOME_GO);
    hide(PLAY_GO);
    hide(WORDS_GO);
}

}  // namespace hexaletra
