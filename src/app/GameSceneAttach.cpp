// Where the screens' and extras' components attach to the game scene. Each function runs
// once per build, after every object exists and before any component's creation moment,
// so a component added here is created, and first runs, like the ones of the build.

#include "app/GameSceneParts.h"
#include "app/ScreensWiring.h"

namespace hexaletra::scene {

// SwitchToggle on each tab. "Button Home" is on at start, so its tab chooses the first
// screen when it is created.
void attachNavigation(Built& b) { wiring::tabs(b.tabs, b.game); }

// SwitchToggle_Options on the three switches of the settings popup.
void attachSettings(Built& b) { wiring::settingsSwitches(b.soundSwitch, b.haptikSwitch, b.darkSwitch, b.savegame); }

// The loading dots of the words screen, the tiled backdrop, the tiles' shaped presses and
// the keyboard's play.
void attachDecorations(Built& b)
{
    wiring::Decorations d;
    d.game = b.game;
    d.systems = b.systems;
    d.templates = b.templates;
    d.backdrop = b.backdrop;
    d.loadingDots = b.loadingDots;
    d.worldUnit = b.engine->worldUnitInCanvas();
    d.letterTiles.assign(b.tiles.begin(), b.tiles.end());
    wiring::decorations(d);
}

// ShareButton on b.shareButton: shareScreen b.shareScreen, scoreText b.shareScoreText,
// savegame b.savegame, game b.game; its Clickable's onClick is free.
void attachSharing(Built& b) { (void)b; }

// UrlOpener on b.rateButton (OpenStores); its Clickable's onClick is free.
void attachLinks(Built& b) { (void)b; }

}  // namespace hexaletra::scene
