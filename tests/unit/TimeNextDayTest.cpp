// The countdown to midnight, the new-day sequence and the interstitial timer.

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "game/Game.h"
#include "startup/DayLoader.h"
#include "startup/TimeNextDay.h"
#include "views/ShowPopUP.h"
#include "support/CountdownScene.h"
#include "support/Doubles.h"
#include "support/StartupScene.h"

using namespace hexaletra;

namespace {

// Loads the scene with the clock at noon, so a test that leaves the clock alone has exactly 12
// hours left. The clock is set before the load so that the scene never sees another time.
struct CountdownFixture : test::CountdownScene {
    void SetUp() override
    {
        CountdownScene::SetUp();
        s.calendar.set(2024, 4, 2, 12, 0, 0);
        driver.load("Game");
    }
};

}  // namespace

TEST_F(CountdownFixture, WaitsForTheDayBeforeCounting)
{
    s.ads.interstitialReady = true;
    // Longer than the 185 s advert interval, and with an advert ready. Still nothing is shown,
    // because neither the countdown nor the interval runs before the day is loaded.
    driver.run(300.0f);
    EXPECT_EQ(shown(), test::kCountdownText);
    EXPECT_TRUE(s.ads.interstitialsShown.empty());
    EXPECT_FALSE(scene.countdown->readyUpdate);

    dayLoaded();
    driver.step();
    EXPECT_TRUE(scene.countdown->readyUpdate);
    EXPECT_EQ(shown(), u"12:00:00");
    EXPECT_TRUE(s.ads.interstitialsShown.empty()) << "the interval starts when the day is loaded";
    scene.dayLoader->readyGame = false;  // never happens in play; the latch holds all the same
    s.calendar.set(2024, 4, 2, 13, 0, 0);
    driver.step();
    EXPECT_EQ(shown(), u"11:00:00");
}

TEST_F(CountdownFixture, ShowsTheTimeLeftCutToWholeSeconds)
{
    struct Case {
        DateTime now;
        std::u16string text;
        bool newDay;
    };
    // Milliseconds are cut, not rounded: at 18:52:50.200 there are 5:07:09.800 left, shown as
    // 5:07:09. Hours have no leading zero. The new day needs less than one second left, so
    // 23:59:59.000 does not start it but 23:59:59.001 does.
    const Case cases[] = {
        {{2024, 4, 2, 23, 0, 0, 0}, u"1:00:00", false},
        {{2024, 4, 2, 0, 0, 1, 0}, u"23:59:59", false},
        {{2024, 4, 2, 18, 52, 50, 200}, u"5:07:09", false},
        {{2024, 4, 2, 14, 59, 0, 999}, u"9:00:59", false},
        {{2024, 4, 2, 23, 59, 58, 999}, u"0:00:01", false},
        {{2024, 12, 31, 23, 59, 59, 0}, u"0:00:01", false},  // one whole second is still left
        {{2024, 12, 31, 23, 59, 59, 1}, u"0:00:00", true},
        {{2024, 4, 2, 23, 59, 59, 500}, u"0:00:00", true},
        {{2024, 4, 2, 23, 59, 59, 999}, u"0:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        // Each case needs a fresh scene, since the new-day sequence starts only once in a scene
        // and the last three cases all expect one.
        driver.load("Game");
        dayLoaded();
        s.calendar.current = c.now;
        driver.step();
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(newDaySequences(), c.newDay ? 1 : 0);
    }
}

TEST_F(CountdownFixture, LastSecondStartsTheNewDayOnceAndReloadsTheScene)
{
    dayLoaded();
    // Together with the hidden, transparent cover this gives a state the sequence has to reverse:
    // it must clear ready and show the cover again, but not before 2 s have passed.
    scene.game->cover.ready = true;  // a fade-away of the cover is still pending
    scene.cover->setActive(false);
    scene.cover->group()->alpha = 0.0f;
    s.calendar.set(2024, 4, 2, 23, 59, 59, 50);
    driver.step();
    EXPECT_EQ(newDaySequences(), 1);
    EXPECT_TRUE(scene.game->dayChange.views.NewDay->object()->activeSelf()) << "the new-day notice is open";

    // Every frame of the last second meets the condition; the sequence starts only once.
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 0.1 s take the clock from 59.050 to 59.950, still inside the last second.
        s.calendar.advanceSeconds(0.1);
        driver.step();
    }
    EXPECT_EQ(newDaySequences(), 1);
    EXPECT_TRUE(scene.game->dayChange.views.NewDay->object()->activeSelf()) << "the new-day notice is open";
    EXPECT_TRUE(scene.game->cover.ready);
    EXPECT_FALSE(scene.cover->activeSelf());

    // 2 s after the trigger: the notice closes and the cover comes back.
    driver.run(1.0f);
    EXPECT_TRUE(scene.game->cover.ready);
    driver.step();
    EXPECT_FALSE(scene.game->cover.ready);
    EXPECT_TRUE(scene.cover->activeSelf());
    driver.run(0.5f);
    EXPECT_FALSE(scene.game->dayChange.views.NewDay->object()->activeSelf()) << "the notice closed";
    // The fade began 0.5 s earlier and lasts 1 s, so out-quad gives 1 - 0.5 * 0.5 = 0.75.
    const float halfway = scene.cover->group()->alpha;
    EXPECT_GT(halfway, 0.5f) << "out-quad is past half way at half time";
    EXPECT_LT(halfway, 1.0f);
    EXPECT_EQ(scene.builds, 1);

    // 3 s after the trigger: the scene named "Game" is built again.
    driver.run(0.4f);
    EXPECT_EQ(scene.builds, 1);
    // 0.9 s into the fade the value is 1 - 0.1 * 0.1 = 0.99, hence the tolerance. The next frame
    // is the one that reloads the scene.
    EXPECT_NEAR(scene.cover->group()->alpha, 1.0f, 0.02f);
    driver.step();
    EXPECT_EQ(scene.builds, 2);
    EXPECT_FALSE(scene.dayLoader->readyGame);
    EXPECT_EQ(shown(), test::kCountdownText);
    EXPECT_EQ(s.ads.initializeCalls, 2) << "the new scene starts up again";
}

