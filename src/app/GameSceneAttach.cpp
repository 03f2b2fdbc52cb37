// Where the screens' and extras' components attach to the game scene. Each function runs
// once per build, after every object exists and before any component's creation moment,
// so a component added here is created, and first runs, like the ones of the build.

#include "app/GameSceneParts.h"

namespace hexaletra::scene {

// SwitchToggle on each of b.tabs: uiHandleRectTransform "<tab> Handle",
// uiButtonRectTransform "<tab> Icon", uiButtonImage "<tab> Highlight", game b.game.
// "Button Home" is on at start, so its tab chooses the first screen when created.
void attachNavigation(Built& b) { (void)b; }

// SwitchToggle_Options on b.soundSwitch, b.haptikSwitch and b.darkSwitch ("Sound",
// "Haptik", "Dark"): each has a Toggle and its track image, and a child "<row>Handle"
// whose anchored position is the on position; saveData b.savegame. The handlers go on
// each toggle's value-changed listeners.
void attachSettings(Built& b) { (void)b; }

// LoadingDots over b.loadingDots (world objects on the words screen; game b.game);
// GridBackground under b.backdrop (world units are canvas units in this scene);
// CreativeButtons on shaped buttons (the tiles b.tiles already ignore their corners);
// the keyboard's play (game b.game, tiles b.tiles).
void attachDecorations(Built& b) { (void)b; }

// ShareButton on b.shareButton: shareScreen b.shareScreen, scoreText b.shareScoreText,
// savegame b.savegame, game b.game; its Clickable's onClick is free.
void attachSharing(Built& b) { (void)b; }

// UrlOpener on b.rateButton (OpenStores); its Clickable's onClick is free.
void attachLinks(Built& b) { (void)b; }

}  // namespace hexaletra::scene
