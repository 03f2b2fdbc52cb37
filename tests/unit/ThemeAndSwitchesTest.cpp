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

// Serves as a marker for "not painted yet". Its red channel, 0.1, would be 25.5 on the 0 to 255
// scale, so no colour given in whole bytes can equal it, and an element that still has this colour
// was missed.
constexpr Color kUnpainted{0.1f, 0.2f, 0.3f, 0.4f};

using ImageField = SceneObject* Palette::Views::*;
using LabelField = TextLabel* Palette::Views::*;

// Every image and label of the palette.
const std::vector<ImageField> kImageFields{&Palette::Views::backPopup,
                                           &Palette::Views::fillPopup,
                                           &Palette::Views::shinePopup,
                                           &Palette::Views::optionsPopup,
                                           &Palette::Views::infoPopup,
                                           &Palette::Views::backPLAYPopup,
                                           &Palette::Views::fillPLAYPopup,
                                           &Palette::Views::shinePLAYPopup,
                                           &Palette::Views::wordsPopup,
                                           &Palette::Views::tipPopup,
                                           &Palette::Views::delPopup,
                                           &Palette::Views::shufflePopup,
                                           &Palette::Views::okPopup,
                                           &Palette::Views::backWORDSPopup,
                                           &Palette::Views::fillWORDSPopup,
                                           &Palette::Views::shineWORDSPopup,
                                           &Palette::Views::backPROFILEPopup,
                                           &Palette::Views::fillPROFILEPopup,
                                           &Palette::Views::shinePROFILEPopup,
                                           &Palette::Views::backYESTERDAYPopup,
                                           &Palette::Views::headYESTERDAYPopup,
                                           &Palette::Views::r01LINE,
                                           &Palette::Views::r02LINE,
                                           &Palette::Views::r03LINE};
// The insTXT labels are not in this list: they sit in an array, which a pointer to a single
// TextLabel* field cannot name. Each loop over this list therefore needs a second loop over insTXT
// beside it.
const std::vector<LabelField> kLabelFields{
    &Palette::Views::TitleTXT,   &Palette::Views::TipTXT,      &Palette::Views::Guion00TXT, &Palette::Views::CuantasTXT,
    &Palette::Views::HoyTXT,     &Palette::Views::PalabrasTXT, &Palette::Views::SoundTXT,   &Palette::Views::HapticTXT,
    &Palette::Views::Guion01TXT, &Palette::Views::Guion02TXT,  &Palette::Views::GameverTXT, &Palette::Views::ClaroTXT,
    &Palette::Views::levelTXT,   &Palette::Views::newWordsTXT, &Palette::Views::timerTXT,   &Palette::Views::statsTXT,
    &Palette::Views::pDiaTXT,    &Palette::Views::palDiaTXT,   &Palette::Views::pTotalTXT,  &Palette::Views::shareTXT,
    &Palette::Views::rateTXT};

// Holds the services, the driver and the wired controller for the palette tests, and is the base
// of the switch tests. game and prefs stay null until a scene is loaded, because addController
// runs inside the scene function and not when the fixture is constructed.
struct ThemeFixture : ::testing::Test {
    // Has to stay above driver: members are initialised in the order they are declared, and driver
    // takes s.services in its initialiser.
    test::TestServices s;
    // The frame time of 0.05 s sets the resolution of the timing checks below: 0.35 s is 7 frames,
    // 0.4 s is 8 and 0.6 s is 12.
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
        // One counter runs through all three loops, so the number in each object's name is unique
        // across images, labels and ins labels.
        int n = 0;
        for (ImageField f : kImageFields) {
            SceneObject* o = root.addChild("image " + std::to_string(n++));
            o->addImage().color = kUnpainted;
            // f names a field of Views, so this stores the new object in whichever field the list
            // is at. An element added to Views but not to the lists gets no object here and is not
            // checked by the loops below.
            game->palette.views.*f = o;
        }
        for (LabelField f : kLabelFields) {
            TextLabel& l = root.addChild("label " + std::to_string(n++))->addLabel();
            l.color = kUnpainted;
            game->palette.views.*f = &l;
        }
        // The loop variable is a reference to the pointer, so the assignment fills the array slot
        // itself. With a plain copy the slots would keep their old value.
        for (TextLabel*& ins : game->palette.views.insTXT) {
            ins = &root.addChild("ins " + std::to_string(n++))->addLabel();
            ins->color = kUnpainted;
        }
        prefs = root.addChild("Prefs")->addComponent<GamePreferencesManager>();
        // Preferences and game are linked in both directions: reportTo connects the preferences to
        // the game, and savegame gives the game its preferences.
        // FlippingTheThemeRepaintsStoresAndLogs relies on this, as it expects a change of a stored
        // setting to reach the palette.
        wiring::reportTo(*prefs, *game);
        game->savegame = prefs;
    }

    // Registers the scene before loading it, since loading looks it up by name. SwitchFixture
    // declares its own build, which hides this one and calls addController itself.
    void build()
    {
        driver.engine().registerScene("Theme", [this](Engine&, SceneObject& root) { addController(root); });
        driver.load("Theme");
    }
};

