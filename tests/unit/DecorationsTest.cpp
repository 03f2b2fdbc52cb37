// Loading dots, the tiled background, shaped buttons, the quit button and the splash loader.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/SplashScene.h"
#include "engine/HeadlessDriver.h"
#include "game/Game.h"
#include "views/CreativeButtons.h"
#include "views/ExitGame.h"
#include "views/GridBackground.h"
#include "views/LevelLoader.h"
#include "views/LoadingDots.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

struct DotsFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.005f};
    Game* game = nullptr;
    LoadingDots* loader = nullptr;

    void build(int dots, float repeatTime = 1.0f)
    {
        driver.engine().registerScene("Dots", [this, dots, repeatTime](Engine&, SceneObject& root) {
            // A controller on a hidden object: only its screen number is read here.
            SceneObject* controller = root.addChild("Game");
            controller->setActive(false);
            game = controller->addComponent<Game>();
            SceneObject* holder = root.addChild("Dots");
            loader = holder->addComponent<LoadingDots>();
            loader->game = game;
            loader->repeatTime = repeatTime;
            for (int i = 0; i < dots; ++i) {
                SceneObject* dot = holder->addChild("dot" + std::to_string(i));
                dot->world = true;
                dot->setLocalPosition({0.3f * static_cast<float>(i), -2.0f, 0.0f});
                loader->dots.push_back(dot);
            }
        });
        driver.load("Dots");
        started = driver.engine().time();
    }
    float rise(int i) const { return loader->dots[static_cast<std::size_t>(i)]->worldPosition().y + 2.0f; }
    double started = 0.0;
    // Runs until t seconds have passed since the scene was built.
    void until(double t)
    {
        while (driver.engine().time() - started + 1e-6 < t) driver.step();
    }
};

}  // namespace

TEST_F(DotsFixture, AWaveRepeatsAtLeastEveryDotsBounce)
{
    struct Case {
        int dots;
        float repeatTime;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{5, 1.0f, 1.25f}, {6, 1.0f, 1.5f}, {3, 1.0f, 1.0f}, {3, 2.0f, 2.0f}}) {
        SCOPED_TRACE(c.dots);
        build(c.dots, c.repeatTime);
        game->screens.activeSCR = 3;
        driver.step();
        EXPECT_FLOAT_EQ(loader->repeatTime, c.expected);
        until(c.expected - 0.01);
        for (int i = 0; i < c.dots; ++i) EXPECT_NEAR(rise(i), 0.0f, 1e-4);  // the first wave is over
        until(c.expected + 0.06);
        EXPECT_GT(rise(0), 1.0f);  // the next wave has begun
    }
}

TEST_F(DotsFixture, EachDotRisesAndFallsInTurn)
{
    build(5);
    game->screens.activeSCR = 3;
    driver.step();
    // Dot i is up by the bounce height (10) at (i + 1) × 0.125 s and down again at (i + 2) × 0.125 s
    // (the fall is a tween started when the rise completes, so it begins a frame later).
    for (int k = 0; k <= 7; ++k) {
        until(0.125 * k + 0.006);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("t = " + std::to_string(k) + " x 0.125 s, dot " + std::to_string(i));
            EXPECT_NEAR(rise(i), k == i + 1 ? 10.0f : 0.0f, 1.0f);
        }
    }
}

TEST_F(DotsFixture, DotsStayStillOffTheWordsScreenAndStartAtTheNextRepeat)
{
    build(5);
    game->screens.activeSCR = 2;
    until(2.0);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(rise(i), 0.0f);
    game->screens.activeSCR = 3;
    until(2.45);
    EXPECT_FLOAT_EQ(rise(0), 0.0f);
    until(2.5 + 0.0625);
    EXPECT_GT(rise(0), 1.0f);
}

