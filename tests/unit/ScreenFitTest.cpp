#include <gtest/gtest.h>

#include "render/ScreenFit.h"

using namespace hexaletra;

namespace {

// The canvas of a phone of 390 x 844 CSS pixels: 1080 units wide and of the phone's shape.
constexpr float kPhone = 1080.0f * 844.0f / 390.0f;

TEST(ScreenFit, ScalesTheCanvasIntoTheWindowWithBarsWhereTheShapeDiffers)
{
    struct Case {
        int w, h;
        float scale;
        float offsetX, offsetY;
        float canvasHeight = 1920.0f;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 0, 0},          // the default window: exact fit
        {1080, 1920, 1.0f, 0, 0},        // high-DPI output of the same window
        {1000, 960, 0.5f, 230, 0},       // wider: bars left and right
        {540, 1200, 0.5f, 0, 120},       // taller: bars above and below
        {1920, 1080, 0.5625f, 656, 0},   // landscape
        {100, 100, 100.0f / 1920.0f, 21, 0},  // offsets on whole pixels
        {780, 1688, 780.0f / 1080.0f, 0, 0, kPhone},  // a phone's canvas of the phone's shape
        {780, 1688, 1688.0f / 2560.0f, 33, 0, 2560.0f},  // a taller canvas: bars left and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ScreenFit f = ScreenFit::forOutput(c.w, c.h, c.canvasHeight);
        EXPECT_FLOAT_EQ(f.scale, c.scale);
        EXPECT_FLOAT_EQ(f.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(f.offsetY, c.offsetY);
    }
    const ScreenFit none = ScreenFit::forOutput(0, 0);
    EXPECT_EQ(none.scale, 0.0f);
    EXPECT_EQ(none.outputToCanvas({10, 10}), (Vec2{0, 0}));
}

TEST(ScreenFit, MapsWindowPointsToCanvasUnitsWithYUp)
{
    struct Case {
        int outW, outH, winW, winH;
        Vec2 window;
        Vec2 canvas;
        float canvasHeight = 1920.0f;
    };
    const Case cases[] = {
        {540, 960, 540, 960, {0, 0}, {0, 1920}},          // top-left corner
        {540, 960, 540, 960, {270, 480}, {540, 960}},     // centre
        {540, 960, 540, 960, {540, 960}, {1080, 0}},      // bottom-right
        {1080, 1920, 540, 960, {270, 480}, {540, 960}},   // high-DPI: window points, not pixels
        {1080, 1920, 540, 960, {135, 240}, {270, 1440}},
        {1000, 960, 1000, 960, {230, 0}, {0, 1920}},      // the canvas' corner beside the left bar
        {1000, 960, 1000, 960, {500, 480}, {540, 960}},
        {1000, 960, 1000, 960, {100, 480}, {-260, 960}},  // in the bar: outside the canvas
        {540, 1200, 540, 1200, {270, 120}, {540, 1920}},  // below the top bar
        {540, 1200, 540, 1200, {270, 1180}, {540, -200}}, // in the bottom bar
        {390, 844, 390, 844, {195, 0}, {540, kPhone}, kPhone},  // a phone's canvas: its top edge
        {780, 1688, 390, 844, {195, 844}, {540, 0}, kPhone},  // and its bottom edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH) + " at " + std::to_string(c.window.x) +
                     "," + std::to_string(c.window.y));
        const ScreenFit f = ScreenFit::forOutput(c.outW, c.outH, c.canvasHeight);
        const Vec2 p = f.windowToCanvas(c.window, c.winW, c.winH);
        EXPECT_NEAR(p.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(p.y, c.canvas.y, 0.01f);
        // And back to output pixels.
        const Vec2 o = f.canvasToOutput(p);
        EXPECT_NEAR(o.x, c.window.x * static_cast<float>(c.outW) / static_cast<float>(c.winW), 0.01f);
        EXPECT_NEAR(o.y, c.window.y * static_cast<float>(c.outH) / static_cast<float>(c.winH), 0.01f);
    }
}

}  // namespace
