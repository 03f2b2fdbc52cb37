// The four screens: cross-fades, hiding, the active screen number and the tabs.

#include <gtest/gtest.h>

#include "engine/Ease.h"
#include "engine/HeadlessDriver.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "views/SoundManager.h"
#include "views/SwitchToggle.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// Drives Game::ChangeScreen and the tab row through a small hand-built scene and checks which
// screens are shown, how far they have faded and how often the click sounds. A Screen pairs the
// object that is switched on and off with the panel whose opacity fades, so a test can tell a
// transparent screen from a hidden one. Each test calls build() first, because the pointers to the
// game and the screens are null until the scene has loaded. Checks made straight after
// ChangeScreen, before the driver runs, cover what happens inside the call itself.
struct Screen {
    SceneObject* go = nullptr;     // shown and hidden as a whole
    SceneObject* panel = nullptr;  // its group opacity fades
};

struct NavigationFixture : ::testing::Test {
    // Declared before the driver, which is built on these services, and therefore destroyed after
    // it.
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    Game* game = nullptr;
    Screen home, play, words, profile;
    SceneObject* crossPromo = nullptr;
    // Has to be set before build(), since the scene builder reads it while loading; with null no
    // tab row is made.
    const char* tabOnAtStart = nullptr;  // a tab row when set
    ToggleGroup tabs;

    // The opacity sits on the child panel and the active flag on its parent, so the two vary
    // independently: HOME built with alpha 0 is transparent yet still active.
    Screen addScreen(SceneObject& root, const char* name, float alpha, bool shown)
    {
        Screen sc;
        sc.go = root.addChild(name);
        sc.go->setActive(shown);
        sc.panel = sc.go->addChild(std::string(name) + " panel");
        sc.panel->addGroup().alpha = alpha;
        return sc;
    }

    // The other three screens start transparent, so a homeAlpha of 0 leaves ChangeScreen nothing
    // visible to fade out.
    void build(float homeAlpha = 1.0f)
    {
        driver.engine().registerScene("Nav", [this, homeAlpha](Engine&, SceneObject& root) {
            // A controller on a hidden object: its frame step needs the whole scene.
            SceneObject* controller = root.addChild("Game");
            controller->setActive(false);
            game = controller->addComponent<Game>();
            auto* sound = controller->addComponent<SoundManager>();
            // clicks() counts plays by this clip name, so the two have to match.
            sound->ClickButtons = std::make_shared<AudioClip>(AudioClip{"click", 44100, {0, 1, 0}});
            game->soundManager = sound;
            home = addScreen(root, "HOME", homeAlpha, true);
            play = addScreen(root, "PLAY", 0.0f, false);
            words = addScreen(root, "WORDS", 0.0f, false);
            profile = addScreen(root, "PROFILE", 0.0f, false);
            game->screens.views.HOME = home.panel;
            game->screens.views.PLAY = play.panel;
            game->screens.views.WORDS = words.panel;
            game->screens.views.PROFILE = profile.panel;
            game->screens.views.HOME_GO = home.go;
            game->screens.views.PLAY_GO = play.go;
            game->screens.views.WORDS_GO = words.go;
            game->screens.views.PROFILE_GO = profile.go;
            crossPromo = profile.panel->addChild("CrossPromo");
            game->promo.views.CrossPromo = crossPromo;
            if (tabOnAtStart) addTabs(root);
        });
        driver.load("Nav");
    }

    // Runs after game has been created, because each SwitchToggle is handed that pointer here.
    void addTabs(SceneObject& root)
    {
        SceneObject* row = root.addChild("Tabs");
        for (const char* name : {"Button Home", "Button Play", "Button Words", "Button Profile"}) {
            SceneObject* tab = row->addChild(name);
            Toggle& t = tab->addToggle();
            t.group = &tabs;
            tabs.members.push_back(&t);
            // The std::string on the left makes this a comparison of text, not of addresses. A
            // name that matches none of the four would leave every tab off.
            t.isOn = std::string(name) == tabOnAtStart;
            SceneObject* handle = tab->addChild("Handle");
            // -40 is the off position; switching a tab on carries its handle and icon to +40.
            handle->rect.anchoredPosition = {-40.0f, 0.0f};
            SceneObject* button = tab->addChild("Icon");
            button->rect.anchoredPosition = {-40.0f, 0.0f};
            SceneObject* highlight = tab->addChild("Highlight");
            highlight->addImage().color = Color::bytes(39, 190, 177);
            auto* sw = tab->addComponent<SwitchToggle>();
            sw->uiHandleRectTransform = handle;
            sw->uiButtonRectTransform = button;
            sw->uiButtonImage = highlight;
            sw->game = game;
        }
    }

