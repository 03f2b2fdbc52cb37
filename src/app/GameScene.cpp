// The game scene "Game": builds its parts in drawing order (later parts lie on top) and
// lets the screens' and extras' components attach to them.

#include "app/GameScene.h"

#include <utility>

#include "app/GameSceneParts.h"
#include "app/StartupWiring.h"
#include "game/Game.h"
#include "game/ProgressSync.h"
#include "progress/GamePreferencesManager.h"
#include "progress/PlayerStats.h"
#include "startup/ParseWords.h"
#include "views/BackgroundMusic.h"
#include "views/Extensions.h"
#include "views/SoundManager.h"

namespace hexaletra {

namespace scene {

namespace {

// The sound manager's clips by name.
const std::pair<const char*, AudioClipPtr SoundManager::*> kClips[] = {
    {"TouchLetter", &SoundManager::TouchLetter}, {"ClickButtons", &SoundManager::ClickButtons},
    {"ShuffleBtn", &SoundManager::ShuffleBtn},   {"RemoveBtn", &SoundManager::RemoveBtn},
    {"OkBtn", &SoundManager::OkBtn},             {"WinFeedback", &SoundManager::WinFeedback},
    {"WinExtra", &SoundManager::WinExtra},       {"Remove", &SoundManager::Remove},
    {"Popup", &SoundManager::Popup},
};

}  // namespace

void buildSystems(Built& b)
{
    SceneObject* root = b.root;
    b.backdrop = look::fill(*root, "Backdrop");
    decoration(b.backdrop, look::kLightPage, Shape::Rect);

    // The components that work on every frame live on objects that are never hidden.
    b.systems = root->addChild("Systems");
    SceneObject* controller = b.systems->addChild("GameController");
    b.sound = controller->addComponent<SoundManager>();
    for (const auto& [name, clip] : kClips)
        if (auto it = b.options.sounds.find(name); it != b.options.sounds.end()) b.sound->*clip = it->second;
    b.game = controller->addComponent<Game>();
    b.game->soundManager = b.sound;  // the first tab asks for its screen before the game starts
    // The page around the cards and its honeycomb follow the palette too.
    b.palette.themedImages.push_back({b.backdrop, look::kLightPage, look::kDarkPage});
    b.palette.themedImages.push_back({b.backdrop, look::kPageCell, look::kPageCellDark, true});

    b.parseWords = b.systems->addChild("ParseWords")->addComponent<ParseWords>();
    b.savegame = b.systems->addChild("GamePreferencesManager")->addComponent<GamePreferencesManager>();
    b.stats = b.systems->addChild("PlayerStats")->addComponent<PlayerStats>();
    b.stats->progress = &b.savegame->progress;
    b.stats->dayPuzzle = &b.parseWords->day();
    b.savegame->stats = b.stats;
    b.game->stats = b.stats;
    b.parseWords->savegame = b.savegame;
    wiring::reportTo(*b.savegame, *b.game);
    b.game->parseWords = b.parseWords;
    b.game->savegame = b.savegame;
    if (b.options.sync || b.options.account) {
        auto* synced = b.systems->addChild("ProgressSync")->addComponent<ProgressSync>();
        synced->account = b.options.account;
        synced->sync = b.options.sync;
        synced->local = b.options.syncCopies;
        synced->device = b.options.device;
        synced->savegame = b.savegame;
        synced->game = b.game;
        synced->stats = b.stats;
        // Told of every save, and of the load once the game has started on it.
        b.savegame->saved = synced->whileAlive([synced] { synced->Saved(); });
        b.savegame->loaded = [start = std::move(b.savegame->loaded), synced = synced->whileAlive([synced] { synced->Loaded(); })] {
            if (start) start();
            synced();
        };
    }

    // The background music: one object for the whole run, playing from its creation.
    if (auto it = b.options.sounds.find("Music"); it != b.options.sounds.end()) {
        SceneObject* music = b.systems->addChild("BackgroundMusic");
        Utils::Extensions::AddAudio(music, it->second, true, true, 1.0f);
        music->addComponent<BackgroundMusic>();
    }

    b.templates = root->addChild("Templates");
    b.templates->setActive(false);
}

void buildTopBar(Built& b)
{
    Game* g = b.game;
    SceneObject* bar = place(b.root, "TopBar", 0, 890, 1080, 140);
    keepToEdge(bar, 1.0f);
    decoration(bar, look::kTeal, Shape::Rect);
    b.palette.themedImages.push_back({bar, look::kTeal, look::kBarDark});
    for (SceneObject* control : {button(bar, "SettingsButton", u"AJUSTES", -400, 0, 230, 90, look::kWhite, look::kTeal,
                                        [g] { g->dialogs.ShowPause(); }),
                                 button(bar, "InfoButton", u"AYUDA", 400, 0, 230, 90, look::kWhite, look::kTeal,
                                        [g] { g->dialogs.ShowGameInfo(); })}) {
        b.palette.themedImages.push_back({control, look::kWhite, look::kDarkPage});
        b.palette.themedLabels.push_back({control->child(0), look::kTeal, look::kCream});
    }
    b.headerDate = label(bar, "mainClock", u"", 0, 0, 520, 90, 40, look::kWhite, true)->owner;
}

void buildCover(Built& b)
{
    // Opaque and on top of the screens: it takes every press until it has faded away.
    SceneObject* cover = look::fill(*b.root, "fadeScreen");
    look::paint(cover, look::kTeal, Shape::Rect);
    cover->addGroup().alpha = 1.0f;
    label(cover, "CoverTitle", u"HEXALETRA", 0, 200, 900, 160, 120, look::kWhite, true);
    TextLabel* status = label(cover, "iText", u"Cargando...", 0, -100, 900, 220, 44, look::kWhite);
    status->wrap = true;
    b.loadingLine = status->owner;
    b.cover.fadeScreen = cover;
    b.cover.fadeScreenGO = cover;
}

void buildShareScreen(Built& b)
{
    SceneObject* screen = look::fill(*b.root, "shareScreen");
    look::paint(screen, look::kTeal, Shape::Rect);
    label(screen, "ShareTitle", u"HEXALETRA", 0, 260, 900, 160, 120, look::kWhite, true);
    b.shareScoreText = label(screen, "scoreText", u"", 0, -40, 900, 300, 72, look::kWhite, true);
    b.shareScoreText->wrap = true;
    // The day the picture tells of: its date, the rank with its dots, found of total.
    b.shareDateText = label(screen, "ShareDate", u"", 0, 430, 900, 80, 50, look::kWhite, true);
    SceneObject* rankChip = place(screen, "ShareRankChip", 0, -290, 760, 150);
    decoration(rankChip, look::kDeepTeal, Shape::RoundedRect, 40.0f);
    b.shareRankText = &look::text(look::fill(*rankChip, "ShareRank", 10.0f), u"", 90, look::kWhite, true);
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject* slot = place(screen, "ShareDotSlot" + n, -360.0f + 80.0f * static_cast<float>(i), -435, 44, 44);
        decoration(slot, Color::bytes(255, 255, 255, 70), Shape::Circle);
        SceneObject* dot = look::fill(*slot, "ShareDot" + n);
        decoration(dot, look::kWhite, Shape::Circle);
        dot->setActive(false);
        b.shareRankDots.push_back(dot);
    }
    b.shareFoundText = label(screen, "ShareFound", u"", 0, -545, 900, 80, 56, look::kWhite, true);
    screen->setActive(false);
    b.shareScreen = screen;
}

void handViews(Built& b)
{
    Game& g = *b.game;
    g.cover.views = b.cover;
    g.pad.views = b.pad;
    g.check.views = b.check;
    g.score.views = b.score;
    g.screens.views = b.screens;
    g.dialogs.views = std::move(b.dialogs);
    g.palette.views = std::move(b.palette);
    g.tips.views = b.tips;
    g.videos.views = b.videos;
    g.promo.views = b.promo;
    g.dayChange.views = b.dayChange;
}

}  // namespace scene

