#include "render/DrawList.h"

#include <algorithm>

namespace hexaletra {

PixelRect PixelRect::intersect(const PixelRect& o) const
{
    if (empty() || o.empty()) return {};
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool operator==(const DrawCommand& x, const DrawCommand& y)
{
    if (x.kind != y.kind || !(x.box == y.box) || !(x.transform == y.transform) || !(x.clip == y.clip) ||
        !(x.color == y.color) || x.opacity != y.opacity)
        return false;
    switch (x.kind) {
    case DrawKind::Shape:
        return x.shape == y.shape && x.cornerRadius == y.cornerRadius && x.outlineWidth == y.outlineWidth &&
               x.outlineColor == y.outlineColor && x.pixelsPerUnit == y.pixelsPerUnit;
    case DrawKind::Image:
        return x.picture == y.picture;
    case DrawKind::Text:
        return x.bold == y.bold && x.fontPixels == y.fontPixels && x.textWidth == y.textWidth &&
               x.textHeight == y.textHeight && x.text == y.text;
    }
    return false;
}

PixelRect DrawList::canvasRect() const
{
    return {fit.canvasLeft(), fit.canvasTop(), fit.canvasRight() - fit.canvasLeft(), fit.canvasBottom() - fit.canvasTop()};
}

bool operator==(const DrawList& x, const DrawList& y)
{
    return x.fit.outputWidth == y.fit.outputWidth && x.fit.outputHeight == y.fit.outputHeight &&
           x.fit.scale == y.fit.scale && x.fit.offsetX == y.fit.offsetX && x.fit.offsetY == y.fit.offsetY &&
           x.barColor == y.barColor && x.canvasColor == y.canvasColor && x.commands == y.commands;
}

}  // namespace hexaletra
