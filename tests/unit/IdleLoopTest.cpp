// When a frame loop may sleep, and when the endless pulses rest: the rules the desktop's
// loop and the page's share.

#include "engine/IdleLoop.h"

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

struct Idle : ::testing::Test {
    test::TestServices s;
    HeadlessDriver d{s.services, 1.0f / 60.0f};
    IdleLoop idle;
    SceneObject* pulse = nullptr;

    void SetUp() override
    {
        d.engine().registerScene("Still", [this](Engine& e, SceneObject& root) {
            pulse = root.addChild("pulse");
            e.tweens().scale(pulse, {1.2f, 1.2f, 1.0f}, 0.5f).loops(-1, LoopType::Yoyo);
        });
        d.load("Still");
        idle.input(100.0);
    }
    // Frames that look like the one before.
    void stillFrames(int n)
    {
        for (int i = 0; i < n; ++i) idle.frameStepped(false);
    }
};

TEST_F(Idle, TheLoopSleepsAfterARunOfStillFramesAndInputOrAnUnannouncedChangeStartsTheRunAgain)
{
    idle.updateDecorations(d.engine(), 100.0, false, true);  // the pulse rests only later
    ASSERT_FALSE(d.engine().tweens().endlessPaused());
    pulse->setActive(false);  // an endless tween on a hidden object needs no frames
    stillFrames(IdleLoop::kStillFramesBeforeIdle - 1);
    EXPECT_EQ(idle.sleepAfterFrame(d.engine()), 0.0);
    stillFrames(1);
    // Nothing is scheduled: the longest sleep.
    EXPECT_EQ(idle.sleepAfterFrame(d.engine()), IdleLoop::kMaxIdleWait);

    idle.input(101.0);
    EXPECT_EQ(idle.sleepAfterFrame(d.engine()), 0.0);
    stillFrames(IdleLoop::kStillFramesBeforeIdle);
    EXPECT_GT(idle.sleepAfterFrame(d.engine()), 0.0);
    idle.woken();  // uncovered, shown, resized
    EXPECT_EQ(idle.sleepAfterFrame(d.engine()), 0.0);

    // A wake on the deadline (a countdown's tick) sleeps again at once, even after a drawn
    // frame; a wake by input does not.
    idle.slept(0.5, true);
    idle.frameStepped(true);
    EXPECT_GT(idle.sleepAfterFrame(d.engine()), 0.0);
    idle.slept(0.5, false);
    EXPECT_EQ(idle.sleepAfterFrame(d.engine()), 0.0);

    // While something moves there is no sleep, however still the frames were.
    pulse->setActive(true);
    stillFrames(3 * IdleLoop::kStillFramesBeforeIdle);
    EXPECT_EQ(idle.sleepAfterFrame(d.engine()), 0.0);
}

TEST_F(Idle, ASleepIsTimeThatPassedOnceAndAStallIsNot)
{
    EXPECT_FLOAT_EQ(idle.maxFrameTime(), 1.0f / 3.0f);
    idle.slept(0.75, true);
    EXPECT_FLOAT_EQ(idle.maxFrameTime(), 1.0f / 3.0f + 0.75f);
    EXPECT_FLOAT_EQ(idle.maxFrameTime(), 1.0f / 3.0f);
}

TEST_F(Idle, ThePulsesRestWithoutInputAndWhileTheWindowIsAwayThenTheLoopMaySleep)
{
    struct Case {
        const char* what;
        double now;
        bool hidden, focused, rest;
    };
    const Case cases[] = {
        {"just played", 100.0 + IdleLoop::kDecorationPause - 1.0, false, true, false},
        {"nobody played for a while", 100.0 + IdleLoop::kDecorationPause + 1.0, false, true, true},
        {"hidden", 101.0, true, true, true},
        {"unfocused", 101.0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        idle.updateDecorations(d.engine(), c.now, c.hidden, c.focused);
        EXPECT_EQ(d.engine().tweens().endlessPaused(), c.rest);
    }
    // Resting, the pulse needs no frames; the next input brings it back.
    idle.updateDecorations(d.engine(), 100.0 + IdleLoop::kDecorationPause + 1.0, false, true);
    stillFrames(IdleLoop::kStillFramesBeforeIdle);
    EXPECT_GT(idle.sleepAfterFrame(d.engine()), 0.0);
    idle.input(200.0);
    idle.updateDecorations(d.engine(), 200.5, false, true);
    EXPECT_FALSE(d.engine().tweens().endlessPaused());
    stillFrames(IdleLoop::kStillFramesBeforeIdle);
    EXPECT_EQ(idle.sleepAfterFrame(d.engine()), 0.0);
}

}  // namespace