    static float alpha(const Screen& sc) { return sc.panel->group()->alpha; }
    int clicks() const { return s.audio.count("click"); }
};

}  // namespace

// A repeated choice has to stop before the sound and the fades: the click count stays at 1, no
// tween starts and the opacity is not set back to 0.
TEST_F(NavigationFixture, ChoosingTheCurrentScreenAgainDoesNothing)
{
    build();
    game->ChangeScreen(u"Button Play");
    // Lets the first fade finish; a tween left over from it would spoil the count of 0 below.
    driver.run(0.5f);
    ASSERT_EQ(game->screens.activeSCR, 2);
    ASSERT_EQ(clicks(), 1);

    game->ChangeScreen(u"Button Play");
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(driver.engine().tweens().activeCount(), 0u);
    EXPECT_EQ(game->screens.activeSCR, 2);
    EXPECT_FLOAT_EQ(alpha(play), 1.0f);
}

// After the unknown name the active number is already 1, yet choosing Home still clicks and fades.
// The check for a repeated choice therefore cannot rest on activeSCR alone.
TEST_F(NavigationFixture, AnUnknownNameShowsHomeAndAFollowingHomeRunsInFull)
{
    build();
    game->ChangeScreen(u"Button Play");
    driver.run(0.5f);
    ASSERT_FALSE(home.go->activeSelf());

    game->ChangeScreen(u"button home");  // names compare case-sensitively
    EXPECT_EQ(game->screens.activeSCR, 1);
    EXPECT_TRUE(home.go->activeSelf());
    // One click for Play and one for the unknown name, which sounds like a valid choice.
    EXPECT_EQ(clicks(), 2);
    driver.run(0.5f);
    EXPECT_FLOAT_EQ(alpha(home), 1.0f);
    EXPECT_FALSE(play.go->activeSelf());

    game->ChangeScreen(u"Button Home");
    EXPECT_EQ(clicks(), 3);
    EXPECT_FLOAT_EQ(alpha(home), 0.0f);  // fades in anew
    driver.run(0.5f);
    EXPECT_FLOAT_EQ(alpha(home), 1.0f);
    EXPECT_EQ(game->screens.activeSCR, 1);
}

TEST_F(NavigationFixture, HomeToWordsFadesWordsInOverFourTimesTheTransition)
{
    build();
    // Switched on by hand: build() leaves these two hidden, and the checks below that they get
    // hidden would otherwise pass without any work being done.
    play.go->setActive(true);
    profile.go->setActive(true);
    game->ChangeScreen(u"Button Words");
    EXPECT_EQ(game->screens.activeSCR, 3);
    EXPECT_TRUE(words.go->activeSelf());
    EXPECT_FLOAT_EQ(alpha(words), 0.0f);

    driver.run(Config::scrTransition);  // HOME's fade-out ends: the others are hidden
    EXPECT_FLOAT_EQ(alpha(home), 0.0f);
    EXPECT_FALSE(home.go->activeSelf());
    EXPECT_FALSE(play.go->activeSelf());
    EXPECT_FALSE(profile.go->activeSelf());
    EXPECT_TRUE(words.go->activeSelf());
    // One of four transition lengths has passed, so progress is 0.25 and OutQuad gives 1 - 0.75 *
    // 0.75 = 0.4375.
    EXPECT_NEAR(alpha(words), ease(Ease::OutQuad, 0.25f), 1e-4);

    driver.run(0.25f);  // 0.35 s
    EXPECT_LT(alpha(words), 1.0f);
    driver.run(0.05f);  // 0.4 s
    EXPECT_FLOAT_EQ(alpha(words), 1.0f);
}

// Hiding hangs on the end of a fade-out. With every screen at opacity 0 no fade-out runs, so HOME
// and PLAY stay active even long after the change.
TEST_F(NavigationFixture, NothingIsFadedOrHiddenWhenTheOthersAreAlreadyTransparent)
{
    build(0.0f);
    play.go->setActive(true);
    game->ChangeScreen(u"Button Profile");
    driver.run(1.0f);
    EXPECT_TRUE(home.go->activeSelf());
    EXPECT_TRUE(play.go->activeSelf());
    EXPECT_TRUE(profile.go->activeSelf());
    EXPECT_EQ(game->screens.activeSCR, 4);
}