TEST_F(CountdownFixture, NoFrameInTheLastSecondMeansNoNewDay)
{
    dayLoaded();
    // 1.5 s are left, so this frame is still too early for the new day, and the next one is
    // already past midnight. Crossing midnight alone does not start the sequence: the display just
    // goes on with the next day's 23:59:59.5.
    s.calendar.set(2024, 4, 2, 23, 59, 58, 500);
    driver.step();
    EXPECT_EQ(shown(), u"0:00:01");
    s.calendar.set(2024, 4, 3, 0, 0, 0, 500);  // the device slept over midnight
    driver.step();
    EXPECT_EQ(shown(), u"23:59:59");
    driver.run(5.0f);
    EXPECT_EQ(newDaySequences(), 0);
    EXPECT_EQ(scene.builds, 1);
}

TEST_F(CountdownFixture, InterstitialComesAfterTheIntervalWhenOneIsAvailable)
{
    // Half a second is exact in binary, so 370 frames add up to exactly 185.0 and the test can
    // stand right on the limit. The 371st frame, at 185.5 s, is the first that exceeds it.
    driver.setFrameTime(0.5f);
    s.ads.interstitialReady = true;
    dayLoaded();
    EXPECT_EQ(scene.dayLoader->adsTime, 185);
    driver.steps(370);  // 185.0 s: not more than the interval yet
    EXPECT_TRUE(s.ads.interstitialsShown.empty());
    EXPECT_EQ(scene.countdown->adsEverySeconds, 185.0f);
    driver.step();
    ASSERT_EQ(s.ads.interstitialsShown.size(), 1u);
    EXPECT_EQ(scene.countdown->timer, 0.0f);

    // The interval runs again from the end of the advert.
    driver.run(100.0f);
    // The 100 s spent with the advert open must not count. From here the full 370 frames pass
    // again without an advert, and the one after them shows it.
    s.ads.closeInterstitial();
    EXPECT_EQ(scene.countdown->timer, 0.0f);
    driver.steps(370);
    EXPECT_TRUE(s.ads.interstitialsShown.empty());
    driver.step();
    EXPECT_EQ(s.ads.interstitialsShown.size(), 1u);
}

TEST_F(CountdownFixture, DueInterstitialWaitsForOneToBeAvailable)
{
    driver.setFrameTime(0.5f);
    dayLoaded();
    // The interval ran out long ago, but the advert stays due. Once one is ready, a single frame
    // is enough, with no new wait of 185 s.
    driver.run(300.0f);
    EXPECT_TRUE(s.ads.interstitialsShown.empty());
    s.ads.interstitialReady = true;
    driver.step();
    EXPECT_EQ(s.ads.interstitialsShown.size(), 1u);
}

TEST_F(CountdownFixture, LateConfigurationTakesEffectOnTheNextFrame)
{
    driver.setFrameTime(0.5f);
    s.ads.interstitialReady = true;
    dayLoaded();
    driver.run(20.0f);
    // The 20 s already counted are kept: the next frame makes 20.5 s, which is over the new limit
    // of 15 but far below the old 185.
    scene.dayLoader->adsTime = 15;  // the configuration answer came late
    driver.step();
    EXPECT_EQ(scene.countdown->adsEverySeconds, 15.0f);
    EXPECT_EQ(s.ads.interstitialsShown.size(), 1u);
}

TEST_F(CountdownFixture, AdvertClosedAfterTheReloadIsHarmless)
{
    driver.setFrameTime(0.5f);
    s.ads.interstitialReady = true;
    dayLoaded();
    driver.run(186.0f);
    ASSERT_EQ(s.ads.interstitialsShown.size(), 1u);
    // The advert was opened by the countdown of the first scene, which this load replaces. Closing
    // it afterwards must neither fail nor disturb the new countdown, which still waits for its
    // day.
    driver.load("Game");
    s.ads.closeInterstitial();
    EXPECT_EQ(scene.countdown->timer, 0.0f);
    EXPECT_FALSE(scene.countdown->readyUpdate);
}
