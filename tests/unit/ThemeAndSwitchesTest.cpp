// The light and dark palettes, and the sound, haptics and theme switches.

#include <gtest/gtest.h>

#include "app/StartupWiring.h"
#include "engine/HeadlessDriver.h"
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "views/SwitchToggle_Options.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

constexpr Color kUnpainted{0.1f, 0.2f, 0.3f, 0.4f};

using ImageField = SceneObject* Game::*;
using LabelField = TextLabel* Game::*;

// Every image and label of the palette.
const std::vector<ImageField> kImageFields{
    &Game::backPopup,          &Game::fillPopup,         &Game::shinePopup,        &Game::optionsPopup,
    &Game::infoPopup,          &Game::backPLAYPopup,     &Game::fillPLAYPopup,     &Game::shinePLAYPopup,
    &Game::wordsPopup,         &Game::tipPopup,          &Game::delPopup,          &Game::shufflePopup,
    &Game::okPopup,            &Game::backWORDSPopup,    &Game::fillWORDSPopup,    &Game::shineWORDSPopup,
    &Game::backPROFILEPopup,   &Game::fillPROFILEPopup,  &Game::shinePROFILEPopup, &Game::backYESTERDAYPopup,
    &Game::headYESTERDAYPopup, &Game::r01LINE,           &Game::r02LINE,           &Game::r03LINE};
const std::vector<LabelField> kLabelFields{
    &Game::TitleTXT,   &Game::TipTXT,    &Game::Guion00TXT, &Game::CuantasTXT,  &Game::HoyTXT,
    &Game::PalabrasTXT, &Game::SoundTXT, &Game::HapticTXT,  &Game::Guion01TXT,  &Game::Guion02TXT,
    &Game::GameverTXT, &Game::ClaroTXT,  &Game::levelTXT,   &Game::newWordsTXT, &Game::timerTXT,
    &Game::statsTXT,   &Game::pDiaTXT,   &Game::palDiaTXT,  &Game::pTotalTXT,   &Game::shareTXT,
    &Game::rateTXT};

struct ThemeFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    Game* game = nullptr;
    GamePreferencesManager* prefs = nullptr;

    // A game controller with every palette element wired, each in a colour no palette uses.
    void addController(SceneObject& root)
    {
        // A controller on a hidden object: its frame step needs the whole scene.
        SceneObject* controller = root.addChild("Game");
        controller->setActive(false);
        game = controller->addComponent<Game>();
        int n = 0;
        for (ImageField f : kImageFields) {
            SceneObject* o = root.addChild("image " + std::to_string(n++));
            o->addImage().color = kUnpainted;
            game->*f = o;
        }
        for (LabelField f : kLabelFields) {
            TextLabel& l = root.addChild("label " + std::to_string(n++))->addLabel();
            l.color = kUnpainted;
            game->*f = &l;
        }
        for (TextLabel*& ins : game->insTXT) {
            ins = &root.addChild("ins " + std::to_string(n++))->addLabel();
            ins->color = kUnpainted;
        }
        prefs = root.addChild("Prefs")->addComponent<GamePreferencesManager>();
        wiring::reportTo(*prefs, *game);
        game->savegame = prefs;
    }

    void build()
    {
        driver.engine().registerScene("Theme", [this](Engine&, SceneObject& root) { addController(root); });
        driver.load("Theme");
    }
};

struct Spot {
    const char* what;
    std::function<Color(Game&)> colour;
    Color light, dark;
};

Color imageOf(SceneObject* o) { return o->image()->color; }

}  // namespace

