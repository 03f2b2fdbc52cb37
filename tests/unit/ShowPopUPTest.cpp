// The popup panel: slides, fades, audio pause and banner at the moments they belong to.

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "views/ShowPopUP.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// Each test gets its own services, driver and scene. One driver step is 0.05 s, so steps(n) moves
// time on by n * 0.05 s. s is declared ahead of driver because the driver is constructed from
// s.services. first and second point into the loaded scene and are replaced by every build().
struct PopupFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    ShowPopUP* first = nullptr;
    ShowPopUP* second = nullptr;

    ShowPopUP* makePopup(SceneObject& root, const std::string& name)
    {
        SceneObject* obj = root.addChild(name);
        // Hidden before the component is added, so that a popup becomes active only through
        // open().
        obj->setActive(false);
        SceneObject* backdrop = obj->addChild(name + "Background");
        // backdrop() dereferences the group to read its alpha, so the object needs one before any
        // test asks.
        backdrop->addGroup();
        SceneObject* box = obj->addChild(name + "Box");
        auto* popup = obj->addComponent<ShowPopUP>();
        popup->box = box;
        popup->background = backdrop;
        return popup;
    }
    void build()
    {
        // The callback builds the objects during load() and captures this, so loading the scene
        // again refreshes first and second.
        driver.engine().registerScene("Popups", [this](Engine&, SceneObject& root) {
            first = makePopup(root, "First");
            second = makePopup(root, "Second");
        });
        driver.load("Popups");
    }
    void SetUp() override { build(); }
    float boxY(ShowPopUP* p) const { return p->box->rect.anchoredPosition.y; }
    float backdrop(ShowPopUP* p) const { return p->background->group()->alpha; }
};

}  // namespace

TEST_F(PopupFixture, OpeningPausesAudioAndShowsTheBannerOnlyWhenTheBoxHasArrived)
{
    first->open();
    EXPECT_TRUE(first->object()->activeSelf());
    EXPECT_FLOAT_EQ(boxY(first), -Engine::kCanvasHeight);
    EXPECT_FLOAT_EQ(backdrop(first), 0.0f);

    driver.steps(2);  // 0.1 s: out-expo has covered most of the way, the linear fade a fifth
    // At a fifth of the slide the usual out-expo curve gives 1 - 2^-2 = 0.75, so the box is about
    // a quarter of the canvas height from its place.
    EXPECT_GT(boxY(first), -Engine::kCanvasHeight * 0.5f);
    EXPECT_NEAR(backdrop(first), 0.2f, 0.01f);

    driver.steps(7);  // 0.45 s
    EXPECT_FALSE(s.audio.isPaused);
    EXPECT_EQ(s.ads.bannerShows, 0);

    // Eleven steps make 0.55 s, so the result does not depend on how ten float steps of 0.05 add
    // up.
    driver.steps(2);  // past 0.5 s
    EXPECT_FLOAT_EQ(boxY(first), 0.0f);
    EXPECT_FLOAT_EQ(backdrop(first), 1.0f);
    EXPECT_TRUE(s.audio.isPaused);
    EXPECT_EQ(s.ads.bannerShows, 1);
    EXPECT_TRUE(s.ads.bannerVisible);
}

TEST_F(PopupFixture, ClosingRestoresAudioAtTheStartAndHidesThePopupAtTheEnd)
{
    first->open();
    driver.run(0.6f);
    ASSERT_TRUE(s.audio.isPaused);

    first->close();
    EXPECT_FALSE(s.audio.isPaused);  // at once, not after the slide
    EXPECT_FALSE(s.ads.bannerVisible);
    EXPECT_EQ(s.ads.bannerHides, 1);

    driver.steps(2);  // 0.1 s: in-expo has hardly moved
    // Halfway through the 0.2 s slide the usual in-expo curve gives 2^-5, about 3% of the way,
    // well inside the 10% allowed.
    EXPECT_GT(boxY(first), -Engine::kCanvasHeight * 0.1f);
    EXPECT_TRUE(first->object()->activeSelf());

    driver.steps(3);  // past 0.2 s
    EXPECT_FLOAT_EQ(boxY(first), -Engine::kCanvasHeight);
    EXPECT_FLOAT_EQ(backdrop(first), 0.0f);
    EXPECT_FALSE(first->object()->activeSelf());
    // A close hides the banner twice: at once, and again when the slide ends.
    EXPECT_EQ(s.ads.bannerHides, 2);
}

TEST_F(PopupFixture, AMutedPreferenceKeepsAudioPausedAfterAClose)
{
    // SetUp has already built popups without this value, so it has to be stored before the second
    // build().
    s.prefs.setInt("muted", 1);
    build();  // the preference is read when the popup is created
    first->open();
    driver.run(0.6f);
    first->close();
    driver.run(0.3f);
    EXPECT_TRUE(s.audio.isPaused);
}

// The close must also cancel the end of the opening: left pending, it would pause audio and show
// the banner for a popup that is gone.
TEST_F(PopupFixture, APopupClosedWhileOpeningNeitherPausesAudioNorShowsTheBanner)
{
    first->open();
    driver.steps(2);
    first->close();
    driver.run(1.0f);  // past the end of the opening slide
    EXPECT_FALSE(first->object()->activeSelf());
    EXPECT_FALSE(s.audio.isPaused);
    EXPECT_EQ(s.ads.bannerShows, 0);
    EXPECT_FALSE(s.ads.bannerVisible);
}

TEST_F(PopupFixture, APopupOpenedAgainWhileClosingStaysOpen)
{
    first->open();
    driver.run(0.6f);
    first->close();
    // 0.05 s into the 0.2 s close, so its final deactivation is still pending when open() comes
    // and must not hit the reopened popup.
    driver.steps(1);
    first->open();
    driver.run(1.0f);
    EXPECT_TRUE(first->object()->activeSelf());
    EXPECT_FLOAT_EQ(boxY(first), 0.0f);
    EXPECT_FLOAT_EQ(backdrop(first), 1.0f);
    EXPECT_TRUE(s.audio.isPaused);
    EXPECT_TRUE(s.ads.bannerVisible);
}

TEST_F(PopupFixture, OpeningAnOpenPopupAgainSlidesItFromTheBottom)
{
    first->open();
    driver.run(0.6f);
    first->open();
    EXPECT_FLOAT_EQ(boxY(first), -Engine::kCanvasHeight);
    EXPECT_FLOAT_EQ(backdrop(first), 0.0f);
    driver.run(0.6f);
    EXPECT_FLOAT_EQ(boxY(first), 0.0f);
    // Every opening that completes shows the banner, even with no close in between.
    EXPECT_EQ(s.ads.bannerShows, 2);
}

// Audio and banner are shared and not counted per popup: one close releases both while the other
// popup is still active.
TEST_F(PopupFixture, ClosingOneOfTwoOpenPopupsHidesTheBannerAndRestoresAudio)
{
    first->open();
    second->open();
    driver.run(0.6f);
    ASSERT_TRUE(s.audio.isPaused);
    first->close();
    driver.run(0.3f);
    EXPECT_FALSE(s.audio.isPaused);
    EXPECT_FALSE(s.ads.bannerVisible);
    EXPECT_TRUE(second->object()->activeSelf());
}

TEST_F(PopupFixture, ClosingAHiddenPopupLeavesItHidden)
{
    first->close();
    driver.run(0.3f);
    EXPECT_FALSE(first->object()->activeSelf());
    EXPECT_FALSE(s.audio.isPaused);
    // A close runs its whole course on a hidden popup too, with the same two hides as an ordinary
    // one.
    EXPECT_EQ(s.ads.bannerHides, 2);
}
