// The backend-free drawing model: colour markup, text layout over a measure of fixed-width
// glyphs, and the draw list recorded from an object tree.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/Engine.h"
#include "render/DrawList.h"
#include "render/SceneRecorder.h"
#include "render/TextLayout.h"
#include "render/TextMarkup.h"
#include "support/CanvasObjects.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// Every character is `advance` pixels wide at size 10, in proportion at other sizes; a
// line's box is the size high, and lines are 1.25 sizes apart.
struct FixedGlyphs final : TextMeasure {
    int advance = 6;
    int measured = 0;
    bool available() const override { return true; }
    TextExtent measure(const std::u16string& text, bool, int px) override
    {
        ++measured;
        return {static_cast<int>(text.size()) * advance * px / 10, px};
    }
    int lineHeight(bool, int px) override { return px; }
    int lineSkip(bool, int px) override { return px * 5 / 4; }
};

TEST(TextMarkup, ColourRunsAreSplitAndAnythingElseIsText)
{
    const Color red = Color::bytes(255, 0, 0), halfBlue = Color::bytes(0, 0, 255, 128);
    struct Case {
        std::u16string text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {u"plain", {{u"plain", std::nullopt}}},
        {u"a <color=#FF0000>b</color> c", {{u"a ", std::nullopt}, {u"b", red}, {u" c", std::nullopt}}},
        {u"<color=#0000FF80>x</color>", {{u"x", halfBlue}}},
        {u"<color=#FF0000>a<color=#0000FF80>b</color>c</color>", {{u"a", red}, {u"b", halfBlue}, {u"c", red}}},
        {u"<color=#GG0000>x", {{u"<color=#GG0000>x", std::nullopt}}},  // not a colour: shown as it is
        {u"a</color>", {{u"a</color>", std::nullopt}}},                 // a closing tag with nothing open
        {u"<color=#FF0000>open", {{u"open", red}}},                     // an unclosed run colours the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        const auto runs = parseColorMarkup(c.text);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(toUtf8(runs[i].text), toUtf8(c.runs[i].text));
            EXPECT_EQ(runs[i].color, c.runs[i].color);
        }
    }
}

TEST(TextLayout, WrapShrinkAndAlignmentPlaceThePiecesInTheBox)
{
    FixedGlyphs glyphs;
    TextLabel l;
    l.size = 10;
    l.shrinkToFit = false;

    // Centred in both directions: "ab cd" is 30 pixels wide and 10 high in a 100 x 50 box.
    l.text = u"ab cd";
    TextLayout one = layoutText(l, 1.0f, 100, 50, glyphs);
    ASSERT_EQ(one.pieces.size(), 1u);
    EXPECT_EQ(one.pieces[0].x, 35.0f);
    EXPECT_EQ(one.pieces[0].y, 20.0f);
    EXPECT_EQ(one.pieces[0].width, 30);

    l.hAlign = HAlign::Right;
    l.vAlign = VAlign::Bottom;
    one = layoutText(l, 1.0f, 100, 50, glyphs);
    EXPECT_EQ(one.pieces[0].x, 70.0f);
    EXPECT_EQ(one.pieces[0].y, 40.0f);
    l.hAlign = HAlign::Left;
    l.vAlign = VAlign::Top;

    // Wrap breaks at spaces (dropping them) when the next word would pass the box.
    l.text = u"uno dos tres";
    l.wrap = true;
    const TextLayout wrapped = layoutText(l, 1.0f, 45, 100, glyphs);
    ASSERT_EQ(wrapped.lines, 2);
    ASSERT_EQ(wrapped.pieces.size(), 2u);
    EXPECT_EQ(toUtf8(wrapped.pieces[0].text), "uno dos");
    EXPECT_EQ(toUtf8(wrapped.pieces[1].text), "tres");
    EXPECT_EQ(wrapped.pieces[1].y, 12.0f);  // one line skip down
    EXPECT_EQ(wrapped.height, 22.0f);

    // Shrink to fit picks the largest size that fits (the box is 50 wide: 12 characters
    // fit at size 7), and stops at 6 pixels however long the text.
    l.wrap = false;
    l.shrinkToFit = true;
    l.size = 20;
    const TextLayout shrunk = layoutText(l, 1.0f, 50, 100, glyphs);
    EXPECT_EQ(shrunk.pixelSize, 7);
    EXPECT_LE(shrunk.width, 50.0f);
    EXPECT_EQ(layoutText(l, 1.0f, 10, 100, glyphs).pixelSize, 6);
    // Without shrinking it overflows at its own size; pixelsPerUnit scales the size.
    l.shrinkToFit = false;
    EXPECT_EQ(layoutText(l, 0.5f, 50, 100, glyphs).pixelSize, 10);
}