// One element to check, with its expected colour in each column. The colour is read through a
// function because images, labels and insTXT slots are reached in different ways, and because it
// must be read afresh after each repaint.
struct Spot {
    const char* what;
    std::function<Color(Game&)> colour;
    Color light, dark;
};

// Needs an object that has an image; the pointer is not checked. Every object handed to it here
// got its image in addController.
Color imageOf(SceneObject* o) { return o->image()->color; }

}  // namespace

TEST_F(ThemeFixture, EachPaletteColumnPaintsItsQuadruples)
{
    build();
    // The names of the ins labels count from 01 but the array counts from 0, so ins14TXT is
    // insTXT[13].
    const std::vector<Spot> spots{
        {"backPopup", [](Game& g) { return imageOf(g.palette.views.backPopup); }, Color::bytes(255, 255, 255, 255),
         Color::bytes(71, 77, 71, 255)},
        {"shinePopup", [](Game& g) { return imageOf(g.palette.views.shinePopup); }, Color::bytes(238, 238, 242, 150),
         Color::bytes(64, 69, 64, 255)},
        {"shinePROFILEPopup", [](Game& g) { return imageOf(g.palette.views.shinePROFILEPopup); },
         Color::bytes(238, 238, 242, 150), Color::bytes(64, 69, 64, 255)},
        {"optionsPopup", [](Game& g) { return imageOf(g.palette.views.optionsPopup); },
         Color::bytes(255, 255, 255, 255), Color::bytes(108, 126, 108, 255)},
        // The word box and the play controls take dark faces of our own in the dark palette
        // (a light box and grey controls left the screen half light and the controls
        // looking disabled).
        {"wordsPopup", [](Game& g) { return imageOf(g.palette.views.wordsPopup); }, Color::bytes(255, 255, 255, 255),
         Color::bytes(40, 44, 40, 255)},
        {"okPopup", [](Game& g) { return imageOf(g.palette.views.okPopup); }, Color::bytes(255, 255, 255, 255),
         Color::bytes(0, 110, 102, 255)},
        {"headYESTERDAYPopup", [](Game& g) { return imageOf(g.palette.views.headYESTERDAYPopup); },
         Color::bytes(255, 251, 232, 255), Color::bytes(99, 97, 95, 255)},
        {"r01LINE", [](Game& g) { return imageOf(g.palette.views.r01LINE); }, Color::bytes(235, 40, 75, 255),
         Color::bytes(0, 0, 0, 255)},
        {"r03LINE", [](Game& g) { return imageOf(g.palette.views.r03LINE); }, Color::bytes(235, 40, 75, 255),
         Color::bytes(0, 0, 0, 255)},
        {"TitleTXT", [](Game& g) { return g.palette.views.TitleTXT->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(255, 255, 255, 255)},
        {"PalabrasTXT", [](Game& g) { return g.palette.views.PalabrasTXT->color; }, Color::bytes(235, 40, 75, 255),
         Color::bytes(227, 227, 227, 255)},
        {"CuantasTXT", [](Game& g) { return g.palette.views.CuantasTXT->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(248, 233, 167, 255)},
        {"levelTXT", [](Game& g) { return g.palette.views.levelTXT->color; }, Color::bytes(39, 190, 177, 255),
         Color::bytes(248, 233, 167, 255)},
        {"pTotalTXT", [](Game& g) { return g.palette.views.pTotalTXT->color; }, Color::bytes(20, 0, 0, 255),
         Color::bytes(227, 227, 227, 255)},
        {"ins01TXT", [](Game& g) { return g.palette.views.insTXT[0]->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(227, 227, 227, 255)},
        {"ins14TXT", [](Game& g) { return g.palette.views.insTXT[13]->color; }, Color::bytes(0, 0, 0, 255),
         Color::bytes(227, 227, 227, 255)},
    };
    // Light comes twice so that both changes are covered, light to dark and dark back to light. An
    // element that kept its dark colour on the way back would fail in the third pass.
    for (bool light : {true, false, true}) {
        game->palette.DarkModeONOFF(light);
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
        // The marker colour is put back before each pass. Otherwise the colours left by the dark
        // pass would already differ from it, and the light pass would succeed even if it painted
        // nothing.
        for (ImageField f : kImageFields) (game->palette.views.*f)->image()->color = kUnpainted;
        for (LabelField f : kLabelFields) (game->palette.views.*f)->color = kUnpainted;
        for (TextLabel* l : game->palette.views.insTXT) l->color = kUnpainted;
        game->palette.DarkModeONOFF(light);
        for (ImageField f : kImageFields) EXPECT_NE((game->palette.views.*f)->image()->color, kUnpainted);
        for (LabelField f : kLabelFields) EXPECT_NE((game->palette.views.*f)->color, kUnpainted);
        for (TextLabel* l : game->palette.views.insTXT) EXPECT_NE(l->color, kUnpainted);
    }
}

TEST_F(ThemeFixture, RecolouringSkipsAMissingImageOrLabel)
{
    build();
    SceneObject* bare = driver.engine().root().addChild("no image");
    // The object exists but has no image. The call must leave it that way, which the check for a
    // null image below confirms: recolouring does not add an image.
    game->palette.ChangeCLR(bare, 1, 2, 3, 4);
    game->palette.ChangeCLR(nullptr, 1, 2, 3, 4);
    game->palette.ChangeTXTCLR(nullptr, 1, 2, 3, 4);
    EXPECT_EQ(bare->image(), nullptr);
    // The arguments are bytes, while Color holds fractions: 255 becomes 1.0, 51 / 255 is 0.2 and
    // 102 / 255 is 0.4.
    game->palette.ChangeTXTCLR(game->palette.views.TitleTXT, 255, 0, 51, 102);
    EXPECT_EQ(game->palette.views.TitleTXT->color, (Color{1.0f, 0.0f, 0.2f, 0.4f}));
}

namespace {

const Color kTrackOn = Color::bytes(39, 190, 177);
const Color kTrackOff = Color::bytes(200, 200, 200);
const Color kHandleOn = Color::bytes(255, 255, 255);
const Color kHandleOff = Color::bytes(120, 120, 120);
// The handle's place when the switch is on. The off position is its mirror image, (-30, 0), which
// the tests write as -kOnPosition.
constexpr Vec2 kOnPosition{30.0f, 0.0f};

// Adds one switch, with its track and handle, to the wired controller. The object pointers are set
// anew by each build, so a test must not keep an older copy of them across a second call.
struct SwitchFixture : ThemeFixture {
    SwitchToggle_Options* sw = nullptr;
    SceneObject* switchObject = nullptr;
    SceneObject* track = nullptr;
    SceneObject* handle = nullptr;

    // checker names the setting the switch stands for, and sceneOn is the state its toggle has in
    // the scene before the component has run.
    void build(const std::u16string& checker, bool sceneOn = true)
    {
        // checker is captured by value, so the registered function owns its string and does not
        // depend on the caller's argument once build has returned.
        driver.engine().registerScene("Switch", [this, checker, sceneOn](Engine&, SceneObject& root) {
            addController(root);
            switchObject = root.addChild("Switch");
            switchObject->addToggle().isOn = sceneOn;
            track = switchObject->addChild("Track");
            // The scene itself carries the "on" look: on colours for track and handle, and the
            // handle at kOnPosition. The component is given only the two off colours.
            track->addImage().color = kTrackOn;
            handle = track->addChild("Handle");
            handle->addImage().color = kHandleOn;
            handle->rect.anchoredPosition = kOnPosition;
            sw = switchObject->addComponent<SwitchToggle_Options>();
            sw->uiHandleRectTransform = handle;
            // Despite the names of the two fields, the values stored in them are the colours shown
            // when the switch is off, as the first-run test checks.
            sw->backgroundActiveColor = kTrackOff;
            sw->handleActiveColor = kHandleOff;
            sw->saveData = prefs;
            sw->Checker = checker;
            // The listeners capture this local copy and not the fixture. Through the fixture they
            // would read whichever switch sw points to at the time of the press.
            auto* c = sw;
            // Each known checker connects its own method, which takes no notice of the new state
            // passed to the listener. Any other checker, such as "Volume", leaves the toggle
            // without a listener.
            if (checker == u"Sound") switchObject->toggle()->addListener([c](bool) { c->soundON_OFF(); });
            if (checker == u"Haptik") switchObject->toggle()->addListener([c](bool) { c->haptikON_OFF(); });
            if (checker == u"Dark") switchObject->toggle()->addListener([c](bool) { c->darkON_OFF(); });
        });
        driver.load("Switch");
    }

    // True once the key has been written since writes was last cleared, whatever the value was.
    // The value itself has to be looked up in s.save.values.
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
    // For a known checker the other two settings hold the opposite value, so a switch that read
    // the wrong one would fail. The last two rows have every setting on and still expect off: an
    // unknown or empty checker shows as off.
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
        // The settings go in after build, because build creates a new prefs, and before the first
        // frame, in which the switch reads them.
        prefs->SoundActive = c.sound;
        prefs->HaptikActive = c.haptik;
        prefs->DarkActive = c.dark;
        // One second is longer than both the 0.4 s of the handle and the 0.6 s of the track, so
        // the final look is compared.
        driver.run(1.0f);
        EXPECT_EQ(sw->theSaveData, c.expectOn);
        EXPECT_EQ(switchObject->toggle()->isOn, c.expectOn);
        EXPECT_EQ(handle->rect.anchoredPosition, c.expectOn ? kOnPosition : -kOnPosition);
        EXPECT_EQ(track->image()->color, c.expectOn ? kTrackOn : kTrackOff);
        EXPECT_EQ(handle->image()->color, c.expectOn ? kHandleOn : kHandleOff);
        // The toggle has just changed from the scene's state to the stored one, yet that must not
        // count as a flip: nothing is written and no theme line is logged.
        EXPECT_TRUE(s.save.writes.empty());
        EXPECT_EQ(s.log.countContaining("DARK MODE"), 0);
    }
}

TEST_F(SwitchFixture, FlippingSoundOffMutesAtOnceAndMovesTheHandleIn04s)
{
    build(u"Sound");
    prefs->SoundActive = true;
    // The switch must take up the stored state before it is pressed, or the press would start from
    // the scene's state.
    driver.step();
    driver.run(0.5f);
    ASSERT_EQ(handle->rect.anchoredPosition, kOnPosition);

    driver.press(switchObject);
    EXPECT_FALSE(switchObject->toggle()->isOn);
    // No frame has run since the press, so muting and saving happen inside the press itself and do
    // not wait for the animation.
    EXPECT_FLOAT_EQ(s.audio.volume, 0.0f);
    EXPECT_TRUE(stored("sound"));
    EXPECT_FALSE(std::get<bool>(s.save.values.at("sound")));

    // 7 frames make 0.35 s, just short of the 0.4 s the handle needs; the single frame after it
    // completes the move.
    driver.run(0.35f);
    EXPECT_NE(handle->rect.anchoredPosition, -kOnPosition);
    driver.run(0.05f);
    EXPECT_EQ(handle->rect.anchoredPosition, -kOnPosition);
    EXPECT_EQ(handle->image()->color, kHandleOff);
    EXPECT_NE(track->image()->color, kTrackOff);  // the track takes 0.6 s
    // Brings the total since the press to 0.35 + 0.05 + 0.2 = 0.6 s, when the track's colour
    // arrives too.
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
    // In this setting true goes with the light column and false with the dark one. The first press
    // turns true into false and gives a white title on (71, 77, 71); the second returns to true
    // and a black title.
    prefs->DarkActive = true;
    driver.step();

    driver.press(switchObject);
    EXPECT_FALSE(std::get<bool>(s.save.values.at("dark")));
    EXPECT_EQ(game->palette.views.TitleTXT->color, Color::bytes(255, 255, 255));
    EXPECT_EQ(game->palette.views.backPopup->image()->color, Color::bytes(71, 77, 71));
    EXPECT_TRUE(s.log.has(">>>> DARK MODE: FALSE"));

    driver.press(switchObject);
    EXPECT_TRUE(std::get<bool>(s.save.values.at("dark")));
    EXPECT_EQ(game->palette.views.TitleTXT->color, Color::bytes(0, 0, 0));
    EXPECT_TRUE(s.log.has(">>>> DARK MODE: TRUE"));
    // One line for each press, so the first run of the switch added none.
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
    // Exactly the handle's travel time, so the animation is the same for this switch as for the
    // sound switch.
    driver.run(0.4f);
    EXPECT_EQ(handle->rect.anchoredPosition, -kOnPosition);
}
