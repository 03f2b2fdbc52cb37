#pragma once
// A frame of the game as a list of draw commands: plain values that say everything a
// backend needs to draw the frame without the scene. SceneRecorder records it from the
// object tree; the SDL backend (src/sdl/SceneRenderer) and the browser's Canvas 2D backend
// replay it.
//
// How to draw a DrawList
// ----------------------
// 1. Fill the whole output (the window's or canvas element's real pixels, `fit.outputWidth`
//    x `fit.outputHeight`) with `canvasColor`, then the bars, the output outside the
//    canvas area (columns [0, fit.canvasLeft()) and [fit.canvasRight(), outputWidth), rows
//    [0, fit.canvasTop()) and [fit.canvasBottom(), outputHeight)), with `barColor`. Both
//    opaque.
// 2. Draw the commands in order, each over the ones before it (painter's order), with
//    ordinary "source over" alpha blending of straight (not premultiplied) colours.
//
// Coordinates. A command's `box` is in canvas units: the 1080 x 1920 logical canvas, x to
// the right and y DOWN from the canvas' top-left corner (the engine's own units have y up;
// the recorder has turned them over). `transform` maps the box's points to canvas points
// (the objects' local scale and rotation about their pivots, composed down the tree;
// the identity for most commands); `fit` then maps canvas points to output pixels:
//     output.x = fit.offsetX + canvas.x * fit.scale,  output.y = fit.offsetY + canvas.y * fit.scale.
// On a Canvas 2D context:
//     ctx.setTransform(fit.scale, 0, 0, fit.scale, fit.offsetX, fit.offsetY);
//     ctx.transform(t.a, t.b, t.c, t.d, t.e, t.f);  // then draw in box coordinates
// Transform follows the canvas' setTransform(a, b, c, d, e, f) convention:
//     x' = a x + c y + e,  y' = b x + d y + f.
//
// Shift. `shiftY` (whole output pixels, y down) moves what the command draws after the fit:
// the content of a scroll area is recorded as at rest and shifted by its offset, snapped to
// whole output pixels, so that a scroll moves its pixels by whole rows and a backend may
// move what it drew instead of drawing it again (partialRedraw). `scrollArea` says which
// scroll area's content drew the command (1 + an index into `scrollAreas`; 0 for none); it
// changes nothing drawn. The clip does not move.
//
// Clip. `clip` is a rectangle of whole output pixels (x, y from the output's top-left,
// y down; w, h) and the command draws only inside it: the canvas area, narrowed by the
// scroll areas the object is in. In Canvas 2D: save(); beginPath(); rect(...) in output
// pixels with the identity transform; clip(); draw; restore().
//
// Opacity. `opacity` (0..1) multiplies the alpha of everything the command draws (the
// group opacity of the object and its parents): Canvas 2D's globalAlpha. Colours are
// components 0..1 with their own alpha.
//
// The kinds of command (the fields each one reads are listed; the others keep their
// defaults):
//
// - Shape: `shape` filled with `color` over the box.
//     Rect        the box.
//     RoundedRect the box with corners rounded to `cornerRadius` canvas units (at most half
//                 the shorter side).
//     Circle      the ellipse inscribed in the box.
//     Hexagon     the pointy-top hexagon inscribed in the box: vertices at the middle of
//                 the top and bottom edges, and on the left and right edges at a quarter
//                 and three quarters of the height.
//   With `outlineWidth` > 0 (canvas units), a ring of that width just inside the shape's
//   edge is painted over the fill in `outlineColor`. Edges are anti-aliased over about one
//   output pixel. `pixelsPerUnit` is the scale at which a backend that rasterises shapes
//   into masks should make the mask (the fit times the transform's scale, rounded to
//   eighths of an octave so that a pulsing shape reuses a few masks); a path-drawing
//   backend can ignore it.
// - Image: the decoded `picture` (RGBA bytes, rows from the top) stretched over the box,
//   filtered, with its colours multiplied by `color` (white: as it is).
// - Text: one run of `text` (UTF-16, one line, one colour) in DejaVu Sans, bold when `bold`,
//   at `fontPixels` output pixels, filled with `color`. The box is the run's line box as
//   measured (`textWidth` x `textHeight` output pixels, over fit.scale): its left edge is
//   where the run's pen starts, its top is the top of the font's ascent, so the baseline
//   lies one font ascent below the top. The layout (wrap, shrink to fit, alignment, colour
//   markup) has been done: draw each run where it is.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Parts.h"
#include "platform/Types.h"
#include "render/ScreenFit.h"

