// The four screens and the cross-fade between them.

#include "game/ScreenNavigation.h"

#include <array>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "platform/Text.h"
#include "progress/PlayerStats.h"
#include "startup/Config.h"
#include "startup/ParseWords.h"
#include "views/SoundManager.h"

namespace hexaletra {

namespace {

// The group's alpha wins over the image's. A panel with neither counts as fully opaque, and a null
// one as transparent, so a missing panel is never faded out.
float opacityOf(const SceneObject* panel)
{
    if (!panel) return 0.0f;
    if (panel->group()) return panel->group()->alpha;
    if (panel->image()) return panel->image()->color.a;
    return 1.0f;
}

// Looks for the group first and then the image, as opacityOf() does, so that a value written here
// is the one read back there.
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

ScreenNavigation::ScreenNavigation(Game& game) : ScreenTransition(Config::scrTransition), game_(game) {}

// The progress line and the emblem take turns: one word found is enough to swap them. With 5 words
// of 40 the caption starts "LLEVAS 5 DE 40", followed by the rank, so the score board has to hold
// the current count and rank before this runs.
void ScreenNavigation::showHomeProgress()
{
    if (!views.homeProgress || !game_.parseWords) return;
    const bool playing = game_.score.aciertos > 0;
    views.homeProgress->setActive(playing);
    if (views.homeAnimHexa) views.homeAnimHexa->setActive(!playing);
    if (!playing) return;
    if (SceneObject* caption = views.homeProgress->child(0); caption && caption->label())
        caption->label()->setText(u"LLEVAS " + toU16(game_.score.aciertos) + u" DE " +
                                  toU16(game_.parseWords->totalWords()) + u" · " + game_.score.rango + u" · JUGAR");
}

void ScreenNavigation::ChangeScreen(const std::u16string& activeScreen)
{
    // Choosing the current screen again ends here, before the click sound and the fades. The
    // initial lastOption is a single space, so the first button pressed gets through.
    if (activeScreen == lastOption) return;
    if (game_.soundManager) game_.soundManager->PlayClickBtnSFX();
    lastOption = activeScreen;

    struct Route {
        SceneObject* panel;
        SceneObject* screen;
        float fadeIn;
        std::array<SceneObject*, 3> fadedOut;  // in this order
        int32_t number;
    };
    // The words screen fades in four times slower than the others.
    const Route home{views.HOME, views.HOME_GO, ScreenTransition, {views.PLAY, views.WORDS, views.PROFILE}, 1};
    const Route play{views.PLAY, views.PLAY_GO, ScreenTransition, {views.HOME, views.WORDS, views.PROFILE}, 2};
    const Route words{views.WORDS, views.WORDS_GO, 0.4f, {views.PLAY, views.HOME, views.PROFILE}, 3};
    const Route profile{views.PROFILE, views.PROFILE_GO, ScreenTransition, {views.PLAY, views.HOME, views.WORDS}, 4};

    // Any name other than these three leads home. The reference binds to one of the four locals
    // without a copy, which is what lets the address comparison below recognise home.
    const Route& route = activeScreen == u"Button Play"      ? play
                         : activeScreen == u"Button Words"   ? words
                         : activeScreen == u"Button Profile" ? profile
                                                             : home;

    if (&route == &home) showHomeProgress();
    // The screen has to be active before its panel fades in, and the panel starts from zero
    // whatever opacity an earlier fade left it with.
    if (route.screen) route.screen->setActive(true);
    if (route.panel) {
        setOpacity(route.panel, 0.0f);
        game_.tweens().opacity(route.panel, 1.0f, route.fadeIn);
    }
    // A fade-out hides the screens other than the one chosen last when it ends: a fade of
    // an earlier switch that ends after a later switch began must not hide the later
    // switch's screen.
    for (SceneObject* other : route.fadedOut) {
        // A panel already at zero needs no fade, so usually just the screen being left gets one,
        // along with the hide call at its end.
        if (!other || opacityOf(other) <= 0.0f) continue;
        game_.tweens().opacity(other, 0.0f, ScreenTransition).onComplete(game_.whileAlive([this] {
            hideAllButActive();
        }));
    }
    // The fade-out handlers read this number when they run. Going from home to play and quickly on
    // to words leaves 3 here, so the late end of home's fade keeps the words screen.
    activeSCR = route.number;

    if (route.number == 4) {
        if (game_.stats) game_.stats->Refresh();
        game_.promo.restart();
    }
}

void ScreenNavigation::hideAllButActive()
{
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

// This and the three methods below are named after the screen that stays: each hides the other
// three and leaves its own untouched.
void ScreenNavigation::hideHOME()
{
    hide(views.PLAY_GO);
    hide(views.WORDS_GO);
    hide(views.PROFILE_GO);
}

void ScreenNavigation::hidePLAY()
{
    hide(views.HOME_GO);
    hide(views.WORDS_GO);
    hide(views.PROFILE_GO);
}

void ScreenNavigation::hideWORDS()
{
    hide(views.HOME_GO);
    hide(views.PLAY_GO);
    hide(views.PROFILE_GO);
}

void ScreenNavigation::hidePROFILE()
{
    hide(views.HOME_GO);
    hide(views.PLAY_GO);
    hide(views.WORDS_GO);
}

}  // namespace hexaletra
