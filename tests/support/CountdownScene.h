#pragma once
// The countdown's tests on the start-up scene, offline: the loading sequence stays out of
// the way and the day is marked loaded by hand.

#include <string>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "engine/Parts.h"
#include "game/Game.h"
#include "startup/DayLoader.h"
#include "support/Doubles.h"
#include "support/StartupScene.h"

namespace hexaletra::test {

struct CountdownScene : ::testing::Test {
    TestServices s;
    HeadlessDriver driver{s.services, 0.1f};
    StartupScene scene;

    void SetUp() override
    {
        s.http.offline = true;
        scene.registerIn(driver.engine());
    }
    void dayLoaded() { scene.dayLoader->readyGame = true; }
    std::u16string shown() const { return scene.timeTXT->text; }
    // newDayReset routines of the game controller in flight (its only unnamed routines here).
    int newDaySequences() const { return scene.game->running(""); }
};

}  // namespace hexaletra::test
