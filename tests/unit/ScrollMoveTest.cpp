// Scrolled content in the draw list: recorded as at rest and shifted by whole output
// pixels, and a frame over a kept one that moves the pixels of a scroll area and redraws
// only what enters and what does not move with it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "render/DrawList.h"
#include "render/SceneRecorder.h"
#include "support/CanvasObjects.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// A list of rows in a scroll area over a white page, at half a pixel a canvas unit.
struct ScrolledList : ::testing::Test {
    test::TestServices ts;
    Engine engine{ts.services};
    SceneRecorder recorder{nullptr};
    DrawList list;
    SceneObject* area = nullptr;
    SceneObject* content = nullptr;
    PixelRect clip{50, 300, 400, 500};  // the area in output pixels

    void SetUp() override
    {
        box(&engine.root(), "Page", 0, 0, 1080, 1920, Color{1, 1, 1, 1});
        area = at(&engine.root(), "Area", 100, 320, 800, 1000);
        content = at(area, "Content", 100, 1320, 800, 0);
        content->rect.anchoredPosition = {0, 0};  // its top on the area's top, at rest
        area->addScroll().content = content;
        for (int i = 0; i < 30; ++i)
            box(content, "Row" + std::to_string(i), 100, 1220 - 100.0f * static_cast<float>(i), 800, 90,
                Color{0, 0.1f * static_cast<float>(i % 10), 1, 1}, Shape::RoundedRect)
                ->image()
                ->cornerRadius = 20;
    }
    SceneObject* at(SceneObject* parent, const std::string& name, float x, float y, float w, float h)
    {
        return test::objectAt(engine, parent, name, x, y, w, h);
    }
    SceneObject* box(SceneObject* parent, const std::string& name, float x, float y, float w, float h, Color c,
                     Shape shape = Shape::Rect)
    {
        return test::boxAt(engine, parent, name, x, y, w, h, c, shape);
    }
    void record() { recorder.record(engine, 540, 960, list); }
    void scrollTo(float offset) { content->rect.anchoredPosition.y = offset; }
};

TEST_F(ScrolledList, ContentIsRecordedAtRestAndShiftedByItsOffsetInWholePixels)
{
    record();
    const DrawList atRest = list;
    ASSERT_EQ(atRest.scrollAreas.size(), 1u);
    EXPECT_EQ(atRest.scrollAreas[0], (ScrollAreaFrame{clip, 0}));
    struct Case {
        float offset;
        int shiftY;
    };
    // Up the screen as the offset grows, rounded to whole output pixels.
    for (const Case& c : {Case{100, -50}, Case{101, -51}, Case{100.9f, -50}, Case{0.9f, 0}}) {
        SCOPED_TRACE(c.offset);
        scrollTo(c.offset);
        record();
        EXPECT_EQ(content->rect.anchoredPosition.y, c.offset);  // the scene is left as it was
        ASSERT_EQ(list.scrollAreas.size(), 1u);
        EXPECT_EQ(list.scrollAreas[0].shiftY, c.shiftY);
        // The rows are drawn as at rest (their tops 100 units apart from 610 down the
        // canvas), shifted.
        const DrawCommand& page = list.commands[0];
        EXPECT_EQ(page.shiftY, 0);
        EXPECT_EQ(page.scrollArea, 0);
        ASSERT_GT(list.commands.size(), 10u);
        for (std::size_t i = 1; i < list.commands.size(); ++i) {
            const DrawCommand& row = list.commands[i];
            EXPECT_EQ(row.scrollArea, 1);
            EXPECT_EQ(row.shiftY, c.shiftY);
            EXPECT_EQ(row.box.left, 100.0f);
            EXPECT_EQ(std::fmod(row.box.top - 610.0f, 100.0f), 0.0f) << row.box.top;
        }
    }
    // A scaled list (a popup growing in) is recorded where it is, unshifted.
    area->rect.localScale = {0.9f, 0.9f};
    record();
    EXPECT_TRUE(list.scrollAreas.empty());
    for (const DrawCommand& c : list.commands) EXPECT_EQ(c.shiftY, 0);
}

TEST_F(ScrolledList, AScrollMovesThePixelsAndRedrawsWhatEntersAndWhatDoesNotMove)
{
    record();
    const DrawList first = list;
    scrollTo(100);  // 50 pixels up
    record();
    const auto moved = partialRedraw(first, list, true);
    ASSERT_TRUE(moved && moved->move);
    EXPECT_EQ(moved->move->area, clip);
    EXPECT_EQ(moved->move->dy, -50);
    // Drawn again: the rows that enter at the bottom (the row coming in lies in them); the
    // page under the list is one colour.
    ASSERT_EQ(moved->areas.size(), 1u);
    EXPECT_EQ(moved->areas[0], (PixelRect{clip.x, clip.y + clip.h - 50, clip.w, 50}));
    // A backend that cannot move pixels draws the whole list again.
    const auto drawn = partialRedraw(first, list, false);
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->move);
    EXPECT_EQ(drawn->areas, *partialRedrawAreas(first, list));

    // A border down the left edge of the area that does not scroll: those columns are drawn
    // again, the rest moves. A badge over the middle of the list is drawn again where it is
    // and where its pixels were moved to.
    box(&engine.root(), "Border", 100, 320, 12, 1000, Color{1, 0, 0, 1});
    box(&engine.root(), "Badge", 400, 800, 100, 100, Color{1, 0, 0, 1}, Shape::Circle);
    scrollTo(0);
    record();
    const DrawList decorated = list;
    scrollTo(20);  // 10 pixels up
    record();
    const auto around = partialRedraw(decorated, list, true);
    ASSERT_TRUE(around && around->move);
    const PixelRect& part = around->move->area;
    EXPECT_EQ(part.x, clip.x + 8);  // 6 pixels of border and its margin of 2
    EXPECT_EQ(part.x + part.w, clip.x + clip.w);
    auto covered = [&](int x, int y) {
        for (const PixelRect& a : around->areas)
            if (a.contains(PixelRect{x, y, 1, 1})) return true;
        return false;
    };
    EXPECT_TRUE(covered(clip.x + 1, clip.y + 100));           // the border
    EXPECT_TRUE(covered(clip.x + 200, clip.y + clip.h - 5));  // the rows that enter
    EXPECT_TRUE(covered(225, 525));                           // the badge
    EXPECT_TRUE(covered(225, 502));                           // where its pixels went
    EXPECT_FALSE(covered(clip.x + 200, clip.y + 100));        // moved, not drawn

    // Content that clips its own children cannot move as one.
    SceneObject* inner = at(content, "Inner", 100, 1000, 800, 100);
    inner->addScroll();
    box(inner, "InnerRow", 100, 1000, 800, 100, Color{0, 0, 0, 1});
    scrollTo(0);
    record();
    const DrawList nested = list;
    scrollTo(20);
    record();
    const auto plain = partialRedraw(nested, list, true);
    EXPECT_TRUE(!plain || !plain->move);
}

}  // namespace