TEST(TextLayout, ColourRunsBecomePiecesSideBySideAndTheCacheKeepsThem)
{
    FixedGlyphs glyphs;
    TextLabel l;
    l.size = 10;
    l.hAlign = HAlign::Left;
    l.text = u"ab<color=#FF0000>cd</color>  ";
    const TextLayout lay = layoutText(l, 1.0f, 200, 20, glyphs);
    ASSERT_EQ(lay.pieces.size(), 2u);  // trailing blanks draw nothing
    EXPECT_EQ(lay.pieces[1].x, lay.pieces[0].x + 12.0f);
    EXPECT_FALSE(lay.pieces[0].color.has_value());
    EXPECT_EQ(lay.pieces[1].color, Color::bytes(255, 0, 0));

    TextLayoutCache cache(&glyphs);
    const TextLayout* first = cache.layout(l, 1.0f, 200, 20, 1);
    const int measured = glyphs.measured;
    EXPECT_EQ(cache.layout(l, 1.0f, 200, 20, 2), first);
    EXPECT_EQ(glyphs.measured, measured);  // a label that stays the same is not measured again
    l.text = u"";
    EXPECT_EQ(cache.layout(l, 1.0f, 200, 20, 2), nullptr);
}

struct Recording : ::testing::Test {
    test::TestServices ts;
    Engine engine{ts.services};
    FixedGlyphs glyphs;
    SceneRecorder recorder{&glyphs};
    DrawList list;

    SceneObject* at(SceneObject* parent, const std::string& name, float x, float y, float w, float h)
    {
        return test::objectAt(engine, parent, name, x, y, w, h);
    }
    SceneObject* box(SceneObject* parent, const std::string& name, float x, float y, float w, float h, Color c,
                     Shape shape = Shape::Rect)
    {
        return test::boxAt(engine, parent, name, x, y, w, h, c, shape);
    }
    void record(int w = 540, int h = 960) { recorder.record(engine, w, h, list); }
};

TEST_F(Recording, ShapesAreBoxesWithYDownInPaintersOrderWithTheirOpacityAndClip)
{
    SceneObject* panel = box(&engine.root(), "Panel", 100, 200, 300, 400, Color{1, 0, 0, 1}, Shape::RoundedRect);
    Image* panelImage = panel->image();
    ASSERT_NE(panelImage, nullptr);
    panelImage->cornerRadius = 30;
    panel->addGroup().alpha = 0.5f;
    Image* hexImage = box(panel, "Hex", 150, 250, 100, 120, Color{0, 0, 1, 1}, Shape::Hexagon)->image();
    ASSERT_NE(hexImage, nullptr);
    hexImage->outlineWidth = 4;
    hexImage->outlineColor = Color{0, 0, 0, 1};
    SceneObject* hidden = box(&engine.root(), "Hidden", 0, 0, 10, 10, Color{0, 1, 0, 1});
    hidden->setActive(false);
    record();
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& p = list.commands[0];
    EXPECT_EQ(p.kind, DrawKind::Shape);
    EXPECT_EQ(p.shape, Shape::RoundedRect);
    // Canvas y up from the bottom becomes y down from the top.
    EXPECT_EQ(p.box, (Box{100, 1920 - 600, 400, 1920 - 200}));
    EXPECT_EQ(p.transform, Transform{});
    EXPECT_EQ(p.cornerRadius, 30.0f);
    EXPECT_EQ(p.opacity, 0.5f);
    EXPECT_EQ(p.pixelsPerUnit, 0.5f);
    EXPECT_EQ(p.clip, (PixelRect{0, 0, 540, 960}));
    const DrawCommand& h = list.commands[1];
    EXPECT_EQ(h.shape, Shape::Hexagon);
    EXPECT_EQ(h.opacity, 0.5f);  // the group's opacity reaches the child
    EXPECT_EQ(h.outlineWidth, 4.0f);
    EXPECT_EQ(h.outlineColor, (Color{0, 0, 0, 1}));

    // An outline without colour is no outline; a transparent shape is not recorded.
    hexImage->outlineColor.a = 0;
    panelImage->color.a = 0;
    record();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].outlineWidth, 0.0f);
}

