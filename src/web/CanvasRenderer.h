#pragma once
// The browser's drawing backend: records the scene as a draw list once a frame and, when
// it differs from the last one drawn, replays it on the page's Canvas 2D in one call to
// the page's script (commands packed into a buffer of 32-bit slots, see site/page.js).
//
// On a phone the canvas element fills the screen: the game canvas (9:16, or the screen's
// shape when that is taller) is fitted into the safe area, and the space around it takes
// the colour of the scene's background instead of bars; only scroll areas clip.
//
// A canvas keeps its pixels from frame to frame, so a frame like the last one but in a few
// places is drawn only there (partialRedrawAreas): each area is filled with the background
// and the commands that meet it are replayed, clipped to it. The whole canvas is drawn
// after invalidate() (a resize, a new pixel ratio, a lost context), when the safe area or
// the background changes, and when the areas are large. With the page's `check-partial=1`
// setting the page compares each frame drawn in part with its full redraw.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "render/DrawList.h"
#include "render/SceneRecorder.h"
#include "web/CanvasTextMeasure.h"

namespace hexaletra {

class Engine;

struct SafeArea {
    int top = 0, right = 0, bottom = 0, left = 0;  // output pixels
    friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

class CanvasRenderer {
public:
    CanvasRenderer();

    // Records the scene for an output of that many pixels; draws when the frame differs
    // from the one on the canvas. True when it drew.
    bool update(Engine& engine, int outputWidth, int outputHeight, const SafeArea& safe);
    // The next update draws even when nothing changed (the canvas was resized or lost).
    void invalidate() { valid_ = false; }

    const DrawList& last() const { return last_; }
    // The canvas point (output pixels) of a point in the game's canvas units, and back.
    Vec2 toCanvasUnits(Vec2 outputPixel) const;
    Vec2 toOutputPixels(Vec2 canvasUnits) const;

    static constexpr int kSlots = 33;  // 32-bit slots per packed command

private:
    // Draws the list in full (no areas) or only in the areas.
    void draw(const DrawList& list, const std::vector<PixelRect>& areas);
    int pictureId(const std::shared_ptr<const Picture>& picture);

    CanvasTextMeasure measure_;
    SceneRecorder recorder_;
    DrawList list_, last_;
    SafeArea safe_, lastSafe_;
    PixelRect element_;  // the canvas element, in the list's output pixels
    bool valid_ = false;
    std::vector<std::uint32_t> packed_;
    std::vector<std::int32_t> packedAreas_;
    struct KnownPicture {
        std::weak_ptr<const Picture> picture;
        int id = 0;
    };
    std::map<const Picture*, KnownPicture> pictures_;
    int nextPicture_ = 1;
};

}  // namespace hexaletra
