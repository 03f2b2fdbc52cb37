/*
 * Plays ButtonScale pulses on a headless driver in fixed steps of 0.05 s and reads the tile's
 * scale, angle and readiness at chosen moments. The fixture loads a one-object scene in which the
 * component animates the object it sits on. Tests start a pulse, advance time with run or step,
 * then look at the rect.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "game/ButtonScale.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

struct ButtonScaleFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    SceneObject* tile = nullptr;
    ButtonScale* pulse = nullptr;
    // The scene callback fills tile and pulse, so load must follow registerScene before a test
    // touches either.
    void SetUp() override
    {
        driver.engine().registerScene("Pad", [this](Engine&, SceneObject& root) {
            tile = root.addChild("Tile");
            pulse = tile->addComponent<ButtonScale>();
            pulse->theButton = tile;
        });
        driver.load("Pad");
    }
    float scale() const { return tile->rect.localScale.x; }
};

}  // namespace

TEST_F(ButtonScaleFixture, GrowPulsesOutAndBackThenIsReadyAgain)
{
    pulse->Grow(false);
    EXPECT_FALSE(pulse->isReady());
    driver.run(0.1f);
    EXPECT_GT(scale(), 1.0f);
    EXPECT_LT(scale(), 1.5f);
    driver.run(0.1f);
    EXPECT_NEAR(scale(), 1.5f, 1e-4f);
    EXPECT_NEAR(tile->rect.localScale.y, 1.5f, 1e-4f);
    EXPECT_NEAR(tile->rect.localScale.z, 1.5f, 1e-4f);
    EXPECT_FALSE(pulse->isReady());
    driver.run(0.2f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // The scale is back at 1 after 0.4 s; readiness is asked for only one step later.
    driver.step();
    EXPECT_TRUE(pulse->isReady());
    EXPECT_FLOAT_EQ(tile->rect.rotationZ, 0.0f);  // no turn without asking
}

TEST_F(ButtonScaleFixture, CallsDuringAPulseAreIgnored)
{
    pulse->Grow(false);
    driver.run(0.1f);
    // Taken mid-pulse, a second grow would make the grown size the new rest size.
    pulse->Grow(false);
    pulse->Shrink();
    driver.run(1.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(pulse->isReady());
    // Ready again: the next call pulses.
    pulse->Grow(false);
    driver.run(0.2f);
    EXPECT_NEAR(scale(), 1.5f, 1e-4f);
}

TEST_F(ButtonScaleFixture, ShrinkIsShortAndPulsesFromThePresentScale)
{
    tile->rect.localScale = {2.0f, 2.0f, 1.0f};
    pulse->scaleSize = 0.25f;
    pulse->Shrink();
    driver.run(0.05f);
    EXPECT_NEAR(scale(), 1.75f, 1e-4f);
    // The size is subtracted on every axis: z goes from 1 to 0.75, where scaling in proportion to
    // x would give 0.875.
    EXPECT_NEAR(tile->rect.localScale.z, 0.75f, 1e-4f);
    driver.run(0.05f);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    EXPECT_FLOAT_EQ(tile->rect.localScale.z, 1.0f);
    driver.step();
    EXPECT_TRUE(pulse->isReady());
}

TEST_F(ButtonScaleFixture, GrowWithRotationTurnsAFullCircleFromItsPresentAngle)
{
    tile->rect.rotationZ = 30.0f;
    pulse->Grow(true);
    driver.run(0.15f);
    EXPECT_NEAR(tile->rect.rotationZ, 210.0f, 0.5f);  // linear: half way
    driver.run(0.15f);
    EXPECT_NEAR(tile->rect.rotationZ, 390.0f, 1e-3f);  // a whole turn, not "no change"
    EXPECT_FALSE(pulse->isReady());                    // the pulse still runs
    // Now at 0.45 s, past the 0.4 s of the scale's way out and back.
    driver.run(0.15f);
    EXPECT_TRUE(pulse->isReady());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}