TEST_F(DotsFixture, TheWavesWakeTheLoopOnlyWhereTheyMoveSomethingAndKeepTheirBeat)
{
    const double never = std::numeric_limits<double>::infinity();
    Engine& e = driver.engine();
    build(5);  // a wave every 1.25 s from the first run
    game->screens.activeSCR = 3;
    driver.step();  // the first run, and the first wave
    const double first = e.time() - started;
    // Seconds from t (since the scene was built) to the next wave on the beat.
    auto toNextWave = [first](double t) { return std::ceil((t - first) / 1.25) * 1.25 + first - t; };
    EXPECT_NEAR(e.secondsUntilNextChange(), 0.0, 1e-9);  // the first wave's tweens move
    until(1.0);
    EXPECT_NEAR(e.secondsUntilNextChange(), toNextWave(e.time() - started), 1e-4);
    EXPECT_NEAR(e.secondsUntilNextChange(), 0.25, 0.01);  // the next wave is the next change

    struct Case {
        const char* what;
        int screen;
        bool resting;
    };
    for (const Case& c : std::vector<Case>{{"another screen", 2, false}, {"resting", 3, true}}) {
        SCOPED_TRACE(c.what);
        game->screens.activeSCR = c.screen;
        e.tweens().setEndlessPaused(c.resting);
        driver.step();
        EXPECT_EQ(e.secondsUntilNextChange(), never);  // nothing to wake for
        // The loop sleeps 2.6 s and wakes for something else: the waves that passed moved
        // nothing, and the beat goes on from the first run.
        const double slept = e.time() - started + 2.6;
        e.step(2.6f);
        game->screens.activeSCR = 3;
        e.tweens().setEndlessPaused(false);
        driver.step();
        const double now = e.time() - started;
        const double next = now + toNextWave(now);
        EXPECT_GT(next, slept);
        EXPECT_NEAR(e.secondsUntilNextChange(), next - now, 1e-4);
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(rise(i), 0.0f);
        until(next + 0.0625);
        EXPECT_GT(rise(0), 1.0f);  // on the beat
        until(next + 0.9);          // the wave is over
    }

    e.setTimeScale(0.5f);  // half-speed game time: twice the real seconds to the next wave
    driver.step();
    EXPECT_NEAR(e.secondsUntilNextChange(), 2.0 * toNextWave(e.time() - started), 1e-3);
}

namespace {

struct GridFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services};
    SceneObject* grid = nullptr;

    void build(Vec2 tileSize, bool withImage = true, bool withTemplate = true)
    {
        driver.engine().registerScene("Grid", [=, this](Engine& e, SceneObject& root) {
            e.camera().orthographicSize = 5.0f;
            e.camera().aspectRatio = 0.5f;
            e.camera().orthographic = false;
            SceneObject* templ = root.addChild("Tile");
            templ->world = true;
            templ->rect.sizeDelta = tileSize;
            if (withImage) templ->addImage();
            templ->setActive(false);
            grid = root.addChild("Background");
            grid->world = true;
            grid->addComponent<GridBackground>()->tile = withTemplate ? templ : nullptr;
        });
        driver.load("Grid");
        driver.step();
    }
};

}  // namespace

// The view of the 9:16 canvas across, and up and down that of the tallest canvas (4/3 as
// high: 6.7 units each way, four rows), so a canvas that grows later is covered as well.
TEST_F(GridFixture, TilesCoverTheTallestViewWithWholeTiles)
{
    build({2.0f, 2.0f});
    EXPECT_TRUE(driver.engine().camera().orthographic);
    ASSERT_EQ(grid->childCount(), 32u);
    EXPECT_EQ(grid->child(0)->worldPosition(), (Vec3{-3.0f, -7.0f, 0.0f}));
    EXPECT_EQ(grid->child(1)->worldPosition(), (Vec3{-3.0f, -5.0f, 0.0f}));  // rows inside columns
    EXPECT_EQ(grid->child(31)->worldPosition(), (Vec3{3.0f, 7.0f, 0.0f}));
    for (auto& tile : grid->children()) EXPECT_TRUE(tile->activeSelf());
    EXPECT_EQ(s.log.errors(), 0);
}

TEST_F(GridFixture, ATileWithoutSizeMakesNoTiles)
{
    for (Vec2 size : {Vec2{0.0f, 2.0f}, Vec2{2.0f, 0.0f}}) {
        build(size);
        EXPECT_EQ(grid->childCount(), 0u);
    }
}

TEST_F(GridFixture, ATemplateWithoutImageIsReported)
{
    for (bool withTemplate : {true, false}) {
        s.log.clear();
        build({2.0f, 2.0f}, false, withTemplate);
        EXPECT_EQ(grid->childCount(), 0u);
        ASSERT_EQ(s.log.lines.size(), 1u);
        EXPECT_TRUE(s.log.lines[0].error);
        EXPECT_EQ(s.log.lines[0].text, "There is no renderer available to fill background.");
    }
}

