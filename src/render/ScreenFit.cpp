/*
 * Works out the largest uniform scale and the centring offsets for a canvas inside an output, then
 * converts points with them. Window points are stretched to output pixels first and then take the
 * same path as output points. Both directions flip y about canvasHeight.
 */
#include "render/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace hexaletra {

ScreenFit ScreenFit::forOutput(int width, int height, float canvasHeight)
{
    ScreenFit f;
    f.canvasHeight = canvasHeight;
    f.outputWidth = std::max(0, width);
    f.outputHeight = std::max(0, height);
    // An empty output keeps the zero scale, which outputToCanvas tests before it divides.
    if (f.outputWidth == 0 || f.outputHeight == 0) return f;
    // The tighter side decides: a 1080 x 2400 output with a 1920 canvas gives min(1, 1.25) = 1,
    // and offsetY becomes (2400 - 1920) / 2 = 240.
    f.scale = std::min(static_cast<float>(f.outputWidth) / Engine::kCanvasWidth,
                       static_cast<float>(f.outputHeight) / canvasHeight);
    // Whole-pixel offsets keep unscaled textures on the pixel grid.
    f.offsetX = std::floor((static_cast<float>(f.outputWidth) - Engine::kCanvasWidth * f.scale) * 0.5f);
    f.offsetY = std::floor((static_cast<float>(f.outputHeight) - canvasHeight * f.scale) * 0.5f);
    return f;
}

int ScreenFit::canvasLeft() const { return static_cast<int>(std::floor(offsetX)); }
int ScreenFit::canvasTop() const { return static_cast<int>(std::floor(offsetY)); }
int ScreenFit::canvasRight() const
{
    return std::min(outputWidth, static_cast<int>(std::ceil(offsetX + Engine::kCanvasWidth * scale)));
}
int ScreenFit::canvasBottom() const
{
    return std::min(outputHeight, static_cast<int>(std::ceil(offsetY + canvasHeight * scale)));
}

Vec2 ScreenFit::canvasToOutput(Vec2 c) const
{
    return {offsetX + c.x * scale, offsetY + (canvasHeight - c.y) * scale};
}

Vec2 ScreenFit::outputToCanvas(Vec2 o) const
{
    if (scale <= 0.0f) return {};
    return {(o.x - offsetX) / scale, canvasHeight - (o.y - offsetY) / scale};
}

Vec2 ScreenFit::windowToCanvas(Vec2 w, int windowWidth, int windowHeight) const
{
    // A window without a size counts as one pixel per window unit.
    const float rx = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float ry = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0f;
    return outputToCanvas({w.x * rx, w.y * ry});
}

}  // namespace hexaletra