TEST_F(Recording, TransformsScrollClipsAndTextRunsCarryWhatABackendNeeds)
{
    // A half-size scale about the centre of a 200 x 200 box at (400, 800): its corners land
    // at a quarter and three quarters of it.
    SceneObject* scaled = box(&engine.root(), "Scaled", 400, 800, 200, 200, Color{1, 1, 1, 1});
    scaled->rect.pivot = {0.5f, 0.5f};
    scaled->rect.anchoredPosition = {500, 900};
    scaled->rect.localScale = {0.5f, 0.5f};
    SceneObject* list_ = at(&engine.root(), "List", 0, 0, 540, 960);
    list_->addScroll();
    box(list_, "Row", 0, 900, 1080, 100, Color{0, 1, 0, 1});
    SceneObject* label = at(&engine.root(), "Label", 0, 1800, 1080, 100);
    label->addLabel().text = u"Ñu";
    label->label()->size = 40;
    label->label()->color = Color{0, 0, 0, 0.5f};
    record();
    ASSERT_EQ(list.commands.size(), 3u);

    const DrawCommand& s = list.commands[0];
    const Vec2 topLeft = s.transform.apply({s.box.left, s.box.top});
    const Vec2 bottomRight = s.transform.apply({s.box.right, s.box.bottom});
    EXPECT_NEAR(topLeft.x, 450, 1e-3);
    EXPECT_NEAR(topLeft.y, 1920 - 950, 1e-3);
    EXPECT_NEAR(bottomRight.x, 550, 1e-3);
    EXPECT_NEAR(bottomRight.y, 1920 - 850, 1e-3);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 0.25f);  // the mask is made at the size it is seen

    // The scroll area's rect in output pixels clips its rows: (0, 0, 540, 960) canvas units
    // is the bottom half of the left half of the window.
    EXPECT_EQ(list.commands[1].clip, (PixelRect{0, 480, 270, 480}));

    const DrawCommand& t = list.commands[2];
    EXPECT_EQ(t.kind, DrawKind::Text);
    EXPECT_EQ(toUtf8(t.text), "Ñu");
    EXPECT_EQ(t.fontPixels, 20);  // 40 canvas units at half a pixel each
    EXPECT_EQ(t.textWidth, 24);
    EXPECT_EQ(t.textHeight, 20);
    EXPECT_EQ(t.color.a, 0.5f);
    // Centred in the label's box: 24 x 20 pixels are 48 x 40 canvas units.
    EXPECT_FLOAT_EQ(t.box.left, 540 - 24);
    EXPECT_FLOAT_EQ(t.box.top, 1920 - 1900 + 30);
    EXPECT_FLOAT_EQ(t.box.width(), 48);
    EXPECT_FLOAT_EQ(t.box.height(), 40);
}