TEST(CreativeButtonsTest, PressesOnTransparentPixelsPassThrough)
{
    test::TestServices s;
    HeadlessDriver driver{s.services};
    int below = 0, button = 0;
    driver.engine().registerScene("Shape", [&](Engine&, SceneObject& root) {
        SceneObject* back = root.addChild("Back");
        back->rect.sizeDelta = {200.0f, 100.0f};
        back->addClickable().onClick = [&] { ++below; };
        SceneObject* shaped = root.addChild("Shaped");
        shaped->rect.sizeDelta = {200.0f, 100.0f};
        auto picture = std::make_shared<Picture>();
        picture->width = 2;
        picture->height = 1;
        picture->rgba = {255, 255, 255, 20, 255, 255, 255, 255};  // left almost clear, right opaque
        Image& image = shaped->addImage();
        image.shape = Shape::Picture;
        image.picture = picture;
        shaped->addClickable().onClick = [&] { ++button; };
        shaped->addComponent<CreativeButtons>();
    });
    driver.load("Shape");
    driver.step();
    EXPECT_FLOAT_EQ(driver.find("Shaped")->image()->minAlphaHit, 0.1f);
    const Vec2 centre{540.0f, 960.0f};
    for (Vec2 p : {centre - Vec2{50.0f, 0.0f}, centre + Vec2{50.0f, 0.0f}}) {
        driver.engine().pointerDown(p);
        driver.engine().pointerUp(p);
        driver.step();
    }
    EXPECT_EQ(below, 1);
    EXPECT_EQ(button, 1);
}

TEST(ExitGameTest, QuitsThenLogs)
{
    test::TestServices s;
    HeadlessDriver driver{s.services};
    ExitGame* exit = nullptr;
    driver.engine().registerScene("Exit", [&](Engine&, SceneObject& root) {
        exit = root.addChild("Quit")->addComponent<ExitGame>();
    });
    driver.load("Exit");
    exit->GameExit();
    EXPECT_EQ(s.system.quitCalls, 1);
    EXPECT_TRUE(s.log.has("Exit Game"));
}

TEST(LevelLoaderTest, WaitsFiveScaledSecondsTriggersTheTransitionThenLoads)
{
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    Animator* animator = nullptr;
    LevelLoader* loader = nullptr;
    driver.engine().registerScene("Splash", [&](Engine& e, SceneObject& root) {
        animator = &root.addChild("Curtain")->addAnimator();
        loader = root.addChild("Loader")->addComponent<LevelLoader>();
        loader->transition = animator;
        loader->sceneName = "Next";
        e.setTimeScale(2.0f);
    });
    driver.engine().registerScene("Next", [](Engine&, SceneObject& root) { root.addChild("Next scene"); });
    driver.load("Splash");
    loader->LoadScreen();

    driver.run(2.4f);  // 4.8 scaled seconds
    EXPECT_TRUE(animator->triggers.empty());
    EXPECT_FLOAT_EQ(driver.engine().timeScale(), 2.0f);
    driver.run(0.1f);  // 5.0
    ASSERT_EQ(animator->triggers, std::vector<std::string>{"Start"});
    EXPECT_FLOAT_EQ(driver.engine().timeScale(), 1.0f);

    driver.run(0.45f);  // the transition plays for transitionTime (0.5 s at scale 1)
    EXPECT_EQ(driver.engine().sceneName(), "Splash");
    driver.run(0.05f);
    EXPECT_EQ(driver.engine().sceneName(), "Next");
    EXPECT_NE(driver.find("Next scene"), nullptr);
}

// A returning player skips the splash with a press or a key: the transition starts at once
// and the game loads after it. A first start has nothing to skip with and keeps the pause.
TEST(LevelLoaderTest, AReturningPlayerSkipsTheSplashWithAPressOrAKey)
{
    for (const char* how : {"press", "key", "first start"}) {
        SCOPED_TRACE(how);
        test::TestServices s;
        if (std::string(how) != "first start") s.save.saveString("newDay", u"20240315");
        HeadlessDriver driver{s.services, 0.05f};
        driver.engine().registerScene("Splash", buildSplashScene);
        driver.engine().registerScene("Game", [](Engine&, SceneObject& root) { root.addChild("Game scene"); });
        driver.load("Splash");
        driver.run(1.0f);
        if (std::string(how) == "press") {
            SceneObject* skip = driver.find("SkipSplash");
            ASSERT_NE(skip, nullptr);
            driver.tap(skip);
        } else if (std::string(how) == "key") {
            driver.engine().keyDown(Key::Enter);
        } else {
            EXPECT_EQ(driver.find("SkipSplash"), nullptr);
            driver.engine().keyDown(Key::Enter);
        }
        driver.run(0.6f);
        if (std::string(how) == "first start") {
            EXPECT_EQ(driver.engine().sceneName(), "Splash") << "no input skips it: 5 s and the transition";
            driver.run(3.85f);
            EXPECT_EQ(driver.engine().sceneName(), "Splash");
            driver.run(0.1f);
        }
        EXPECT_EQ(driver.engine().sceneName(), "Game");
        driver.engine().keyDown(Key::Enter);  // the splash's key hook is gone with it
        driver.step();
    }
}