TEST_F(ThemeFixture, EachPaletteColumnPaintsItsQuadruples)
{
    build();
    const std::vector<Spot> spots{
        {"backPopup", [](Game& g) { return imageOf(g.backPopup); }, Color::bytes(255, 255, 255, 255),
         Color::bytes(71, 77, 71, 255)},
        {"shinePopup", [](Game& g) { return imageOf(g.shinePopup); }, Color::bytes(238, 238, 242, 150),
         Color::bytes(64, 69, 64, 255)},
        {"shinePROFILEPopup", [](Game& g) { return imageOf(g.shinePROFILEPopup); },
         Color::bytes(238, 238, 242, 150), Color::bytes(64, 69, 64, 255)},
        {"optionsPopup", [](Game& g) { return imageOf(g.optionsPopup); }, Color::bytes(255, 255, 255, 255),
         Color::bytes(108, 126, 108, 255)},
        // The word box and the play controls take dark faces of our own in the dark palette
        // (a light box and grey controls left the screen half light and the controls
        // looking disabled).
        {"wordsPopup", [](Game& g) { return imageOf(g.wordsPopup); }, Color::bytes(255, 255, 255, 255),
         Color::bytes(40, 44, 40, 255)},
        {"okPopup", [](Game& g) { return imageOf(g.okPopup); }, Color::bytes(255, 255, 255, 255),
         Color::bytes(0, 110, 102, 255)},
        {"headYESTERDAYPopup", [](Game& g) { return imageOf(g.headYESTERDAYPopup); },
         Color::bytes(255, 251, 232, 255), Color::bytes(99, 97, 95, 255)},
        {"r01LINE", [](Game& g) { return imageOf(g.r01LINE); }, Color::bytes(235, 40, 75, 255),
         Color::bytes(0, 0, 0, 255)},
        {"r03LINE", [](Game& g) { return imageOf(g.r03LINE); }, Color::bytes(235, 40, 75, 255),
         Color::bytes(0, 0, 0, 255)},
        {"TitleTXT", [](Game& g) { return g.TitleTXT->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(255, 255, 255, 255)},
        {"PalabrasTXT", [](Game& g) { return g.PalabrasTXT->color; }, Color::bytes(235, 40, 75, 255),
         Color::bytes(227, 227, 227, 255)},
        {"CuantasTXT", [](Game& g) { return g.CuantasTXT->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(248, 233, 167, 255)},
        {"levelTXT", [](Game& g) { return g.levelTXT->color; }, Color::bytes(39, 190, 177, 255),
         Color::bytes(248, 233, 167, 255)},
        {"pTotalTXT", [](Game& g) { return g.pTotalTXT->color; }, Color::bytes(20, 0, 0, 255),
         Color::bytes(227, 227, 227, 255)},
        {"ins01TXT", [](Game& g) { return g.insTXT[0]->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(227, 227, 227, 255)},
        {"ins14TXT", [](Game& g) { return g.insTXT[13]->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(227, 227, 227, 255)},
    };
    for (bool light : {true, false, true}) {
        game->DarkModeONOFF(light);
        for (const Spot& spot : spots) {
            SCOPED_TRACE(std::string(spot.what) + (light ? " light" : " dark"));
            EXPECT_EQ(spot.colour(*game), light ? spot.light : spot.dark);
        }
    }
}

TEST_F(ThemeFixture, EveryElementIsPaintedInBothColumns)
{
    build();
    for (bool light : {false, true}) {
        for (ImageField f : kImageFields) (game->*f)->image()->color = kUnpainted;
        for (LabelField f : kLabelFields) (game->*f)->color = kUnpainted;
        for (TextLabel* l : game->insTXT) l->color = kUnpainted;
        game->DarkModeONOFF(light);
        for (ImageField f : kImageFields) EXPECT_NE((game->*f)->image()->color, kUnpainted);
        for (LabelField f : kLabelFields) EXPECT_NE((game->*f)->color, kUnpainted);
        for (TextLabel* l : game->insTXT) EXPECT_NE(l->color, kUnpainted);
    }
}

TEST_F(ThemeFixture, RecolouringSkipsAMissingImageOrLabel)
{
    build();
    SceneObject* bare = driver.engine().root().addChild("no image");
    game->ChangeCLR(bare, 1, 2, 3, 4);
    game->ChangeCLR(nullptr, 1, 2, 3, 4);
    game->ChangeTXTCLR(nullptr, 1, 2, 3, 4);
    EXPECT_EQ(bare->image(), nullptr);
    game->ChangeTXTCLR(game->TitleTXT, 255, 0, 51, 102);
    EXPECT_EQ(game->TitleTXT->color, (Color{1.0f, 0.0f, 0.2f, 0.4f}));
}

namespace {

const Color kTrackOn = Color::bytes(39, 190, 177);
const Color kTrackOff = Color::bytes(200, 200, 200);
const Color kHandleOn = Color::bytes(255, 255, 255);
const Color kHandleOff = Color::bytes(120, 120, 120);
constexpr Vec2 kOnPosition{30.0f, 0.0f};

struct SwitchFixture : ThemeFixture {
    SwitchToggle_Options* sw = nullptr;
    SceneObject* switchObject = nullptr;
    SceneObject* track = nullptr;
    SceneObject* handle = nullptr;

    void build(const std::u16string& checker, bool sceneOn = true)
    {
        driver.engine().registerScene("Switch", [this, checker, sceneOn](Engine&, SceneObject& root) {
            addController(root);
            switchObject = root.addChild("Switch");
            switchObject->addToggle().isOn = sceneOn;
            track = switchObject->addChild("Track");
            track->addImage().color = kTrackOn;
            handle = track->addChild("Handle");
            handle->addImage().color = kHandleOn;
            handle->rect.anchoredPosition = kOnPosition;
            sw = switchObject->addComponent<SwitchToggle_Options>();
            sw->uiHandleRectTransform = handle;
            sw->backgroundActiveColor = kTrackOff;
            sw->handleActiveColor = kHandleOff;
            sw->saveData = prefs;
            sw->Checker = checker;
            auto* c = sw;
            if (checker == u"Sound") switchObject->toggle()->addListener([c](bool) { c->soundON_OFF(); });
            if (checker == u"Haptik") switchObject->toggle()->addListener([c](bool) { c->haptikON_OFF(); });
            if (checker == u"Dark") switchObject->toggle()->addListener([c](bool) { c->darkON_OFF(); });
        });
        driver.load("Switch");
    }

    bool stored(const std::string& key) const
    {
        for (auto& w : s.save.writes)
            if (w == key) return true;
        return false;
    }
};

}  // namespace

TEST_F(SwitchFixture, TheFirstRunShowsTheStoredSettingAndStoresNothing)
{
    struct Case {
        std::u16string checker;
        bool sound, haptik, dark;
        bool expectOn;
    };
    const std::vector<Case> cases{
        {u"Sound", true, false, false, true},  {u"Sound", false, true, true, false},
        {u"Haptik", false, true, false, true}, {u"Haptik", true, false, true, false},
        {u"Dark", false, false, true, true},   {u"Dark", true, true, false, false},
        {u"Volume", true, true, true, false},  {u"", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.checker.begin(), c.checker.end()));
        s.save.writes.clear();
        s.log.clear();
        build(c.checker, !c.expectOn);  // the scene's state is the opposite of the stored one
        prefs->SoundActive = c.sound;
        prefs->HaptikActive = c.haptik;
        prefs->DarkActive = c.dark;
        driver.run(1.0f);
        EXPECT_EQ(sw->theSaveData, c.expectOn);
        EXPECT_EQ(switchObject->toggle()->isOn, c.expectOn);
        EXPECT_EQ(handle->rect.anchoredPosition, c.expectOn ? kOnPosition : -kOnPosition);
        EXPECT_EQ(track->image()->color, c.expectOn ? kTrackOn : kTrackOff);
        EXPECT_EQ(handle->image()->color, c.expectOn ? kHandleOn : kHandleOff);
        EXPECT_TRUE(s.save.writes.empty());
        EXPECT_EQ(s.log.countContaining("DARK MODE"), 0);
    }
}

TEST_F(SwitchFixture, FlippingSoundOffMutesAtOnceAndMovesTheHandleIn04s)
{
    build(u"Sound");
    prefs->SoundActive = true;
    driver.step();
    driver.run(0.5f);
    ASSERT_EQ(handle->rect.anchoredPosition, kOnPosition);

    driver.press(switchObject);
    EXPECT_FALSE(switchObject->toggle()->isOn);
    EXPECT_FLOAT_EQ(s.audio.volume, 0.0f);
    EXPECT_TRUE(stored("sound"));
    EXPECT_FALSE(std::get<bool>(s.save.values.at("sound")));

    driver.run(0.35f);
    EXPECT_NE(handle->rect.anchoredPosition, -kOnPosition);
    driver.run(0.05f);
    EXPECT_EQ(handle->rect.anchoredPosition, -kOnPosition);
    EXPECT_EQ(handle->image()->color, kHandleOff);
    EXPECT_NE(track->image()->color, kTrackOff);  // the track takes 0.6 s
    driver.run(0.2f);
    EXPECT_EQ(track->image()->color, kTrackOff);

    driver.press(switchObject);
    EXPECT_FLOAT_EQ(s.audio.volume, 1.0f);
    driver.run(0.6f);
    EXPECT_EQ(handle->rect.anchoredPosition, kOnPosition);
    EXPECT_EQ(track->image()->color, kTrackOn);
}

TEST_F(SwitchFixture, FlippingTheThemeRepaintsStoresAndLogs)
{
    build(u"Dark");
    prefs->DarkActive = true;
    driver.step();

    driver.press(switchObject);
    EXPECT_FALSE(std::get<bool>(s.save.values.at("dark")));
    EXPECT_EQ(game->TitleTXT->color, Color::bytes(255, 255, 255));
    EXPECT_EQ(game->backPopup->image()->color, Color::bytes(71, 77, 71));
    EXPECT_TRUE(s.log.has(">>>> DARK MODE: FALSE"));

    driver.press(switchObject);
    EXPECT_TRUE(std::get<bool>(s.save.values.at("dark")));
    EXPECT_EQ(game->TitleTXT->color, Color::bytes(0, 0, 0));
    EXPECT_TRUE(s.log.has(">>>> DARK MODE: TRUE"));
    EXPECT_EQ(s.log.countContaining("DARK MODE"), 2);
}

TEST_F(SwitchFixture, FlippingHaptikStoresIt)
{
    build(u"Haptik");
    prefs->HaptikActive = true;
    driver.step();
    driver.press(switchObject);
    EXPECT_FALSE(prefs->HaptikActive);
    EXPECT_FALSE(std::get<bool>(s.save.values.at("haptik")));
    driver.run(0.4f);
    EXPECT_EQ(handle->rect.anchoredPosition, -kOnPosition);
}
