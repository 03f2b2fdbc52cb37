#pragma once
// Draws the engine's object tree with an SDL_Renderer, once a frame: the frame is recorded
// as a draw list (render/SceneRecorder) and the list is replayed here.
//
// The canvas is fitted into the renderer's output (ScreenFit) with bars around it.
// Shapes are anti-aliased coverage masks made once per shape and pixel size and tinted
// with the command's colour (a large opaque rounded panel fills its interior without
// blending and blends its mask only over its corners and rim); text runs are rendered at
// the real pixel size; pictures are uploaded once. A frame is drawn only when its list
// differs from the last one drawn, so a still scene costs a walk of the tree.

#include <memory>
#include <vector>

#include "platform/Log.h"
#include "platform/Types.h"
#include "render/DrawList.h"
#include "render/ScreenFit.h"

struct SDL_Renderer;

namespace hexaletra {

class Engine;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Log* log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the bars and the scene into the output; does not present.
    void draw(Engine& engine);
    // The two halves of draw(): update() records the frame and draws it into the output
    // only when it differs from the frame drawn last (true then); redrawLast() draws that
    // last frame into the output again (for a read of the screen, or a window uncovered).
    bool update(Engine& engine);
    void redrawLast();
    // The output rectangles drawn into since the last call (the whole output for a frame
    // drawn in full), for a present of only those; cleared by the call.
    std::vector<PixelRect> takeDrawnAreas();
    // The fit of the last frame drawn (or of the current output before the first).
    ScreenFit fit() const;

    Color barColor = Color::bytes(22, 22, 26);     // beside or above and below the canvas
    Color canvasColor = Color::bytes(40, 40, 46);  // the canvas under the scene

    // The next frame is drawn anew: after the renderer lost what it showed (texturesLost
    // false) or every texture (true).
    void invalidate(bool texturesLost);

    // Whether the output still holds the last frame drawn when the next one is drawn (the
    // platform keeps the back buffer across a present; false by default). Then a frame
    // draws only the areas where its draw list differs from the last one (changedAreas),
    // over what is there; otherwise, and after a resize or an invalidate(), in full.
    void setBackBufferKept(bool kept);
    // A debug check: each frame drawn in part is read back, drawn again in full (panels as
    // whole masks) and read again; pixels that differ are counted and logged as an error.
    void setCheckPartialFrames(bool check);
    // Whether a large opaque rounded panel is drawn as its interior filled without blending
    // and a blended edge (true by default) or as one blended mask: the same pixels. A
    // change draws the next frame anew.
    void setSplitPanels(bool split);
    std::size_t panelsSplit() const;  // panels drawn so, over all frames
    std::size_t partialRenders() const;     // frames drawn in part
    std::size_t partialMismatches() const;  // of those, the ones unlike their full redraw
    // Whether a frame in which a scroll area's content only scrolled moves the pixels drawn
    // there by the scroll (read back and copied, cheap where the output is in memory, as
    // with the software renderer) and draws only the rows that enter (false by default).
    void setMovePixels(bool move);
    std::size_t pixelMoves() const;  // frames drawn so

    // Mesa's software rasterisers keep a copy of the whole pipeline state (some 36 kB) for
    // every change of texture, blend mode or clip in a frame until the frame is rasterised:
    // a full frame of a few hundred changes holds about ten megabytes at its peak. With a
    // count above zero, the drawing queued so far is finished (glFinish) each time that many
    // changes were made, which bounds that memory; zero (the default) never waits.
    void setFinishEvery(int stateChanges);

    // How many frames update() drew (the others were like the last one).
    std::size_t renders() const;
    // The draw list of the last frame drawn.
    const DrawList& lastFrame() const;
    // Cache sizes, for tests and diagnostics.
    std::size_t cachedShapes() const;
    std::size_t cachedPictures() const;
    std::size_t cachedTexts() const;  // laid-out labels

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hexaletra
