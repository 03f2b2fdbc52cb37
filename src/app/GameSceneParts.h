#pragma once
// Inside the game scene's builder: the layout helpers, the objects that the build hands
// from one screen to the next, and the places where other components attach.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/Look.h"
#include "engine/Engine.h"
#include "game/CrossPromotion.h"
#include "game/DayChange.h"
#include "game/Dialogs.h"
#include "game/HintTips.h"
#include "game/LetterPad.h"
#include "game/Palette.h"
#include "game/RewardedVideos.h"
#include "game/ScoreBoard.h"
#include "game/ScreenNavigation.h"
#include "game/StartCover.h"
#include "game/WordCheck.h"

namespace hexaletra {

class Game;
class ParseWords;
class GamePreferencesManager;
class SoundManager;
class DayLoader;
class ShowDate;
class TimeNextDay;
class PopulateGrid;
class PopulateGrid_Yesterday;
class ShowPopUP;
class PlayerStats;
class RankLadder;
class HintGrid;

namespace scene {

// A finger on a phone 390 CSS pixels wide, whose width the canvas' 1080 units fill:
// 44 x 1080 / 390 units. Every control takes presses over at least that much each way, and
// the rows of the word lists are that high.
inline constexpr float kFinger = 122.0f;

// Light chips under text on the themed panels: word rows, the history text.
inline constexpr Color kChip = Color::bytes(238, 238, 242);

// A child of `parent` centred `x`, `y` away from the parent's centre, `w` x `h` units.
SceneObject* place(SceneObject* parent, const std::string& name, float x, float y, float w, float h);
// An object placed on the 9:16 canvas, kept as far from the canvas' top edge (`edge` 1) or
// bottom edge (`edge` 0) when the canvas is taller (a phone's screen, Engine::setCanvasHeight).
void keepToEdge(SceneObject* obj, float edge);
// An object placed on the 9:16 canvas, kept as far from both edges when the canvas is
// taller: it takes the extra height, and what is centred in it stays centred.
void stretchBetweenEdges(SceneObject* obj);
// An image that lets presses through to what lies under it.
Image& decoration(SceneObject* obj, Color color, Shape shape = Shape::RoundedRect, float radius = 28.0f);
// A placed label.
TextLabel* label(SceneObject* parent, const std::string& name, const std::u16string& text, float x, float y,
                 float w, float h, float size, Color color, bool bold = false);
// A button: a rounded image that takes presses, with a caption, running `action` on release.
SceneObject* button(SceneObject* parent, const std::string& name, const std::u16string& caption, float x, float y,
                    float w, float h, Color face, Color ink, std::function<void()> action);
// A scrolling list under `view`: its content, anchored at the top, lays out three words a
// row in cells of `cellWidth` x kFinger units.
SceneObject* wordList(SceneObject* view, const std::string& name, float cellWidth);
// A row template for a word list, under `holder`: its first child shows the word on a chip.
SceneObject* wordRow(SceneObject* holder, const std::string& name, float cellWidth, Color chip);

// A popup: a full-canvas object named `name` with a ShowPopUP, a dimmed backdrop that
// keeps presses from what lies under it, and a box of `w` x `h` with a title bar.
struct Popup {
    SceneObject* box;
    ShowPopUP* show;
};
struct Built;
Popup popup(Built& b, const std::string& name, const std::u16string& title, float w, float h, Color face);
// The "CERRAR" button of a popup's box.
SceneObject* closeButton(SceneObject* box, const std::string& name, float y, std::function<void()> action);

// The objects of the build, as the screens hand them on and the attach points read them;
// the views of each controller of the game, which handViews gives to it once the build
// is done.
struct Built {
    Engine* engine = nullptr;
    SceneObject* root = nullptr;
    SceneOptions options;

    // Components
    Game* game = nullptr;
    SoundManager* sound = nullptr;
    ParseWords* parseWords = nullptr;
    GamePreferencesManager* savegame = nullptr;
    DayLoader* dayLoader = nullptr;
    ShowDate* showDate = nullptr;
    TimeNextDay* timeNextDay = nullptr;
    PopulateGrid* todayList = nullptr;
    PopulateGrid_Yesterday* yesterdayList = nullptr;
    PlayerStats* stats = nullptr;
    RankLadder* rankLadder = nullptr;
    HintGrid* hintGrid = nullptr;

