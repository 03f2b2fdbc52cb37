#pragma once
// Fitting the canvas (1080 units wide, 1920 or, on a taller screen, more units high) into
// the window: the largest uniform scale that shows the whole canvas, centred, with bars
// where the window's shape differs. Canvas units have y up; window and output pixels have y down.

#include "platform/Types.h"

namespace hexaletra {

struct ScreenFit {
    int outputWidth = 0;   // renderer output, real pixels
    int outputHeight = 0;
    float scale = 0.0f;    // output pixels per canvas unit
    float offsetX = 0.0f;  // the canvas' top-left corner in output pixels
    float offsetY = 0.0f;
    float canvasHeight = 1920.0f;  // canvas units (Engine::canvasHeight)

    // The fit of a canvas that high for an output of that many real pixels (0 x 0 gives a zero scale).
    static ScreenFit forOutput(int width, int height, float canvasHeight = 1920.0f);

    // The canvas area in output pixels, rounded outwards.
    int canvasLeft() const;
    int canvasTop() const;
    int canvasRight() const;
    int canvasBottom() const;

    Vec2 canvasToOutput(Vec2 canvas) const;
    // A canvas point given with y down from the canvas' top (as in a draw list) to output pixels.
    Vec2 canvasYDownToOutput(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    Vec2 outputToCanvas(Vec2 output) const;
    // A point in window coordinates (what mouse events report; on high-DPI screens these
    // are smaller than output pixels) to canvas units. Points in the bars map outside the canvas.
    Vec2 windowToCanvas(Vec2 window, int windowWidth, int windowHeight) const;
};

}  // namespace hexaletra
