// The game scene's four screens (HOME, PLAY, WORDS, PROFILE) and the tab row.
// Positions are relative to the centre of each screen's card (1024 x 1554 units).

#include <algorithm>
#include <cmath>

#include "app/GameSceneParts.h"
#include "game/ButtonScale.h"
#include "game/Game.h"
#include "game/MouseClick.h"
#include "progress/GamePreferencesManager.h"
#include "progress/PlayerStats.h"
#include "views/PlayStanding.h"
#include "views/PopulateGrid.h"
#include "views/SoundManager.h"

namespace hexaletra::scene {

namespace {

// The chosen tab's highlight on the tab bar.
constexpr Color kTabChosen = Color::bytes(20, 150, 140);

struct Card {
    SceneObject* screen;  // the screen object, with group opacity
    SceneObject* back;    // the outer card
    SceneObject* fill;    // the inner card: the screen's content goes here
    SceneObject* shine;   // the strip at the top of the inner card, behind the title
};

// A screen: an object with group opacity holding a card of three palette images, handed
// to the controller's fields of that screen.
Card card(SceneObject* screens, const std::string& name, bool shown, SceneObject*& panel, SceneObject*& object,
          SceneObject*& back, SceneObject*& inner, SceneObject*& shine)
{
    Card c{};
    c.screen = look::fill(*screens, name);
    c.screen->addGroup().alpha = shown ? 1.0f : 0.0f;
    c.screen->setActive(shown);
    c.back = look::fill(*c.screen, name + "Back", 16.0f);
    look::paint(c.back, look::kWhite, Shape::RoundedRect, 48.0f);
    c.fill = look::fill(*c.back, name + "Fill", 12.0f);
    look::paint(c.fill, Color::bytes(248, 251, 249), Shape::RoundedRect, 40.0f);
    c.shine = place(c.fill, name + "Shine", 0.0f, 670.0f, 1000.0f, 190.0f);
    decoration(c.shine, Color::bytes(238, 238, 242, 150), Shape::RoundedRect, 36.0f);
    panel = object = c.screen;
    back = c.back;
    inner = c.fill;
    shine = c.shine;
    return c;
}

}  // namespace

void buildHome(Built& b, SceneObject* screens)
{
    const Card c = card(screens, "HOME", true, b.screens.HOME, b.screens.HOME_GO, b.palette.backPopup,
                        b.palette.fillPopup, b.palette.shinePopup);
    SceneObject* f = c.fill;

    b.palette.TitleTXT = label(f, "TitleTXT", u"HEXALETRA", 0, 670, 900, 150, 100, Color::bytes(0, 0, 0), true);

    SceneObject* emblem = place(f, "homeAnimHexa", 0, 390, 260, 300);
    decoration(emblem, look::kAccent, Shape::Hexagon);
    look::text(look::fill(*emblem, "homeAnimHexaText"), u"H", 150, look::kWhite, true);
    b.screens.homeAnimHexa = emblem;
    // In the emblem's place once a word is found: the day so far, and the way back to play.
    SceneObject* root = b.root;
    Engine* engine = b.engine;
    b.screens.homeProgress = button(f, "HomeProgress", u" ", 0, 390, 940, 150, look::kDeepTeal, look::kWhite,
                                    [root, engine] { engine->press(root->find("Button Play")); });
    b.screens.homeProgress->setActive(false);

    b.palette.TipTXT = label(f, "TipTXT", u"Forma palabras con las letras del panal: todas llevan la letra central.", 0,
                             160, 920, 150, 40, Color::bytes(0, 0, 0));
    b.palette.TipTXT->wrap = true;
    b.palette.Guion00TXT = label(f, "Guion00TXT", u"— — — — —", 0, 55, 600, 50, 40, Color::bytes(0, 0, 0));
    b.palette.HoyTXT = label(f, "HoyTXT", u"HOY HAY", 0, -20, 600, 70, 52, Color::bytes(0, 0, 0), true);
    b.pad.totalWordsTXT = label(f, "totalWordsTXT", u"0", 0, -130, 600, 130, 120, look::kAccent, true);
    b.palette.PalabrasTXT = label(f, "PalabrasTXT", u"PALABRAS", 0, -250, 600, 80, 60, look::kAccent, true);
    b.palette.CuantasTXT =
        label(f, "CuantasTXT", u"¿CUÁNTAS ENCONTRARÁS?", 0, -340, 900, 70, 44, Color::bytes(0, 0, 0));

    b.pad.yearTXT = label(f, "yearTXT", u"", 0, -450, 900, 70, 48, look::kTeal, true);
    SceneObject* history = place(f, "HistoryChip", 0, -590, 940, 200);
    decoration(history, kChip, Shape::RoundedRect, 32.0f);
    b.pad.infoDataTXT = &look::text(look::fill(*history, "infoDataTXT", 16.0f), u"", 34, look::kInk);
    b.pad.infoDataTXT->wrap = true;
}

namespace {

// The rank line with today's points beside it, its dots, the words to the next rank and
// the progress bar.
void buildRankLine(Built& b, SceneObject* f)
{
    b.score.levels = label(f, "levels", u"NOVATO (0/0)", -130, 718, 680, 76, 48, Color::bytes(39, 190, 177), true);
    b.score.levels->hAlign = HAlign::Left;
    b.palette.levelTXT = b.score.levels;
    for (std::size_t i = 0; i < b.score.dots.size(); ++i) {
        const std::string name = "Dot" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        SceneObject* dot = place(f, name, -405.0f + 90.0f * static_cast<float>(i), 650, 36, 36);
        decoration(dot, look::kAccent, Shape::Circle);
        dot->setActive(false);
        b.score.dots[i] = dot;
    }
    SceneObject* bar = place(f, "slider", 0, 550, 860, 26);
    b.score.slider = &bar->addProgress();

    auto* standing = b.systems->addChild("PlayStanding")->addComponent<PlayStanding>();
    standing->game = b.game;
    standing->savegame = b.savegame;
    standing->pointsTXT = label(f, "PlayPoints", u"", 340, 718, 260, 76, 44, look::kDeepTeal, true);
    standing->pointsTXT->hAlign = HAlign::Right;
    standing->nextTXT = label(f, "NextRankTXT", u"", 0, 603, 900, 44, 32, look::kInk);
    // The points in the deep teal of our own headings (the rank line's teal reads at 2:1
    // on the light card), the dark palette's heading colour; the line under the dots as
    // body text.
    b.palette.themedHeadings.push_back({standing->pointsTXT, look::kDeepTeal});
    b.palette.themedText.push_back(standing->nextTXT);
}

// The play screen's message panel (faded as a whole, its panel shown and coloured per
// outcome), and the buttons of tips and rewarded videos.
void buildPlayHelp(Built& b, SceneObject* f)
{
    Game* g = b.game;
    SceneObject* canvas = place(f, "voidCanvas", 0, -505, 960, 100);
    canvas->addGroup().alpha = 0.0f;
    SceneObject* panel = look::fill(*canvas, "voidGO");
    decoration(panel, look::kWhite, Shape::RoundedRect, 30.0f);
    panel->setActive(false);
    b.check.voidMsg = &look::text(look::fill(*panel, "voidMsg", 8.0f), u"", 44, look::kInk, true);
    b.check.voidCanvas = canvas;
    b.check.voidGO = panel;

    // Tips and rewarded videos.
    SceneObject* tips = button(f, "TipsIcon", u"PISTAS", -380, -660, 190, 130, look::kWhite, look::kInk,
                               [g] { g->tips.ShowPopUpTIPS(); });
    b.palette.tipPopup = tips;
    b.tips.TipsIcon = tips;
    for (SceneObject* control : {b.pad.delPopup, b.pad.shufflePopup, b.pad.okPopup, tips})
        b.palette.themedLabels.push_back({control->child(0), look::kInk, look::kWhite});
    SceneObject* pulse = place(tips, "TipsIconAnim", 70, 48, 36, 36);
    decoration(pulse, look::kAccent, Shape::Circle);
    b.tips.TipsIconAnim = pulse;
    b.videos.rewardedAdsIconTips = button(f, "rewardedAdsIconTips", u"+ PISTAS", -160, -660, 210, 130, look::kTeal,
                                          look::kWhite, [g] { g->videos.ShowPopupRewADS_TIPS(); });
    b.videos.rewardedAdsIcon = button(f, "rewardedAdsIcon", u"VER PALABRA", 330, -660, 300, 130, look::kTeal,
                                      look::kWhite, [g] { g->videos.ShowPopupRewADS(); });
    b.videos.rewardedAdsIconTips->setActive(false);
    b.videos.rewardedAdsIcon->setActive(false);
}

// The word line and the honeycomb: pointy-top tiles, the centre one in the accent colour.
void buildHoneycomb(Built& b, SceneObject* f)
{
    Game* g = b.game;
    // The word line.
    b.pad.wordsPopup = place(f, "wordsPopup", 0, 430, 960, 130);
    decoration(b.pad.wordsPopup, look::kWhite, Shape::RoundedRect, 40.0f);
    b.pad.theWord = &look::text(look::fill(*b.pad.wordsPopup, "theWord", 12.0f), u"", 76, look::kInk, true);
    b.palette.themedLabels.push_back({b.pad.theWord->owner, look::kInk, look::kCream});

    // Outer position p shows label LT0(p+1).
    SceneObject* group = place(f, "LettersGroup", 0, 30, 680, 660);
    group->addGroup();
    b.pad.LettersGroup = group;
    TextLabel** outerLabels[6] = {&b.pad.LT01, &b.pad.LT02, &b.pad.LT03, &b.pad.LT04, &b.pad.LT05, &b.pad.LT06};
    for (int p = 0; p <= 6; ++p) {
        const bool centre = p == 6;
        // Clockwise from the top left; the centre tile is cell 0 of the honeycomb.
        const Vec2 at = look::honeycomb(centre ? 0 : (p == 0 ? 6 : p), 216.0f, 14.0f);
        const std::string name = centre ? "TileCenter" : "Tile0" + std::to_string(p + 1);
        SceneObject* tile = place(group, name, at.x, at.y, 216, 250);
        look::paint(tile, centre ? look::kAccent : look::kTile, Shape::Hexagon);  // CreativeButtons keeps presses to the hexagon
        // The press starts on the tile: MouseClick adds the letter, pulses it and plays the touch.
        auto* pulse = tile->addComponent<ButtonScale>();
        pulse->theButton = tile;
        auto* press = tile->addComponent<MouseClick>();
        press->addLetter = centre ? 7 : p;
        press->game = g;
        press->playSound = b.sound;
        press->buttonScale = pulse;
        const std::string text = centre ? "centerLT" : "LT0" + std::to_string(p + 1);
        TextLabel& letter = look::text(look::fill(*tile, text), centre ? u"M" : u"", 110,
                                      centre ? look::kWhite : look::kTileInk, true);
        if (centre)
            b.pad.centerLT = &letter;
        else
            *outerLabels[p] = &letter;
        b.tiles[static_cast<std::size_t>(p)] = tile;
    }
}

// Delete, shuffle and OK under the honeycomb (the keyboard presses them too). BORRAR takes
// one letter off with its tick, and the last one with the sound of a cleared line.
void buildPadControls(Built& b, SceneObject* f)
{
    Game* g = b.game;
    SoundManager* sound = b.sound;
    b.pad.delPopup = button(f, "delPopup", u"BORRAR", -330, -380, 280, 110, look::kWhite, look::kInk, [g, sound] {
        if (g->pad.countLet <= 0) return;
        g->pad.RemoveLetter();
        if (g->pad.countLet == 0)
            sound->PlayRemoveSFX();
        else
            sound->PlayRemoveCharSFX();
    });
    b.pad.shufflePopup = button(f, "shufflePopup", u"MEZCLAR", 0, -380, 280, 110, look::kWhite, look::kInk, [g, sound] {
        sound->PlayShuffleSFX();
        g->pad.ShuffleLetters();
    });
    b.pad.okPopup =
        button(f, "okPopup", u"OK", 330, -380, 280, 110, look::kWhite, look::kInk, [g] { g->check.CheckWord(); });

    // The palette's table paints the word line's box and the three controls too.
    b.palette.wordsPopup = b.pad.wordsPopup;
    b.palette.delPopup = b.pad.delPopup;
    b.palette.shufflePopup = b.pad.shufflePopup;
    b.palette.okPopup = b.pad.okPopup;
}

}  // namespace

void buildPlay(Built& b, SceneObject* screens)
{
    const Card c = card(screens, "PLAY", false, b.screens.PLAY, b.screens.PLAY_GO, b.palette.backPLAYPopup,
                        b.palette.fillPLAYPopup, b.palette.shinePLAYPopup);
    SceneObject* f = c.fill;

    buildRankLine(b, f);
    buildHoneycomb(b, f);
    b.check.ps = &place(f, "ps", 0, 30, 640, 640)->addParticles();

    // The score box pops up beside the honeycomb.
    SceneObject* scoreBox = place(f, "scoreBox", 425, 250, 160, 100);
    scoreBox->addGroup().alpha = 0.0f;
    decoration(scoreBox, look::kTeal, Shape::RoundedRect, 30.0f);
    b.score.scorePlus = &look::text(look::fill(*scoreBox, "scorePlus"), u"+0", 56, look::kWhite, true);
    b.score.scoreBox = scoreBox;

    buildPadControls(b, f);
    buildPlayHelp(b, f);
}

void buildWords(Built& b, SceneObject* screens)
{
    Game* g = b.game;
    const Card c = card(screens, "WORDS", false, b.screens.WORDS, b.screens.WORDS_GO, b.palette.backWORDSPopup,
                        b.palette.fillWORDSPopup, b.palette.shineWORDSPopup);
    SceneObject* f = c.fill;

    b.palette.newWordsTXT =
        label(f, "newWordsTXT", u"PALABRAS DE HOY", 0, 690, 960, 110, 64, Color::bytes(0, 0, 0), true);
    button(f, "YesterdayButton", u"PALABRAS DE AYER", -240, 570, 460, 100, look::kTeal, look::kWhite,
           [g] { g->dialogs.ShowYesterdayWords(); });
    // Its action is set with the hint grid's popup, built with the other popups.
    button(f, "HintGridButton", u"CUADRO DE PISTAS", 240, 570, 460, 100, look::kTeal, look::kWhite, nullptr);

    // Today's list: three words a row, a finger high.
    SceneObject* view = place(f, "WordsView", 0, -20, 1000, 1040);
    SceneObject* content = wordList(view, "WordsContent", 320.0f);
    SceneObject* row = wordRow(b.templates, "WordRow", 320.0f, kChip);

    b.todayList = content->addComponent<PopulateGrid>();
    b.todayList->rowTemplate = row;
    b.todayList->slideArea = content;
    b.todayList->parseWords = b.parseWords;
    g->setWords = b.todayList;

    // The loading dots bounce in world units; the scene's camera makes one world unit one
    // canvas unit, and the card's centre sits 15 units above the canvas centre.
    for (int i = 0; i < 5; ++i) {
        SceneObject* dot = f->addChild("LoadingDot0" + std::to_string(i + 1));
        dot->world = true;
        dot->setLocalPosition({-80.0f + 40.0f * static_cast<float>(i), -570.0f, 0.0f});
        dot->rect.sizeDelta = {16.0f, 16.0f};
        decoration(dot, look::kTeal, Shape::Circle);
        b.loadingDots.push_back(dot);
    }

    b.palette.timerTXT = label(f, "timerTXT", u"NUEVAS PALABRAS EN", 0, -640, 900, 60, 40, Color::bytes(0, 0, 0));
    b.countdownLabel = label(f, "timeTXT", u"--:--:--", 0, -715, 600, 80, 60, look::kAccent, true)->owner;
}

namespace {

// PERFIL's last 30 days: one bar a day, as tall as the share of the list found, and the
// line of the day pressed.
void buildRecentDays(Built& b, SceneObject* f)
{
    PlayerStats* stats = b.stats;
    const Color black = Color::bytes(0, 0, 0);
    b.palette.themedText.push_back(label(f, "recentTXT", u"ÚLTIMOS 30 DÍAS", 0, 115, 900, 50, 34, black, true));
    SceneObject* chart = place(f, "RecentDays", 0, -5, 930, 170);
    decoration(chart, kChip, Shape::RoundedRect, 20.0f);
    stats->barBottom = -75.0f;
    stats->barHeight = 150.0f;
    // The chart is one control, finger-sized: a press shows the day of the column under it.
    Engine* engine = b.engine;
    chart->addClickable().onClick = [stats, chart, engine] {
        const Rect r = engine->rectOf(*chart);
        const float left = r.x + (r.w - 30.0f * PlayerStats::kRecentDays) / 2.0f;
        const int i = static_cast<int>(std::floor((engine->lastPointer().x - left) / 30.0f));
        stats->ShowDay(std::clamp(i, 0, PlayerStats::kRecentDays - 1));
    };
    for (int i = 0; i < PlayerStats::kRecentDays; ++i) {
        const float x = -435.0f + 30.0f * static_cast<float>(i);
        // The column shows the day's bar; the chart takes the press.
        SceneObject* column = place(chart, "DayColumn" + std::to_string(i + 1), x, 0, 30, 170);
        SceneObject* bar = place(column, "DayBar" + std::to_string(i + 1), 0, -73, 20, 4);
        decoration(bar, look::kDeepTeal, Shape::RoundedRect, 6.0f);
        stats->bars[static_cast<std::size_t>(i)] = bar;
    }
    stats->dayDetailTXT = label(f, "dayDetailTXT", u"", 0, -125, 960, 56, 34, black);
    b.palette.themedText.push_back(stats->dayDetailTXT);
}

}  // namespace

void buildProfile(Built& b, SceneObject* screens)
{
    Game* g = b.game;
    const Card c = card(screens, "PROFILE", false, b.screens.PROFILE, b.screens.PROFILE_GO, b.palette.backPROFILEPopup,
                        b.palette.fillPROFILEPopup, b.palette.shinePROFILEPopup);
    SceneObject* f = c.fill;

    const Color black = Color::bytes(0, 0, 0);
    b.palette.statsTXT = label(f, "statsTXT", u"ESTADÍSTICAS", 0, 690, 960, 110, 64, black, true);

    // Today and all days: three columns of a caption over its figure.
    const float columns[3] = {-330.0f, 0.0f, 330.0f};
    b.palette.pDiaTXT = label(f, "pDiaTXT", u"PUNTOS DE HOY", columns[0], 575, 320, 50, 34, black);
    b.score.theScore = label(f, "theScore", u"0", columns[0], 500, 320, 100, 84, look::kAccent, true);
    b.palette.palDiaTXT = label(f, "palDiaTXT", u"PALABRAS DE HOY", columns[1], 575, 320, 50, 34, black);
    b.score.theTotalWords = label(f, "theTotalWords", u"0", columns[1], 500, 320, 100, 84, look::kAccent, true);
    b.palette.pTotalTXT =
        label(f, "pTotalTXT", u"PUNTOS TOTALES", columns[2], 575, 320, 50, 34, Color::bytes(20, 0, 0));
    b.score.theHighScore = label(f, "theHighScore", u"0", columns[2], 500, 320, 100, 84, look::kAccent, true);
    // The progress load shows the stored scores in the same labels.
    b.savegame->todayScoreTXT = b.score.theScore;
    b.savegame->totalScoreTXT = b.score.theHighScore;

    // The player's days.
    PlayerStats* stats = b.stats;
    auto figure = [&](const std::string& name, const std::u16string& caption, float x, float y, float w, float size) {
        b.palette.themedText.push_back(label(f, name + "Caption", caption, x, y + 64, w, 44, 32, black));
        return label(f, name, u"0", x, y, w, 80, size, look::kAccent, true);
    };
    stats->daysPlayedTXT = figure("daysPlayedTXT", u"DÍAS JUGADOS", columns[0], 350, 320, 64);
    stats->streakTXT = figure("streakTXT", u"RACHA ACTUAL", columns[1], 350, 320, 64);
    stats->bestStreakTXT = figure("bestStreakTXT", u"MEJOR RACHA", columns[2], 350, 320, 64);
    stats->bestRankTXT = figure("bestRankTXT", u"MEJOR RANGO", -245, 200, 480, 54);
    stats->mainWordsTXT = figure("mainWordsTXT", u"PALABRAS DEL DÍA", 245, 200, 480, 54);

    buildRecentDays(b, f);

    // Share and rate: the captions are palette labels on accent faces.
    b.shareButton = button(f, "ShareButton", u"", -260, -240, 440, 110, look::kTeal, look::kWhite, nullptr);
    b.palette.shareTXT = &look::text(look::fill(*b.shareButton, "shareTXT", 8.0f), u"COMPARTIR", 46, black, true);
    b.rateButton = button(f, "RateButton", u"", 260, -240, 440, 110, look::kTeal, look::kWhite, nullptr);
    b.palette.rateTXT = &look::text(look::fill(*b.rateButton, "rateTXT", 8.0f), u"VALORAR", 46, black, true);
    // The store of this platform, under the rate button; one of the two is shown.
    b.promo.iconAndroid = label(f, "iconAndroid", u"en Google Play", 260, -340, 440, 60, 34, look::kTeal)->owner;
    b.promo.iconiOS = label(f, "iconiOS", u"en App Store", 260, -340, 440, 60, 34, look::kTeal)->owner;
    b.promo.iconWeb = label(f, "iconWeb", u"en la web", 260, -340, 440, 60, 34, look::kTeal)->owner;

    // The cross promotion, hidden until its icon has loaded.
    SceneObject* promo = place(f, "CrossPromo", 0, -570, 260, 300);
    promo->addClickable().onClick = [g] { g->promo.OnCrossPromoButtonPressed(); };
    SceneObject* icon = place(promo, "textureImage", 0, 30, 240, 240);
    decoration(icon, look::kWhite, Shape::Picture);
    look::text(place(promo, "CrossPromoText", 0, -125, 260, 50), u"MÁS JUEGOS", 34, look::kTeal, true);
    promo->setActive(false);
    b.promo.CrossPromo = promo;
    b.promo.textureImage = icon;
}

void buildTabs(Built& b)
{
    SceneObject* bar = place(b.root, "TabBar", 0, -875, 1080, 170);
    keepToEdge(bar, 0.0f);
    decoration(bar, look::kTeal, Shape::Rect);
    b.palette.themedImages.push_back({bar, look::kTeal, look::kBarDark});
    b.palette.themedImages.push_back({bar, kTabChosen, look::kDeepTeal, true});  // the chosen tab's highlight
    ToggleGroup& group = bar->addToggleGroup();
    const char* names[4] = {"Button Home", "Button Play", "Button Words", "Button Profile"};
    const char16_t* captions[4] = {u"INICIO", u"JUGAR", u"PALABRAS", u"PERFIL"};
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject* tab = place(bar, names[i], -405.0f + 270.0f * static_cast<float>(i), 0, 260, 150);
        Toggle& toggle = tab->addToggle();
        toggle.group = &group;
        toggle.isOn = i == 0;
        group.members.push_back(&toggle);
        decoration(look::fill(*tab, std::string(names[i]) + " Highlight", 6.0f), kTabChosen,
                   Shape::RoundedRect, 30.0f);
        // Handle and caption move together between their start (off) and its negation (on).
        SceneObject* handle = place(tab, std::string(names[i]) + " Handle", 0, -8, 260, 150);
        decoration(place(handle, std::string(names[i]) + " Bar", 0, -55, 60, 8), look::kWhite, Shape::RoundedRect, 4);
        SceneObject* icon = place(tab, std::string(names[i]) + " Icon", 0, -8, 240, 100);
        look::text(icon, captions[i], 40, look::kWhite, true);
        b.tabs[i] = tab;
    }
}

}  // namespace hexaletra::scene