TEST_F(NavigationFixture, EveryChoiceOfProfileHidesThePromotionAndFetchesAnew)
{
    build();
    for (int round = 1; round <= 2; ++round) {
        crossPromo->setActive(true);
        game->ChangeScreen(u"Button Profile");
        EXPECT_FALSE(crossPromo->activeSelf());
        driver.run(0.3f);
        // Leaving Profile is needed between the rounds, as choosing the current screen again would
        // do nothing.
        game->ChangeScreen(u"Button Home");
        driver.run(0.3f);
        int checks = 0;
        // The request list is never emptied, so the count is a running total: 1 after the first
        // round, 2 after the second.
        for (auto& url : s.http.requests)
            if (url == Config::checkInternetURL()) ++checks;
        EXPECT_EQ(checks, round);
    }
    crossPromo->setActive(true);
    game->ChangeScreen(u"Button Play");
    EXPECT_TRUE(crossPromo->activeSelf());
}

TEST_F(NavigationFixture, TheTabOnAtStartChoosesTheFirstScreen)
{
    tabOnAtStart = "Button Words";
    build(0.0f);
    // No frame has been run by the test yet: the tab that is on makes its choice, click included,
    // while the scene loads.
    EXPECT_EQ(game->screens.activeSCR, 3);
    EXPECT_TRUE(words.go->activeSelf());
    EXPECT_EQ(clicks(), 1);
    driver.run(0.5f);
    SceneObject* tab = driver.find("Button Words");
    EXPECT_EQ(tab->find("Handle")->rect.anchoredPosition, (Vec2{40.0f, 0.0f}));
    EXPECT_EQ(tab->find("Icon")->rect.anchoredPosition, (Vec2{40.0f, 0.0f}));
    EXPECT_FLOAT_EQ(tab->find("Highlight")->image()->color.a, 1.0f);
    SceneObject* off = driver.find("Button Home");
    // addTabs() gives all four highlights the same colour, so the tabs that are off must have
    // theirs faded out too.
    EXPECT_FLOAT_EQ(off->find("Highlight")->image()->color.a, 0.0f);
    EXPECT_EQ(off->find("Handle")->rect.anchoredPosition, (Vec2{-40.0f, 0.0f}));
}

TEST_F(NavigationFixture, PressingATabSwitchesScreensAndAnimatesBothTabs)
{
    tabOnAtStart = "Button Home";
    build();
    // Lets the animations of the start settle, so that the press below is measured from tabs at
    // rest.
    driver.run(0.5f);
    SceneObject* homeTab = driver.find("Button Home");
    SceneObject* playTab = driver.find("Button Play");

    driver.press(playTab);
    EXPECT_EQ(game->screens.activeSCR, 2);
    // Nothing here touches the Home toggle directly; it goes off because both toggles share one
    // group.
    EXPECT_FALSE(homeTab->toggle()->isOn);

    // In-out-back: the handle overshoots its destination shortly before the end.
    driver.setFrameTime(0.01f);
    // Starts at the off position and keeps the largest x seen, since the overshoot is gone again
    // by the time the handle rests at 40.
    float furthest = -40.0f;
    for (int i = 0; i < 20; ++i) {
        driver.step();
        furthest = std::max(furthest, playTab->find("Handle")->rect.anchoredPosition.x);
    }
    EXPECT_GT(furthest, 41.0f);
    EXPECT_EQ(playTab->find("Handle")->rect.anchoredPosition, (Vec2{40.0f, 0.0f}));
    EXPECT_EQ(homeTab->find("Handle")->rect.anchoredPosition, (Vec2{-40.0f, 0.0f}));
    // The highlight takes twice as long as the handle: after 20 steps of 0.01 s the handle has
    // arrived while the fade is only half way through.
    EXPECT_LT(playTab->find("Highlight")->image()->color.a, 1.0f);  // 0.2 of 0.4 s
    driver.run(0.2f);
    EXPECT_FLOAT_EQ(playTab->find("Highlight")->image()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(homeTab->find("Highlight")->image()->color.a, 0.0f);

    // The tab that is on cannot be switched off by pressing it again.
    const int before = clicks();
    driver.press(playTab);
    EXPECT_TRUE(playTab->toggle()->isOn);
    EXPECT_EQ(clicks(), before);
}