namespace hexaletra {

// A 2D affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    friend bool operator==(const Transform&, const Transform&) = default;
};

// A rectangle by its edges, y down.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    friend bool operator==(const Box&, const Box&) = default;
};

// A rectangle of whole output pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    // The smallest rectangle holding both (the other one when one is empty).
    PixelRect united(const PixelRect& o) const;
    // The overlap of two rectangles; empty when they do not meet.
    PixelRect intersect(const PixelRect& o) const;
    // Whether the other one lies wholly in this one.
    bool contains(const PixelRect& o) const;
    // Adds the pieces of this one outside `cut` to `out`: at most four rectangles, none
    // overlapping.
    void subtract(const PixelRect& cut, std::vector<PixelRect>& out) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class DrawKind : std::uint8_t { Shape, Image, Text };

struct DrawCommand {
    DrawKind kind = DrawKind::Shape;
    Box box;              // canvas units, y down
    Transform transform;  // box points to canvas points
    PixelRect clip;       // output pixels
    Color color;          // fill (Shape), tint (Image), text colour (Text)
    float opacity = 1.0f;
    int shiftY = 0;                // output pixels, added after the fit
    std::uint8_t scrollArea = 0;  // 1 + index into DrawList::scrollAreas; 0: none

    // Shape
    Shape shape = Shape::Rect;
    float cornerRadius = 0.0f;  // canvas units, RoundedRect
    float outlineWidth = 0.0f;  // canvas units; 0: no outline
    Color outlineColor{0, 0, 0, 0};
    float pixelsPerUnit = 0.0f;

    // Image
    std::shared_ptr<const Picture> picture;

    // Text
    std::u16string text;
    bool bold = false;
    int fontPixels = 0;
    int textWidth = 0, textHeight = 0;  // output pixels, as measured

    friend bool operator==(const DrawCommand& x, const DrawCommand& y);
};

// The same drawing but for the shift: x drawn `dy` rows lower is y.
bool drawsAlikeShifted(const DrawCommand& x, const DrawCommand& y, int dy);

// A scroll area of the frame: the output pixels it clips its content to, and how far
// its content is shifted (the shiftY of each of its content's commands).
struct ScrollAreaFrame {
    PixelRect clip;
    int shiftY = 0;
    friend bool operator==(const ScrollAreaFrame&, const ScrollAreaFrame&) = default;
};

struct DrawList {
    ScreenFit fit;
    Color barColor = Color::bytes(22, 22, 26);
    Color canvasColor = Color::bytes(40, 40, 46);
    std::vector<DrawCommand> commands;
    std::vector<ScrollAreaFrame> scrollAreas;  // at most 255
    // How far a text run's ink may reach past its measured box on the backend that draws
    // the list, as a fraction of its font size: 0 where a run is a picture of its box (SDL),
    // more where the glyphs' outlines are drawn (a canvas), whose ink may pass the advance.
    float textOverhang = 0.0f;

    // The canvas area in output pixels.
    PixelRect canvasRect() const;
    // The output pixels a command may touch: its transformed box rounded outwards with a
    // margin for anti-aliased edges and for textures snapped to the pixel grid, inside its clip.
    PixelRect bounds(const DrawCommand& c) const;
    // Same output, fit, colours and overhang: a frame of one can be drawn over a frame of the other.
    bool sameFrame(const DrawList& o) const;
    friend bool operator==(const DrawList& x, const DrawList& y);
};

