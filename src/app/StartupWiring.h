#pragma once
// Start-up and the day cycle on the objects of the game scene: the loading component for
// the loading line, the date keys for the header date, the countdown for its label, wired
// to the game controller and the progress store. The scene builder calls this once every
// object exists, before the components' creation moment.

namespace hexaletra {

class DayLoader;
class Game;
class GamePreferencesManager;
class SceneObject;
class ShowDate;
class TimeNextDay;

namespace wiring {

struct Startup {
    SceneObject* loadingLine = nullptr;  // a label: the loading status (iText); carries DayLoader
    SceneObject* headerDate = nullptr;   // a label: the header date (mainClock); carries ShowDate
    SceneObject* countdown = nullptr;    // a label: the time left (timeTXT); carries TimeNextDay
    Game* game = nullptr;
    GamePreferencesManager* savegame = nullptr;
    // An object that is always shown, for labels that are not: the components then sit on
    // children of it named after them, so that they step on every frame (the countdown's
    // label lives on a screen that is hidden while another one shows). Without it each
    // label's object carries its component.
    SceneObject* holder = nullptr;
};

struct StartupComponents {
    DayLoader* dayLoader = nullptr;
    ShowDate* date = nullptr;
    TimeNextDay* countdown = nullptr;
};

StartupComponents startup(const Startup& objects);

// The progress store tells the game controller when the progress is loaded (the game
// starts) and when the player changes the palette.
void reportTo(GamePreferencesManager& store, Game& game);

}  // namespace wiring
}  // namespace hexaletra