void buildGameScene(Engine& engine, SceneObject& root, const SceneOptions& options)
{
    scene::Built b;
    b.engine = &engine;
    b.root = &root;
    b.options = options;
    // One world unit is one canvas unit.
    engine.camera().orthographicSize = Engine::kCanvasHeight / 2.0f;
    // Every control takes presses over at least a finger each way.
    engine.minPressSize = scene::kFinger;

    scene::buildSystems(b);
    scene::buildTopBar(b);
    // Between the top bar and the tab bar, however tall the canvas.
    SceneObject* screens = scene::place(&root, "Screens", 0, 15, 1080, 1610);
    scene::stretchBetweenEdges(screens);
    scene::buildHome(b, screens);
    scene::buildPlay(b, screens);
    scene::buildWords(b, screens);
    scene::buildProfile(b, screens);
    scene::buildTabs(b);
    scene::buildCover(b);
    scene::buildPopups(b);
    scene::buildSyncSignIn(b);
    scene::buildShareScreen(b);

    scene::attachStartup(b);
    scene::attachNavigation(b);
    scene::attachSettings(b);
    scene::attachDecorations(b);
    scene::attachSharing(b);
    scene::attachLinks(b);
    scene::handViews(b);
}

void registerGameScene(Engine& engine, const SceneOptions& options)
{
    engine.registerScene(kGameSceneName,
                         [options](Engine& e, SceneObject& root) { buildGameScene(e, root, options); });
}

}  // namespace hexaletra