    // The game controller's views, by controller.
    StartCover::Views cover;
    LetterPad::Views pad;
    WordCheck::Views check;
    ScoreBoard::Views score;
    ScreenNavigation::Views screens;
    Dialogs::Views dialogs;
    Palette::Views palette;
    HintTips::Views tips;
    RewardedVideos::Views videos;
    CrossPromotion::Views promo;
    DayChange::Views dayChange;

    // Holders
    SceneObject* systems = nullptr;    // always shown: the objects of the components above
    SceneObject* templates = nullptr;  // hidden: the row templates
    SceneObject* backdrop = nullptr;   // behind everything: where background tiles go

    // The labels of start-up and the day cycle.
    SceneObject* loadingLine = nullptr;     // on the cover: the loading status
    SceneObject* headerDate = nullptr;      // in the top bar: today's date
    SceneObject* countdownLabel = nullptr;  // on the words screen: the time left today

    // Navigation: the four tabs "Button Home" … "Button Profile", each with a Toggle of one
    // group and the children "<tab> Highlight" (image), "<tab> Handle" and "<tab> Icon"
    // (its caption); handle and icon start in the off position.
    std::array<SceneObject*, 4> tabs{};

    // Letter tiles: index 0 … 5 the outer tiles (labels LT01 … LT06), 6 the centre tile.
    std::array<SceneObject*, 7> tiles{};

    // Settings switches: objects with a Toggle and an image (the track), and a child
    // "Handle" with an image, its anchored position the on position.
    SceneObject* soundSwitch = nullptr;
    SceneObject* haptikSwitch = nullptr;
    SceneObject* darkSwitch = nullptr;

    // Words screen: the loading dots (world objects), shown with the screen.
    std::vector<SceneObject*> loadingDots;

    // Profile screen and sharing.
    SceneObject* shareButton = nullptr;
    SceneObject* rateButton = nullptr;
    SceneObject* shareScreen = nullptr;  // hidden: shown for the frame that is captured
    TextLabel* shareScoreText = nullptr;
    TextLabel* shareDateText = nullptr;   // the share screen's date, rank and found of total
    TextLabel* shareRankText = nullptr;
    TextLabel* shareFoundText = nullptr;
    std::vector<SceneObject*> shareRankDots;
    SceneObject* exitConfirm = nullptr;  // the exit popup's confirm button
};

// The parts of the build, in the order in which registerGameScene runs them.
void buildSystems(Built& b);
void buildTopBar(Built& b);
void buildHome(Built& b, SceneObject* screens);
void buildPlay(Built& b, SceneObject* screens);
void buildWords(Built& b, SceneObject* screens);
void buildProfile(Built& b, SceneObject* screens);
void buildTabs(Built& b);
void buildCover(Built& b);
void buildPopups(Built& b);
void buildShareScreen(Built& b);
// With a sync account (GameSceneSync.cpp): the "SINCRONIZAR" row of AJUSTES and its sign-in form.
void buildSyncSignIn(Built& b);
// Gives each controller of the game the views built for it.
void handViews(Built& b);

// ---------------------------------------------------------------------------------------
// Attach points (GameSceneAttach.cpp): the components of start-up, the screens and the
// extras attach here, once every object above exists and before the components' creation
// moment.
void attachStartup(Built& b);        // DayLoader, ShowDate, TimeNextDay
void attachNavigation(Built& b);     // SwitchToggle on each tab
void attachSettings(Built& b);       // SwitchToggle_Options on the three switches
void attachDecorations(Built& b);    // LoadingDots, GridBackground, CreativeButtons, keyboard play
void attachSharing(Built& b);        // ShareButton on the share button
void attachLinks(Built& b);          // UrlOpener on the rate and link buttons

}  // namespace scene
}  // namespace hexaletra