TEST_F(Recording, TheSameSceneRecordsTheSameListAndAnyChangeDiffers)
{
    Image* a = box(&engine.root(), "A", 100, 100, 300, 300, Color{1, 0, 0, 1}, Shape::Circle)->image();
    ASSERT_NE(a, nullptr);
    record();
    const DrawList first = list;
    record();
    EXPECT_EQ(list, first);
    a->color.g = 0.5f;
    record();
    EXPECT_FALSE(list == first);
    a->color.g = 0.0f;
    record(1000, 960);  // another window size: another fit
    EXPECT_FALSE(list == first);
    EXPECT_FLOAT_EQ(list.fit.offsetX, 230);
    EXPECT_EQ(list.canvasRect(), (PixelRect{230, 0, 540, 960}));
}

TEST_F(Recording, CommandsUnderAnOpaquePanelAreLeftOut)
{
    box(&engine.root(), "Inside", 300, 800, 100, 100, Color{0, 0, 1, 1}, Shape::Hexagon);
    box(&engine.root(), "AtTheCorner", 105, 405, 60, 60, Color{0, 0, 1, 1}, Shape::Hexagon);
    box(&engine.root(), "Outside", 900, 1800, 100, 100, Color{0, 0, 1, 1}, Shape::Hexagon);
    SceneObject* card = box(&engine.root(), "Card", 100, 400, 800, 1000, Color{1, 1, 1, 1}, Shape::RoundedRect);
    Image* cardImage = card->image();
    ASSERT_NE(cardImage, nullptr);
    cardImage->cornerRadius = 80;
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::string> drawn;  // the names behind the card that are recorded
    };
    const Case cases[] = {
        {"opaque", [] {}, {"AtTheCorner", "Outside"}},  // the corner is rounded off: not surely covered
        {"translucent", [&] { cardImage->color.a = 0.9f; }, {"Inside", "AtTheCorner", "Outside"}},
        {"faded", [&] { card->addGroup().alpha = 0.5f; }, {"Inside", "AtTheCorner", "Outside"}},
        {"outlined", [&] { cardImage->outlineWidth = 4; cardImage->outlineColor = Color{0, 0, 0, 1}; },
         {"Inside", "AtTheCorner", "Outside"}},
        {"turned", [&] { card->rect.rotationZ = 1; }, {"Inside", "AtTheCorner", "Outside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        record();
        ASSERT_EQ(list.commands.size(), c.drawn.size() + 1);
        EXPECT_EQ(list.commands.back().shape, Shape::RoundedRect);
        // Undo for the next case.
        cardImage->color.a = 1;
        if (card->group()) card->group()->alpha = 1;
        cardImage->outlineWidth = 0;
        card->rect.rotationZ = 0;
    }
}

// Every field of two lists alike, those a command's kind does not read included.
void expectSameFields(const DrawList& got, const DrawList& want)
{
    ASSERT_EQ(got.commands.size(), want.commands.size());
    EXPECT_EQ(got.scrollAreas, want.scrollAreas);
    for (std::size_t i = 0; i < got.commands.size(); ++i) {
        SCOPED_TRACE("command " + std::to_string(i));
        const DrawCommand& x = got.commands[i];
        const DrawCommand& y = want.commands[i];
        EXPECT_EQ(x, y);
        auto fields = [](const DrawCommand& c) {
            return std::tie(c.shape, c.cornerRadius, c.outlineWidth, c.outlineColor, c.pixelsPerUnit, c.picture, c.text,
                            c.bold, c.fontPixels, c.textWidth, c.textHeight, c.scrollArea);
        };
        EXPECT_TRUE(fields(x) == fields(y));
    }
}

// The recorder keeps the commands of a large subtree of shapes (a tiled backdrop) and
// records over the list of an earlier frame: after each change, the list equals one that a
// new recorder makes into a new list.
TEST_F(Recording, AKeptSubtreeAndARecordedOverListFollowEveryChange)
{
    SceneObject* backdrop = box(&engine.root(), "Backdrop", 0, 0, 1080, 1920, Color{0.9f, 0.9f, 0.9f, 1});
    std::vector<SceneObject*> tiles;
    for (int i = 0; i < 48; ++i) {
        SceneObject* tile = at(backdrop, "Tile", static_cast<float>(i % 8) * 135, static_cast<float>(i / 8) * 320, 135, 320);
        tiles.push_back(box(tile, "Hex", static_cast<float>(i % 8) * 135 + 10, static_cast<float>(i / 8) * 320 + 10, 115,
                            140, Color{0.8f, 0.8f, 0.8f, 1}, Shape::Hexagon));
    }
    SceneObject* card = box(&engine.root(), "Card", 100, 400, 800, 1000, Color{1, 1, 1, 1}, Shape::RoundedRect);
    SceneObject* label = at(card, "Label", 100, 1300, 800, 80);
    label->addLabel().text = u"una etiqueta larga";
    Image* picture = box(card, "Picture", 200, 500, 64, 64, Color{1, 1, 1, 1})->image();
    ASSERT_NE(picture, nullptr);
    auto pic = std::make_shared<Picture>();
    pic->width = pic->height = 2;
    pic->rgba.assign(16, 255);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"as it was", [] {}},
        {"a tile's colour", [&] { tiles[3]->image()->color.r = 0.5f; }},
        {"a tile moved", [&] { tiles[9]->rect.anchoredPosition.y += 7; }},
        {"a tile turned", [&] { tiles[10]->rect.rotationZ = 30; }},
        {"a tile hidden", [&] { tiles[11]->parent()->setActive(false); }},
        {"a tile outlined", [&] { tiles[12]->image()->outlineWidth = 3; tiles[12]->image()->outlineColor = Color{0, 0, 0, 1}; }},
        {"a tile in a round box", [&] { tiles[13]->image()->shape = Shape::RoundedRect; tiles[13]->image()->cornerRadius = 9; }},
        {"a tile faded", [&] { tiles[14]->addGroup().alpha = 0.5f; }},
        {"the backdrop moved", [&] { backdrop->rect.anchoredPosition.x += 5; }},
        {"the backdrop faded", [&] { backdrop->addGroup().alpha = 0.7f; }},
        {"the backdrop scaled", [&] { backdrop->rect.localScale = {1.1f, 1.1f, 1}; }},
        {"the tiles in a grid", [&] { backdrop->addGrid().columns = 6; }},
        {"a grid of other cells", [&] { backdrop->grid()->cellSize = {150, 300}; }},
        {"a tile before the others hidden", [&] { tiles[0]->parent()->setActive(false); }},
        {"a progress bar in it", [&] { tiles[15]->addProgress().value = 0.5f; }},
        {"a child added", [&] { box(tiles[17], "Dot", 0, 0, 20, 20, Color{1, 0, 0, 1}, Shape::Circle); }},
        {"the card gone", [&] { card->setActive(false); }},
        {"the card back, translucent", [&] { card->setActive(true); card->image()->color.a = 0.5f; }},
        {"a picture", [&] { picture->shape = Shape::Picture; picture->picture = pic; }},
        {"the card's label", [&] { label->label()->text = u"otra"; }},
        {"a camera of another size", [&] { engine.camera().orthographicSize = 6; }},
        {"a taller canvas", [&] { engine.setCanvasHeight(2100); }},
        // Text in it: no longer kept.
        {"a label in it", [&] { tiles[16]->addLabel().text = u"dentro"; }},
        {"the label's text", [&] { tiles[16]->label()->text = u"fuera"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        record();
        record();  // the second frame replays what the first one kept
        SceneRecorder fresh{&glyphs};
        DrawList want;
        fresh.record(engine, 540, 960, want);
        expectSameFields(list, want);
    }
    // Another window: another fit.
    record(1000, 960);
    SceneRecorder fresh{&glyphs};
    DrawList want;
    fresh.record(engine, 1000, 960, want);
    expectSameFields(list, want);
}

TEST_F(Recording, ChangedAreasCoverWhatDiffersAndNothingElse)
{
    box(&engine.root(), "Back", 0, 0, 1080, 1920, Color{1, 1, 1, 1});
    SceneObject* a = box(&engine.root(), "A", 100, 100, 100, 100, Color{1, 0, 0, 1});
    SceneObject* b = box(&engine.root(), "B", 800, 1600, 100, 100, Color{0, 1, 0, 1});
    record();
    const DrawList first = list;
    // A's bounds in output pixels at half a pixel per unit: (50, 860) to (100, 910), with
    // the two-pixel margin; moved up by 50 pixels, both places.
    const PixelRect aBounds{48, 858, 54, 54}, aMoved{48, 808, 54, 104};
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        std::vector<PixelRect> areas;
    };
    const Case cases[] = {
        {"nothing", [] {}, [] {}, {}},
        {"a colour", [&] { a->image()->color.b = 1; }, [&] { a->image()->color.b = 0; }, {aBounds}},
        {"a move: old and new places",
         [&] { a->rect.anchoredPosition.y += 100; }, [&] { a->rect.anchoredPosition.y -= 100; }, {aMoved}},
        {"hidden", [&] { a->setActive(false); }, [&] { a->setActive(true); }, {aBounds}},
        {"two far apart", [&] { a->image()->color.b = 1; b->image()->color.b = 1; },
         [&] { a->image()->color.b = 0; b->image()->color.b = 0; }, {aBounds, PixelRect{398, 108, 54, 54}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        record();
        ASSERT_TRUE(list.sameFrame(first));
        const auto areas = changedAreas(first, list);
        ASSERT_EQ(areas.size(), c.areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) EXPECT_EQ(areas[i], c.areas[i]);
        c.undo();
    }
    // With room for one area only, the two become the rectangle holding both.
    a->image()->color.b = 1;
    b->image()->color.b = 1;
    record();
    const auto one = changedAreas(first, list, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (PixelRect{48, 108, 404, 804}));
}

TEST_F(Recording, AFrameIsDrawnInPartOnlyOverAlikeFramesAndWhileTheAreasAreSmall)
{
    SceneObject* back = box(&engine.root(), "Back", 0, 0, 1080, 1920, Color{1, 1, 1, 1});
    SceneObject* a = box(&engine.root(), "A", 100, 100, 100, 100, Color{1, 0, 0, 1});
    record();
    const DrawList first = list;
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        bool inPart;
    };
    const Case cases[] = {
        {"a small box changes colour", [&] { a->image()->color.b = 1; }, [&] { a->image()->color.b = 0; }, true},
        {"the whole background changes colour", [&] { back->image()->color.g = 0; },
         [&] { back->image()->color.g = 1; }, false},
        {"another canvas colour", [&] { list.canvasColor = Color{0, 0, 1, 1}; },
         [&] { list.canvasColor = first.canvasColor; }, false},
        {"another text overhang", [&] { list.textOverhang = 0.5f; }, [&] { list.textOverhang = 0.0f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        record();  // the list keeps its colours and overhang
        const auto areas = partialRedrawAreas(first, list);
        ASSERT_EQ(areas.has_value(), c.inPart);
        if (areas) {
            ASSERT_EQ(areas->size(), 1u);
            EXPECT_EQ((*areas)[0], (PixelRect{48, 858, 54, 54}));
        }
        c.undo();
    }
    // Another output size: another fit, so a full redraw.
    a->image()->color.b = 1;
    record(600, 960);
    EXPECT_FALSE(partialRedrawAreas(first, list).has_value());
}

TEST_F(Recording, ATextRunsBoundsReachPastItsBoxByTheBackendsOverhang)
{
    SceneObject* label = at(&engine.root(), "Label", 0, 1800, 1080, 100);
    label->addLabel().text = u"Ñu";
    label->label()->size = 40;
    record();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& t = list.commands[0];
    ASSERT_EQ(t.fontPixels, 20);
    const PixelRect tight = list.bounds(t);
    list.textOverhang = 0.25f;  // five pixels of a 20-pixel font
    const PixelRect wide = list.bounds(t);
    EXPECT_EQ(wide, (PixelRect{tight.x - 5, tight.y - 5, tight.w + 10, tight.h + 10}));
}

}  // namespace
