// The scene renderer on SDL's software renderer, drawing into a memory surface: no
// display needed. Pixels are read back at known canvas places.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <memory>

#include "engine/Engine.h"
#include "sdl/SceneRenderer.h"
#include "sdl/TextRenderer.h"
#include "support/CanvasObjects.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

struct Pixel {
    int r, g, b, a;
};

class SdlDraw : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override { makeTarget(kWidth, kHeight); }
    void TearDown() override { dropTarget(); }

    void makeTarget(int w, int h)
    {
        dropTarget();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        scene = std::make_unique<SceneRenderer>(renderer, &ts.log);
    }
    void dropTarget()
    {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    // An object whose rect is exactly (x, y, w, h) in canvas units under `parent`.
    SceneObject* at(SceneObject* parent, const std::string& name, float x, float y, float w, float h)
    {
        return test::objectAt(engine, parent, name, x, y, w, h);
    }
    SceneObject* box(SceneObject* parent, const std::string& name, float x, float y, float w, float h, Color c,
                     Shape shape = Shape::Rect)
    {
        return test::boxAt(engine, parent, name, x, y, w, h, c, shape);
    }
    SceneObject* whiteBackground() { return box(&engine.root(), "Background", 0, 0, 1080, 1920, Color{1, 1, 1, 1}); }

    void draw() { scene->draw(engine); }

    Pixel pixelAt(int px, int py) const
    {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
        const Uint8* p = row + px * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The output pixel under a canvas point.
    Pixel canvasPixel(float x, float y) const
    {
        const Vec2 o = scene->fit().canvasToOutput({x, y});
        return pixelAt(static_cast<int>(o.x), static_cast<int>(o.y));
    }
    // Output pixels darker than `threshold` (all channels) inside the canvas rect, or outside it.
    int darkPixels(const Rect& r, bool inside, int threshold = 128) const
    {
        const ScreenFit f = scene->fit();
        int n = 0;
        for (int py = 0; py < surface->h; ++py)
            for (int px = 0; px < surface->w; ++px) {
                const Vec2 c = f.outputToCanvas({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f});
                if (r.contains(c) != inside) continue;
                const Pixel p = pixelAt(px, py);
                if (p.r < threshold && p.g < threshold && p.b < threshold) ++n;
            }
        return n;
    }

    test::TestServices ts;
    Engine engine{ts.services};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
};

void expectColor(const Pixel& p, int r, int g, int b, int tolerance = 3)
{
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

TEST_F(SdlDraw, HexagonFillsItsCentreAndLeavesTheRectCornersWithSmoothEdges)
{
    whiteBackground();
    SceneObject* hex = box(&engine.root(), "Hex", 340, 760, 400, 460, Color::bytes(235, 40, 75), Shape::Hexagon);
    hex->image()->minAlphaHit = 0.5f;
    draw();
    expectColor(canvasPixel(540, 990), 235, 40, 75);
    // The rect's corners lie outside the pointy-top hexagon, its side midpoints inside.
    expectColor(canvasPixel(345, 765), 255, 255, 255);
    expectColor(canvasPixel(735, 1215), 255, 255, 255);
    expectColor(canvasPixel(350, 990), 235, 40, 75);
    expectColor(canvasPixel(540, 1210), 235, 40, 75);
    // What is drawn matches what the engine's hit test takes.
    EXPECT_EQ(engine.hitTest({540, 990}), hex);
    EXPECT_NE(engine.hitTest({345, 765}), hex);  // the background's
    // Along a slanted edge the colour blends: some pixels are neither white nor the fill.
    int blended = 0;
    for (float y = 1100; y < 1200; y += 2) {
        for (float x = 540; x < 740; x += 1) {
            const Pixel p = canvasPixel(x, y);
            if (p.g > 60 && p.g < 220) ++blended;
        }
    }
    EXPECT_GT(blended, 20);
}

TEST_F(SdlDraw, ShapesOutlinesAndPicturesLandWhereTheirRectsAre)
{
    whiteBackground();
    box(&engine.root(), "Circle", 100, 100, 400, 400, Color::bytes(0, 0, 255), Shape::Circle);
    SceneObject* rr = box(&engine.root(), "Rounded", 600, 100, 400, 400, Color::bytes(0, 160, 0), Shape::RoundedRect);
    rr->image()->cornerRadius = 100;
    rr->image()->outlineColor = Color::bytes(0, 0, 0);
    rr->image()->outlineWidth = 20;
    auto pic = std::make_shared<Picture>();
    pic->width = 2;
    pic->height = 2;
    // Rows from the top: red, green / blue, white.
    pic->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    SceneObject* p = box(&engine.root(), "Picture", 100, 1200, 400, 400, Color{1, 1, 1, 1}, Shape::Picture);
    p->image()->picture = pic;
    draw();
    expectColor(canvasPixel(300, 300), 0, 0, 255);
    expectColor(canvasPixel(110, 110), 255, 255, 255);  // circle's corner
    expectColor(canvasPixel(800, 300), 0, 160, 0);
    expectColor(canvasPixel(605, 300), 0, 0, 0);          // the outline, inside the edge
    expectColor(canvasPixel(605, 105), 255, 255, 255);    // the rounded corner
    expectColor(canvasPixel(150, 1550), 255, 0, 0, 40);   // picture top-left
    expectColor(canvasPixel(450, 1250), 255, 255, 255, 40);
    expectColor(canvasPixel(150, 1250), 0, 0, 255, 40);
}

TEST_F(SdlDraw, GroupOpacityMultipliesDownTheSubtree)
{
    whiteBackground();
    SceneObject* group = at(&engine.root(), "Group", 0, 0, 1080, 1920);
    group->addGroup().alpha = 0.5f;
    box(group, "Black", 100, 100, 300, 300, Color{0, 0, 0, 1});
    SceneObject* inner = at(group, "Inner", 600, 100, 300, 300);
    inner->addGroup().alpha = 0.5f;
    box(inner, "Quarter", 600, 100, 300, 300, Color{0, 0, 0, 1});
    draw();
    expectColor(canvasPixel(250, 250), 128, 128, 128);
    expectColor(canvasPixel(750, 250), 191, 191, 191);
}

TEST_F(SdlDraw, HiddenObjectsAndTheirChildrenAreNotDrawn)
{
    whiteBackground();
    SceneObject* hidden = box(&engine.root(), "Hidden", 100, 100, 300, 300, Color{1, 0, 0, 1});
    box(hidden, "Child", 600, 100, 300, 300, Color{0, 0, 1, 1});
    hidden->setActive(false);
    box(&engine.root(), "Shown", 100, 600, 300, 300, Color{0, 1, 0, 1});
    draw();
    expectColor(canvasPixel(250, 250), 255, 255, 255);
    expectColor(canvasPixel(750, 250), 255, 255, 255);
    expectColor(canvasPixel(250, 750), 0, 255, 0);
}

TEST_F(SdlDraw, LaterChildrenDrawOverEarlierOnes)
{
    whiteBackground();
    box(&engine.root(), "Under", 100, 100, 400, 400, Color{1, 0, 0, 1});
    box(&engine.root(), "Over", 300, 300, 400, 400, Color{0, 0, 1, 1});
    draw();
    expectColor(canvasPixel(200, 200), 255, 0, 0);
    expectColor(canvasPixel(400, 400), 0, 0, 255);
}

TEST_F(SdlDraw, ScaleAndRotationApplyAboutThePivotToTheSubtree)
{
    whiteBackground();
    SceneObject* parent = at(&engine.root(), "Parent", 440, 860, 200, 200);
    parent->rect.pivot = {0.5f, 0.5f};
    parent->rect.anchoredPosition = {540, 960};
    parent->rect.localScale = {2, 2, 1};
    SceneObject* child = parent->addChild("Child");
    child->rect.anchorMin = {0, 0};
    child->rect.anchorMax = {1, 1};
    child->rect.sizeDelta = {0, 0};
    child->addImage().color = Color{0, 0, 0, 1};
    SceneObject* diamond = box(&engine.root(), "Diamond", 340, 1400, 400, 400, Color{0, 0, 1, 1});
    diamond->rect.pivot = {0.5f, 0.5f};
    diamond->rect.anchoredPosition = {540, 1600};
    diamond->rect.rotationZ = 45;
    draw();
    // The 200-unit square doubled about its centre reaches 200 units out.
    expectColor(canvasPixel(540 + 180, 960 + 180), 0, 0, 0);
    expectColor(canvasPixel(540 + 220, 960), 255, 255, 255);
    // A square turned by 45 degrees: its old corner is empty, its diagonal reaches further.
    expectColor(canvasPixel(540 + 190, 1600 + 190), 255, 255, 255);
    expectColor(canvasPixel(540 + 270, 1600), 0, 0, 255);
}

TEST_F(SdlDraw, ScrollAreaClipsItsSubtreeToItsRect)
{
    whiteBackground();
    SceneObject* area = at(&engine.root(), "Area", 200, 600, 600, 400);
    area->addScroll();
    SceneObject* content = box(area, "Content", 100, 300, 800, 1000, Color{1, 0, 0, 1});
    area->scroll()->content = content;
    draw();
    expectColor(canvasPixel(500, 800), 255, 0, 0);
    expectColor(canvasPixel(150, 800), 255, 255, 255);  // content left of the area
    expectColor(canvasPixel(500, 500), 255, 255, 255);  // below
    expectColor(canvasPixel(500, 1100), 255, 255, 255); // above
    expectColor(canvasPixel(850, 800), 255, 255, 255);  // right
}

TEST_F(SdlDraw, LabelDrawsDarkTextInsideItsBoxOnly)
{
    whiteBackground();
    SceneObject* label = at(&engine.root(), "Label", 140, 900, 800, 160);
    TextLabel& l = label->addLabel();
    l.text = u"¡Ñandú! ¿ÁÉÍÓÚ?";
    l.size = 90;
    l.color = Color{0, 0, 0, 1};
    draw();
    const Rect boxRect{140, 900, 800, 160};
    EXPECT_GT(darkPixels(boxRect, true), 500);
    EXPECT_EQ(darkPixels(boxRect, false), 0);
}

TEST_F(SdlDraw, ShrinkToFitKeepsLongTextInsideAndItsAbsenceLetsItOverflow)
{
    whiteBackground();
    const std::u16string longText = u"PALABRAS MUY LARGAS QUE NO CABEN EN ESTA CAJA";
    SceneObject* label = at(&engine.root(), "Label", 340, 900, 400, 100);
    TextLabel& l = label->addLabel();
    l.text = longText;
    l.size = 80;
    l.color = Color{0, 0, 0, 1};
    l.shrinkToFit = true;
    draw();
    const Rect boxRect{340, 900, 400, 100};
    EXPECT_GT(darkPixels(boxRect, true), 50);
    EXPECT_EQ(darkPixels(boxRect, false), 0);
    l.shrinkToFit = false;
    draw();
    EXPECT_GT(darkPixels(boxRect, false), 100);
}

TEST_F(SdlDraw, ColourMarkupColoursItsRunOnly)
{
    whiteBackground();
    SceneObject* label = at(&engine.root(), "Label", 140, 900, 800, 200);
    TextLabel& l = label->addLabel();
    l.text = u"<color=#EB284B>MMM</color>MMM";
    l.size = 120;
    l.color = Color{0, 0, 0, 1};
    draw();
    int red = 0, black = 0, redRight = 0;
    for (float x = 140; x < 940; x += 2)
        for (float y = 900; y < 1100; y += 2) {
            const Pixel p = canvasPixel(x, y);
            if (p.r > 200 && p.g < 80 && p.b < 110) {
                ++red;
                if (x > 570) ++redRight;
            }
            if (p.r < 40 && p.g < 40 && p.b < 40) ++black;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(black, 100);
    EXPECT_EQ(redRight, 0);  // the coloured run comes first, on the left
}

TEST_F(SdlDraw, ProgressBarFillsItsShareFromTheLeft)
{
    whiteBackground();
    SceneObject* bar = at(&engine.root(), "Bar", 140, 900, 800, 60);
    ProgressBar& pb = bar->addProgress();
    pb.value = 0.5f;
    pb.backColor = Color::bytes(200, 200, 200);
    pb.fillColor = Color::bytes(0, 0, 200);
    draw();
    expectColor(canvasPixel(300, 930), 0, 0, 200);
    expectColor(canvasPixel(700, 930), 200, 200, 200);
    expectColor(canvasPixel(143, 903), 255, 255, 255);  // rounded end
}

TEST_F(SdlDraw, ParticlesBurstAfterPlayAndAreGoneAfterTheirDuration)
{
    whiteBackground();
    SceneObject* fx = at(&engine.root(), "Burst", 530, 950, 20, 20);
    ParticleEffect& pe = fx->addParticles();
    pe.colors = {Color{1, 0, 0, 1}};
    pe.count = 80;
    pe.duration = 1.0f;
    const Rect around{140, 560, 800, 800};
    draw();
    EXPECT_EQ(darkPixels(around, true, 250), 0);  // not played yet
    pe.play();
    engine.step(0.2f);
    draw();
    auto reds = [&] {
        int n = 0;
        for (float x = 140; x < 940; x += 4)
            for (float y = 560; y < 1360; y += 4) {
                const Pixel p = canvasPixel(x, y);
                if (p.r > 200 && p.g < 200) ++n;
            }
        return n;
    };
    const int first = reds();
    EXPECT_GT(first, 10);
    draw();
    EXPECT_EQ(reds(), first);  // the same burst for the same play and time
    engine.step(1.0f);
    draw();
    EXPECT_EQ(reds(), 0);
}

TEST_F(SdlDraw, BarsSurroundTheCanvasInAWiderWindow)
{
    makeTarget(1000, 960);
    whiteBackground();
    draw();
    const ScreenFit f = scene->fit();
    EXPECT_FLOAT_EQ(f.scale, 0.5f);
    EXPECT_EQ(f.canvasLeft(), 230);
    const Pixel bar = pixelAt(100, 480);
    expectColor(bar, 22, 22, 26);
    expectColor(pixelAt(900, 480), 22, 22, 26);
    expectColor(pixelAt(500, 480), 255, 255, 255);
    // Drawing stays inside the canvas: a rect wider than the canvas leaves the bars alone.
    box(&engine.root(), "Wide", -500, 0, 2080, 100, Color{1, 0, 0, 1});
    draw();
    expectColor(pixelAt(100, 950), 22, 22, 26);
    expectColor(pixelAt(500, 950), 255, 0, 0);
}

// Large opaque rounded panels are drawn as an unblended interior and a blended edge: the
// same pixels as the whole mask blended, whatever the output's size, the panel's size,
// radius, colour, fractional place or clip, in a full frame and in one drawn in part.
TEST_F(SdlDraw, OpaqueShapesDrawTheSamePixelsSplitOrWhole)
{
    struct Panel {
        float x, y, w, h, radius;
        Color color;
    };
    const Panel panels[] = {
        {40, 60, 1000, 1500, 48, Color::bytes(255, 255, 255)},        // the home card
        {70.5f, 90.25f, 940, 1440, 40, Color::bytes(248, 251, 249)},  // its fill, at a fractional place
        {101.3f, 1620.7f, 877.4f, 203.9f, 44, Color::bytes(31, 97, 92)},
        {300.75f, 400.5f, 481, 161, 80.5f, Color::bytes(240, 190, 60)},  // a pill: radius past half the height
        {500.1f, 700.9f, 301, 299, 4, Color::bytes(20, 20, 24)},         // nearly square corners
        {-60.4f, 1100.2f, 400, 300, 30, Color::bytes(200, 40, 90)},      // partly off the canvas
        {620, 1000, 160, 140, 60, Color::bytes(90, 200, 210)},           // about as large as it pays
    };
    struct Target {
        int w, h;
    };
    const Target targets[] = {{540, 960}, {1080, 1920}, {601, 1003}, {1000, 960}, {333, 700}};
    whiteBackground();
    // Something other than one colour under the panels, for the edges to blend over.
    for (int i = 0; i < 6; ++i)
        box(&engine.root(), "Stripe" + std::to_string(i), 0, 300.0f * static_cast<float>(i), 1080, 150,
            Color::bytes(static_cast<std::uint8_t>(40 * i), 120, static_cast<std::uint8_t>(250 - 40 * i)));
    std::vector<SceneObject*> placed;
    for (const Panel& p : panels) {
        placed.push_back(box(&engine.root(), "Panel", p.x, p.y, p.w, p.h, p.color, Shape::RoundedRect));
        placed.back()->image()->cornerRadius = p.radius;
    }
    SceneObject* moving = placed[3];  // the pill
    // A panel cut by a scroll area's clip, and two that keep the whole mask: translucent, turned.
    SceneObject* area = at(&engine.root(), "Area", 150, 850, 700, 300);
    area->addScroll();
    SceneObject* content = box(area, "Content", 120.4f, 700.6f, 760, 600, Color::bytes(70, 70, 160), Shape::RoundedRect);
    content->image()->cornerRadius = 36;
    area->scroll()->content = content;
    box(&engine.root(), "Glass", 200, 200, 500, 400, Color{1, 0, 0, 0.5f}, Shape::RoundedRect)->image()->cornerRadius = 40;
    SceneObject* turned = box(&engine.root(), "Turned", 600, 1300, 300, 200, Color::bytes(0, 90, 0), Shape::RoundedRect);
    turned->image()->cornerRadius = 40;
    turned->rect.rotationZ = 10;
    // Other shapes with an opaque interior of one colour: filled there, blended at the edge.
    box(&engine.root(), "Hexagon", 700, 80, 300, 340, Color::bytes(232, 40, 72), Shape::Hexagon);
    SceneObject* ringed = box(&engine.root(), "Ringed", 60.6f, 420.3f, 280, 320, Color::bytes(250, 250, 250), Shape::Hexagon);
    ringed->image()->outlineWidth = 12;
    ringed->image()->outlineColor = Color::bytes(30, 30, 30);
    box(&engine.root(), "Circle", 380.2f, 1480.6f, 260, 260, Color::bytes(60, 60, 200), Shape::Circle);
    SceneObject* pulse = box(&engine.root(), "Pulse", 760, 560, 240, 280, Color::bytes(232, 40, 72), Shape::Hexagon);
    pulse->rect.pivot = {0.5f, 0.5f};
    pulse->rect.anchoredPosition = {880, 700};
    pulse->rect.localScale = {1.07f, 1.07f, 1};
    box(&engine.root(), "Clear", 700, 1700, 300, 200, Color{0, 0, 1, 0.6f}, Shape::Hexagon);  // translucent: whole

    auto pixels = [&] {
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return std::vector<Uint8>(p, p + static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
    };
    auto expectSame = [&](const std::vector<Uint8>& split, const std::vector<Uint8>& whole) {
        ASSERT_EQ(split.size(), whole.size());
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < split.size(); i += 4)
            if (std::memcmp(&split[i], &whole[i], 4) != 0 && differ++ == 0) first = i / 4;
        EXPECT_EQ(differ, 0u) << "first at x " << first % static_cast<std::size_t>(surface->pitch / 4) << ", y "
                              << first / static_cast<std::size_t>(surface->pitch / 4);
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(std::to_string(t.w) + "x" + std::to_string(t.h));
        makeTarget(t.w, t.h);
        scene->setBackBufferKept(true);
        scene->setSplitPanels(true);
        draw();
        const std::size_t split = scene->panelsSplit();
        const auto fullSplit = pixels();
        // Moved by a fraction of a pixel: drawn in part, over the last frame.
        moving->rect.anchoredPosition.x += 3.3f;
        draw();
        EXPECT_EQ(scene->partialRenders(), 1u);
        const auto partSplit = pixels();
        scene->setSplitPanels(false);
        draw();
        expectSame(partSplit, pixels());
        moving->rect.anchoredPosition.x -= 3.3f;
        draw();
        expectSame(fullSplit, pixels());
        // The card, its fill, the larger panels and the opaque shapes took the split path
        // (on the smallest output one of the shapes is too small to pay); the others did not.
        EXPECT_GE(split, 5u + 3u);
        EXPECT_LT(split, std::size(panels) + 3 + 4);
    }
}

TEST_F(SdlDraw, AStillFrameMakesNoNewTextures)
{
    whiteBackground();
    box(&engine.root(), "Hex", 340, 760, 400, 460, Color{0, 0, 1, 1}, Shape::Hexagon);
    SceneObject* label = at(&engine.root(), "Label", 140, 300, 800, 160);
    label->addLabel().text = u"Hexaletra";
    draw();
    const auto shapes = scene->cachedShapes(), texts = scene->cachedTexts(), renders = scene->renders();
    EXPECT_GE(shapes, 1u);
    EXPECT_EQ(texts, 1u);
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_EQ(scene->cachedShapes(), shapes);
    EXPECT_EQ(scene->cachedTexts(), texts);
    EXPECT_EQ(scene->renders(), renders);  // the kept frame is copied, not drawn again
    expectColor(canvasPixel(540, 990), 0, 0, 255);
    // A colour change tints the same glyphs; new text lays out anew.
    label->label()->color = Color{1, 0, 0, 1};
    draw();
    EXPECT_EQ(scene->cachedTexts(), texts);
    label->label()->text = u"Otra";
    draw();
    EXPECT_EQ(scene->cachedTexts(), texts + 1);
}

TEST_F(SdlDraw, ChangesAfterAStillFrameAreDrawn)
{
    whiteBackground();
    SceneObject* a = box(&engine.root(), "A", 100, 100, 300, 300, Color{1, 0, 0, 1});
    SceneObject* b = box(&engine.root(), "B", 600, 100, 300, 300, Color{0, 1, 0, 1});
    draw();
    draw();
    const auto renders = scene->renders();
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 at;
        Pixel expected;
    };
    const Step steps[] = {
        {"colour", [&] { a->image()->color = Color{0, 0, 1, 1}; }, {250, 250}, {0, 0, 255, 255}},
        {"hidden", [&] { b->setActive(false); }, {750, 250}, {255, 255, 255, 255}},
        {"moved", [&] { a->rect.anchoredPosition.y += 400; }, {250, 650}, {0, 0, 255, 255}},
        {"shown", [&] { b->setActive(true); }, {750, 250}, {0, 255, 0, 255}},
    };
    std::size_t n = renders;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        draw();
        EXPECT_EQ(scene->renders(), ++n);
        const Pixel p = canvasPixel(st.at.x, st.at.y);
        expectColor(p, st.expected.r, st.expected.g, st.expected.b);
    }
}

// A pulse scales a shape upright frame after frame. A small one is drawn from a mask of its
// size on the output, on whole pixels: the pixels of the unscaled shape of that size in the
// same place, from the same mask. A large one keeps the masks of the recorded size steps
// (one mask over a few frames of scale), so that a panel growing in makes few masks.
TEST_F(SdlDraw, ShapesScaledUprightAreDrawnFromMasksOfTheirSizeUnlessLarge)
{
    whiteBackground();
    SceneObject* hex = box(&engine.root(), "Hex", 440, 840, 200, 240, Color{0, 0, 1, 1}, Shape::Hexagon);
    hex->rect.pivot = {0.5f, 0.5f};
    hex->rect.anchoredPosition = {540, 960};
    hex->rect.localScale = {1.1f, 1.1f, 1};
    draw();
    const auto pixelsNow = [this] {
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return std::vector<Uint8>(p, p + static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
    };
    const std::vector<Uint8> scaled = pixelsNow();
    const auto shapes = scene->cachedShapes();
    // The same place and size, 220 x 264 units, unscaled.
    hex->rect.localScale = {1, 1, 1};
    hex->rect.sizeDelta = {220, 264};
    draw();
    EXPECT_TRUE(pixelsNow() == scaled) << "the scaled hexagon differs from the unscaled one of its size";
    EXPECT_EQ(scene->cachedShapes(), shapes);

    struct Case {
        const char* what;
        float size;           // canvas units, square
        std::size_t masks;    // made over the three scales
    };
    const Case cases[] = {
        {"small: one mask a size", 200, 3},
        {"large: one mask for the step", 1200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hex->rect.sizeDelta = {c.size, c.size};
        hex->rect.localScale = {1, 1, 1};
        draw();
        const auto before = scene->cachedShapes();
        // 1.08, 1.09 and 1.10 lie in one eighth of an octave (the recorded step), and are
        // a few output pixels apart even on the small shape.
        for (float k : {1.08f, 1.09f, 1.10f}) {
            hex->rect.localScale = {k, k, 1};
            draw();
        }
        EXPECT_EQ(scene->cachedShapes() - before, c.masks);
    }
}

TEST(SdlText, WrapBreaksLinesAndShrinkPicksASmallerSize)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    test::CapturingLog log;
    {
        TextRenderer text(renderer, &log);
        ASSERT_TRUE(text.available()) << "fonts-dejavu-core is needed";
        TextLabel l;
        l.text = u"una dos tres cuatro cinco";
        l.size = 40;
        l.wrap = true;
        l.shrinkToFit = false;
        const TextLayout wrapped = layoutText(l, 1.0f, 200, 400, text);
        EXPECT_GE(wrapped.lines, 3);
        EXPECT_LE(wrapped.width, 200.0f);
        EXPECT_EQ(wrapped.pixelSize, 40);

        l.wrap = false;
        l.shrinkToFit = true;
        const TextLayout shrunk = layoutText(l, 1.0f, 200, 400, text);
        EXPECT_EQ(shrunk.lines, 1);
        EXPECT_LT(shrunk.pixelSize, 40);
        EXPECT_LE(shrunk.width, 200.0f);

        l.text = u"uno\ndos";
        EXPECT_EQ(layoutText(l, 1.0f, 0, 0, text).lines, 2);

        // A run is rendered at the size it was measured.
        int w = 0, h = 0;
        ASSERT_NE(text.run(u"Ñandú", true, 40, 1, &w, &h), nullptr);
        const TextExtent measured = text.measure(u"Ñandú", true, 40);
        EXPECT_EQ(w, measured.width);
        EXPECT_EQ(h, measured.height);
    }
    EXPECT_EQ(log.errors(), 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(SdlText, FontconfigFindsDejaVuSansAndItsBoldFace)
{
    const std::string book = TextRenderer::findFontFile(false), bold = TextRenderer::findFontFile(true);
    EXPECT_NE(book.find("DejaVuSans"), std::string::npos) << book;
    EXPECT_NE(bold.find("Bold"), std::string::npos) << bold;
}

}  // namespace
