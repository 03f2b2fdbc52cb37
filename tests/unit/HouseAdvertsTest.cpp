/*
 * Steps a headless engine in 0.1 s frames to pin down when adverts become ready, what they cover
 * and how often they answer a caller. The fixture puts a HouseAdverts into the shared services and
 * loads a scene whose full-size button counts any press that gets past an advert. A show hands its
 * callback to the service, and later steps deliver the result into the fixture's records, so each
 * test requests, steps and then compares. Time starts to count towards loading only after
 * initialize. The last tests cover NoAdverts, which never has an advert but still answers, and the
 * factory that picks a service by name.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "overlays/HouseAdverts.h"
#include "overlays/MakeAdverts.h"
#include "overlays/NoAdverts.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// A scene with one big button under where the adverts draw, to see what they block.
struct AdvertsFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.1f};
    // Adverts take 2 s to load and a rewarded video lasts 5 s, which is 20 and 50 steps of this
    // driver. The run lengths in the tests depend on these two values, so change them together.
    // The member stands after driver because its constructor needs the engine.
    HouseAdverts house{driver.engine(), HouseAdverts::Timing{2.0f, 5.0f}};
    SceneObject* button = nullptr;
    int buttonPresses = 0;
    std::vector<bool> rewards;
    int closedCalls = 0;

    void SetUp() override
    {
        s.services.ads = &house;
        // The builder runs on every load of "Game", so after a reload button points into the new
        // scene and not at the old object.
        driver.engine().registerScene("Game", [this](Engine&, SceneObject& root) {
            button = root.addChild("SceneButton");
            // Anchors from 0 to 1 with no size difference stretch the button over its whole
            // parent, so a tap anywhere on the canvas reaches it unless something above takes the
            // tap.
            button->rect.anchorMin = {0, 0};
            button->rect.anchorMax = {1, 1};
            button->rect.sizeDelta = {0, 0};
            button->addImage();
            button->addClickable().onClick = [this] { ++buttonPresses; };
        });
        driver.load("Game");
    }
    std::function<void(bool)> recordReward()
    {
        // Keeping each answer in a list checks value and count together: a list equal to {true}
        // means one call, and that it was true.
        return [this](bool completed) { rewards.push_back(completed); };
    }
    std::function<void()> recordClosed()
    {
        return [this] { ++closedCalls; };
    }
    SceneObject* named(const char* name) { return driver.find(name); }
};

}  // namespace

TEST_F(AdvertsFixture, NothingIsReadyBeforeInitialiseNorBeforeTheLoadTime)
{
    // Five seconds is more than the 2 s load time, so this shows that time before initialize does
    // not count.
    driver.run(5.0f);
    EXPECT_FALSE(house.rewardedAvailable());
    EXPECT_FALSE(house.interstitialAvailable());

    house.initialize();
    // 19 steps bring the clock to 1.9 s, one frame short; the single step below reaches 2.0 s and
    // both kinds become ready.
    driver.run(1.9f);
    EXPECT_FALSE(house.rewardedAvailable());
    EXPECT_FALSE(house.interstitialAvailable());
    driver.step();  // 2.0 s
    EXPECT_TRUE(house.rewardedAvailable());
    EXPECT_TRUE(house.interstitialAvailable());

    // A second initialise (the next scene start) keeps what is loaded.
    house.initialize();
    // Checked without a step in between, so a load that started again would show here as false.
    EXPECT_TRUE(house.rewardedAvailable());
}

TEST_F(AdvertsFixture, WatchedVideoCountsDownAndReportsTrueOnce)
{
    house.initialize();
    driver.run(2.0f);
    house.showRewarded(recordReward());
    ASSERT_NE(house.rewarded(), nullptr);
    EXPECT_EQ(named(HouseAdverts::kRewardedCountdownName)->label()->text, u"5");
    EXPECT_FALSE(house.rewardedAvailable());
    EXPECT_FALSE(house.interstitialAvailable()) << "one full-screen advert at a time";

    driver.run(2.5f);
    // 2.5 s of the 5 s are left and the label reads 3, not the 2 that cutting off the fraction
    // would give.
    EXPECT_EQ(named(HouseAdverts::kRewardedCountdownName)->label()->text, u"3");
    driver.run(2.4f);  // 4.9 s
    EXPECT_TRUE(rewards.empty());
    driver.step();  // 5.0 s
    ASSERT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(named(HouseAdverts::kRewardedName), nullptr) << "the panel goes with the show";

    // Runs far beyond the end of the show, so that a second report from a leftover timer would be
    // caught.
    driver.run(10.0f);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AdvertsFixture, SkippedVideoReportsFalseOnceEvenWhenPressedTwice)
{
    house.initialize();
    driver.run(2.0f);
    house.showRewarded(recordReward());
    driver.run(1.0f);
    // Looked up once and used for both taps, while the panel is still there; after the step that
    // handles them it is gone.
    SceneObject* skip = named(HouseAdverts::kRewardedSkipName);
    ASSERT_NE(skip, nullptr);
    driver.tap(skip);
    driver.tap(skip);  // both handled in the same frame
    driver.step();
    ASSERT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(buttonPresses, 0) << "the advert covers the scene";

    // The skip came about 1 s into the 5 s video. This run passes the moment at which the
    // countdown would have ended, so a late true after the false would show.
    driver.run(10.0f);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AdvertsFixture, InterstitialRunsClosedOnceWhenItsCloseControlIsPressed)
{
    house.initialize();
    driver.run(2.0f);
    house.showInterstitial(recordClosed());
    ASSERT_NE(house.interstitial(), nullptr);
    // Six times the length of a rewarded video: the countdown does not apply to an interstitial,
    // and only its close control ends it.
    driver.run(30.0f);
    EXPECT_EQ(closedCalls, 0) << "an interstitial stays until it is closed";

    SceneObject* close = named(HouseAdverts::kInterstitialCloseName);
    driver.tap(close);
    driver.tap(close);
    driver.step();
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(house.interstitial(), nullptr);
    EXPECT_EQ(buttonPresses, 0);
}

TEST_F(AdvertsFixture, EachShowIsFollowedByAnotherLoadTime)
{
    house.initialize();
    driver.run(2.0f);
    house.showRewarded(recordReward());
    driver.tap(named(HouseAdverts::kRewardedSkipName));
    // This step handles the skip and ends the show, and the new load time counts from here: 1.9 s
    // later nothing is ready, one more step makes 2.0 s. Each kind loads by itself, which is why
    // the interstitial is still ready.
    driver.step();
    EXPECT_FALSE(house.rewardedAvailable());
    EXPECT_TRUE(house.interstitialAvailable()) << "the other kind stays loaded";
    driver.run(1.9f);
    EXPECT_FALSE(house.rewardedAvailable());
    driver.step();
    EXPECT_TRUE(house.rewardedAvailable());
}

TEST_F(AdvertsFixture, RequestsThatCannotBeServedAreAnsweredInTheNextFrame)
{
    // Nothing is loaded yet: no panel, and the callers still hear back, once.
    house.showRewarded(recordReward());
    house.showInterstitial(recordClosed());
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(closedCalls, 0);
    EXPECT_EQ(house.rewarded(), nullptr);
    EXPECT_EQ(house.interstitial(), nullptr);
    driver.step();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(closedCalls, 1);
    // Longer than the 2 s load time, to show that an answered request is not kept and served
    // later.
    driver.run(3.0f);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(AdvertsFixture, SceneReloadDropsTheShowAndItsCallback)
{
    house.initialize();
    driver.run(2.0f);
    house.showRewarded(recordReward());
    house.showBanner();
    driver.run(1.0f);
    // The reload comes 1 s into the show, leaving 4 s. The 10 s run below goes past that, so a
    // callback that had survived would have fired by then.
    driver.load("Game");  // the midnight reload
    EXPECT_EQ(house.rewarded(), nullptr);
    EXPECT_EQ(house.banner(), nullptr);
    driver.run(10.0f);
    EXPECT_TRUE(rewards.empty()) << "the scene that asked is gone";

    // The service carries on in the new scene.
    ASSERT_TRUE(house.rewardedAvailable());
    house.showRewarded(recordReward());
    // The new panel must hang from the root of the scene that is loaded now, compared by address.
    EXPECT_EQ(house.rewarded()->parent(), &driver.engine().root());
    driver.run(5.0f);
    EXPECT_EQ(rewards, std::vector<bool>{true});
}

TEST_F(AdvertsFixture, UnservedAnswerIsDroppedWhenTheSceneReloadsFirst)
{
    house.showRewarded(recordReward());
    // The load comes between the request and the step that would have answered it, so the waiting
    // false goes with its scene.
    driver.load("Game");
    driver.step();
    EXPECT_TRUE(rewards.empty());
}

TEST_F(AdvertsFixture, BannerIsOneStripAtTheBottomThatLetsPressesThrough)
{
    house.hideBanner();  // nothing shown: nothing happens
    house.showBanner();
    house.showBanner();
    int strips = 0;
    // The strips are counted among the root's children because a lookup by name returns a single
    // object and could not reveal a second one.
    for (auto& c : driver.engine().root().children())
        if (c->name == HouseAdverts::kBannerName) ++strips;
    EXPECT_EQ(strips, 1);

    const Rect r = driver.engine().rectOf(*house.banner());
    // With y growing upwards, y + h is the top edge of the strip.
    EXPECT_LT(r.y + r.h, 300.0f) << "at the bottom of the canvas";
    // The tap is aimed at the banner but lands on the scene's button behind it, unlike the
    // full-screen adverts, which leave buttonPresses at 0.
    driver.tap(house.banner());
    driver.step();
    EXPECT_EQ(buttonPresses, 1);

    house.hideBanner();
    driver.step();
    EXPECT_EQ(house.banner(), nullptr);
    EXPECT_EQ(named(HouseAdverts::kBannerName), nullptr);
}

TEST(NoAdverts, NeverAvailableAndEveryRequestHearsBackOnceInTheNextFrame)
{
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.1f};
    NoAdverts none{driver.engine()};
    s.services.ads = &none;
    driver.engine().registerScene("Game", [](Engine&, SceneObject&) {});
    driver.load("Game");

    none.initialize();
    driver.run(10.0f);
    EXPECT_FALSE(none.rewardedAvailable());
    EXPECT_FALSE(none.interstitialAvailable());

    std::vector<bool> rewards;
    int closed = 0;
    none.showRewarded([&](bool c) { rewards.push_back(c); });
    none.showInterstitial([&] { ++closed; });
    none.showBanner();
    // The scene is registered with an empty builder, so a single child under the root would have
    // come from one of the three calls above.
    EXPECT_EQ(driver.engine().root().childCount(), 0u) << "nothing is drawn";
    driver.step();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(closed, 1);
    driver.run(1.0f);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(closed, 1);

    none.showRewarded([&](bool c) { rewards.push_back(c); });
    // Loading before the next step drops the waiting answer, so the list keeps the one entry from
    // the earlier request.
    driver.load("Game");
    driver.step();
    EXPECT_EQ(rewards.size(), 1u) << "an answer for a scene that is gone is dropped";
}

TEST(MakeAdverts, TheSettingNamesTheService)
{
    test::TestServices s;
    HeadlessDriver driver{s.services};
    // Told apart by what they do (the page is built without run-time type information):
    // the house service has an interstitial once it has loaded one, "none" never has.
    auto house = makeAdverts("house", driver.engine());
    auto none = makeAdverts("none", driver.engine());
    ASSERT_NE(house, nullptr);
    ASSERT_NE(none, nullptr);
    for (Adverts* adverts : {house.get(), none.get()}) {
        adverts->initialize();
        // Polling directly with 60 s stands for the passing of time, so this test needs neither a
        // scene nor driver steps.
        adverts->poll(60.0f);
    }
    EXPECT_TRUE(house->interstitialAvailable());
    EXPECT_FALSE(none->interstitialAvailable());
    std::string error;
    // An unknown name gives a null pointer and a message that lists the accepted names. The error
    // argument may be left out, as the two calls above do.
    EXPECT_EQ(makeAdverts("google", driver.engine(), &error), nullptr);
    EXPECT_EQ(error, "unknown adverts \"google\" (house or none)");
}
