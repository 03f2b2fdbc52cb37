// Scrolled frames on SDL's software renderer, into a memory surface that keeps its pixels:
// each scroll moves the pixels drawn and draws only what enters and what does not move
// with the list, and must give the pixels of a full redraw (the renderer's own check), and a
// second surface that receives only the rectangles said to be drawn must show the same.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "sdl/SceneRenderer.h"
#include "support/CanvasObjects.h"
#include "support/Doubles.h"
#include "support/SurfacePixels.h"

using namespace hexaletra;

namespace {

struct SdlScrolledFrames : ::testing::Test {
    static constexpr int kWidth = 540, kHeight = 960;
    test::TestServices ts;
    Engine engine{ts.services};
    SDL_Surface* surface = nullptr;
    SDL_Surface* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    SceneObject* content = nullptr;

    void SetUp() override
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        window = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface && window) << SDL_GetError();
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        scene = std::make_unique<SceneRenderer>(renderer, &ts.log);
        scene->setBackBufferKept(true);
        scene->setCheckPartialFrames(true);
        scene->setMovePixels(true);

        SceneObject& root = engine.root();
        test::boxAt(engine, &root, "Page", 0, 0, 1080, 1920, Color{1, 1, 1, 1});
        test::boxAt(engine, &root, "Panel", 40, 260, 920, 1120, Color::bytes(250, 240, 210), Shape::RoundedRect)
            ->image()
            ->cornerRadius = 40;
        SceneObject* area = test::objectAt(engine, &root, "Area", 100, 320, 800, 1000);
        content = test::objectAt(engine, area, "Content", 100, 1320, 800, 0);
        content->rect.anchoredPosition = {0, 0};
        area->addScroll().content = content;
        for (int i = 0; i < 40; ++i) {
            const float top = 1320 - 110.0f * static_cast<float>(i);
            SceneObject* row = test::boxAt(engine, content, "Row" + std::to_string(i), 120, top - 100, 760, 100,
                                           Color::bytes(40, 190, 177, 200), Shape::RoundedRect);
            row->image()->cornerRadius = 26;
            TextLabel& text = row->addLabel();
            text.text = u"PALABRA " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
            text.size = 40;
            text.color = Color{0, 0, 0, 1};
        }
        // Over the list and not scrolling with it: a border and a badge.
        test::boxAt(engine, &root, "Border", 100, 320, 10, 1000, Color{0.8f, 0.2f, 0.2f, 1});
        test::boxAt(engine, &root, "Badge", 420, 700, 120, 120, Color{0.2f, 0.2f, 0.9f, 0.7f}, Shape::Circle);
    }
    void TearDown() override
    {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_FreeSurface(window);
    }

    void draw()
    {
        scene->draw(engine);
        test::copyAreas(surface, window, scene->takeDrawnAreas());
    }
    // Pixels where the window differs from the surface drawn.
    long differingPixels() const { return test::differingPixels(surface, window); }
};

TEST_F(SdlScrolledFrames, MovedPixelsAndTheRowsDrawnMatchAFullRedraw)
{
    draw();
    // Down and back up, by fractions of a pixel, a step or a jump of many rows.
    const float offsets[] = {37.3f, 80.0f, 81.7f, 40.2f, 300.0f, 301.0f, 10.0f, 0.0f, 900.0f, 899.4f};
    for (const float offset : offsets) {
        SCOPED_TRACE(offset);
        content->rect.anchoredPosition.y = offset;
        draw();
        EXPECT_EQ(scene->partialMismatches(), 0u);
        EXPECT_EQ(differingPixels(), 0) << "the rectangles drawn miss part of the change";
    }
    // 899.4 rounds to the pixels of 900: nothing moves, nothing is drawn.
    EXPECT_EQ(scene->pixelMoves(), 9u);
    EXPECT_EQ(scene->partialRenders(), 9u);
    EXPECT_EQ(ts.log.errors(), 0);
}

}  // namespace
