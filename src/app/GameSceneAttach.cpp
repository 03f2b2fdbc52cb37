// Where the components of start-up, the screens and the extras attach to the game scene.
// Each function runs once per build, after every object exists and before any component's
// creation moment, so a component added here is created, and first runs, like the others.

#include "app/GameSceneParts.h"
#include "app/ScreensWiring.h"
#include "app/StartupWiring.h"
#include "extras/ShareButton.h"
#include "extras/UrlOpener.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "progress/PlayerStats.h"
#include "startup/DayLoader.h"

namespace hexaletra::scene {

// The loading component, the date keys and the countdown for their labels, on objects of
// their own under the always-shown systems: the countdown keeps stepping on every screen.
void attachStartup(Built& b)
{
    wiring::Startup objects{b.loadingLine, b.headerDate, b.countdownLabel, b.game, b.savegame};
    objects.holder = b.systems;
    const wiring::StartupComponents c = wiring::startup(objects);
    b.dayLoader = c.dayLoader;
    b.showDate = c.date;
    b.timeNextDay = c.countdown;
    b.parseWords->dayLoader = b.dayLoader;
    b.stats->loadedDay = b.dayLoader;
}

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
    d.palette = &b.palette;
    d.systems = b.systems;
    d.templates = b.templates;
    d.backdrop = b.backdrop;
    d.loadingDots = b.loadingDots;
    d.worldUnit = b.engine->worldUnitInCanvas();
    d.letterTiles.assign(b.tiles.begin(), b.tiles.end());
    wiring::decorations(d);
}

// The share button: the share screen shown for the captured frame, with today's score,
// the date, the rank and the words found of the total.
void attachSharing(Built& b)
{
    auto* share = b.shareButton->addComponent<ShareButton>();
    share->savegame = b.savegame;
    share->shareScreen = b.shareScreen;
    share->scoreText = b.shareScoreText;
    share->game = b.game;
    share->date = b.showDate;
    share->dateText = b.shareDateText;
    share->rankText = b.shareRankText;
    share->foundText = b.shareFoundText;
    share->rankDots = b.shareRankDots;
    b.shareButton->clickable()->onClick = [share] { share->ShareScreen(); };
}

// The rate button opens this app's page in the platform's store, or its web page.
void attachLinks(Built& b)
{
    auto* opener = b.rateButton->addComponent<UrlOpener>();
    opener->webPage = b.options.webPage;
    b.rateButton->clickable()->onClick = [opener] { opener->OpenStores(); };
}

}  // namespace hexaletra::scene