// The output pixels that a rectangle or rounded panel (no rotation or scale, no outline)
// covers wholly, at least two pixels inside its edge and its rounded corners: one rectangle
// for a rectangle, a cross of two overlapping ones for a rounded panel, inside the
// command's clip. Returns how many: 0 for other commands.
int coveredInterior(const DrawList& list, const DrawCommand& c, PixelRect out[2]);

// The same for a shape of fully opaque colour and opacity: the output pixels it surely
// paints in its own colour. Returns how many: 0 for other commands.
int opaqueInterior(const DrawList& list, const DrawCommand& c, PixelRect out[2]);

// An opaque interior of at least this many output pixels makes a large panel: worth
// culling the commands under it against, and worth drawing apart from its edge.
constexpr long long kLargePanelArea = 64 * 64;

// The large opaque panels met walking a list back from its last command: what an earlier
// command hides under. dropHiddenCommands walks a list so; the recorder walks the scene so,
// from the top of the painter's order down, and leaves a hidden command out as it goes.
class PanelCover {
public:
    // Whether a command drawn under every one passed so far is hidden: it draws nothing
    // inside its clip, or it lies wholly under one of their large opaque panels. When it is
    // not, its own panel (opaqueInterior, at least kLargePanelArea) joins them.
    bool hides(const DrawList& list, const DrawCommand& c) { return hides(list, c, list.bounds(c)); }
    // The same with the command's bounds (DrawList::bounds) known.
    bool hides(const DrawList& list, const DrawCommand& c, const PixelRect& bounds);
    void clear() { covers_.clear(); }

private:
    std::vector<PixelRect> covers_;
};

// Leaves out the commands wholly hidden under a later opaque rectangle or rounded panel
// (fully opaque colour and opacity, no rotation or scale, no outline): the background
// tiles under the card, say. What the list draws stays the same, pixel for pixel.
void dropHiddenCommands(DrawList& list);

// Where `next` may look different from `last` (two lists with sameFrame()): at most
// `maxAreas` rectangles covering the bounds of every command of either list that the other
// does not have in the same order. A pixel outside them is covered by the same commands in
// the same order in both, so it looks the same. Empty when both draw alike.
//
// A backend that keeps its back buffer from frame to frame draws only these: for each
// area, fill it with the canvas colour and replay, in order, the commands of `next` whose
// bounds meet it, clipped to the area.
std::vector<PixelRect> changedAreas(const DrawList& last, const DrawList& next, std::size_t maxAreas = 4);

// The areas (changedAreas) in which to draw `next` over a kept frame of `last`, or nothing
// when a full redraw is due: the frames are not alike (sameFrame), or the areas are not
// worth drawing in part.
std::optional<std::vector<PixelRect>> partialRedrawAreas(const DrawList& last, const DrawList& next);
// The pixels of `area` moved `dy` rows down (up when negative) inside it; the rows whose
// source lies outside it are left as they were.
struct PixelMove {
    PixelRect area;
    int dy = 0;
};
// A frame drawn over a kept frame: first the move, when there is one, then the areas.
struct PartialFrame {
    std::optional<PixelMove> move;
    std::vector<PixelRect> areas;
};
// How to draw `next` over a kept frame of `last`, or nothing when a full redraw is due.
// With `canMove`, a scroll area whose content only scrolled (and whatever else in it is
// one colour across it) has its pixels moved by the scroll: the areas then hold the rows
// that enter, what was drawn over or under it that is not one colour, and what changed
// elsewhere (changedAreas of `last` as moved against `next`). Every pixel outside the
// areas then shows what a full redraw of `next` shows, for a backend whose drawing of a
// command shifted by whole rows is its drawing moved by those rows.
std::optional<PartialFrame> partialRedraw(const DrawList& last, const DrawList& next, bool canMove);

// Whether a frame is worth drawing only in these areas: while they stay under about half
// the canvas; past it a clear and a full redraw cost no more.
bool worthDrawingInPart(const DrawList& list, const std::vector<PixelRect>& areas);

}  // namespace hexaletra
