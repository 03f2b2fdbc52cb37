#include "render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hexaletra {

void PixelRect::subtract(const PixelRect& cut, std::vector<PixelRect>& out) const
{
    const PixelRect o = intersect(cut);
    if (o.empty()) {
        if (!empty()) out.push_back(*this);
        return;
    }
    const PixelRect pieces[4] = {{x, y, w, o.y - y},
                                 {x, o.y + o.h, w, y + h - o.y - o.h},
                                 {x, o.y, o.x - x, o.h},
                                 {o.x + o.w, o.y, x + w - o.x - o.w, o.h}};
    for (const PixelRect& p : pieces)
        if (!p.empty()) out.push_back(p);
}

PixelRect PixelRect::intersect(const PixelRect& o) const
{
    if (empty() || o.empty()) return {};
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool PixelRect::contains(const PixelRect& o) const
{
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
}

PixelRect PixelRect::united(const PixelRect& o) const
{
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool drawsAlikeShifted(const DrawCommand& x, const DrawCommand& y, int dy)
{
    if (x.kind != y.kind || x.shiftY + dy != y.shiftY || !(x.box == y.box) || !(x.transform == y.transform) ||
        !(x.clip == y.clip) || !(x.color == y.color) || x.opacity != y.opacity)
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

bool operator==(const DrawCommand& x, const DrawCommand& y) { return drawsAlikeShifted(x, y, 0); }

PixelRect DrawList::canvasRect() const
{
    return {fit.canvasLeft(), fit.canvasTop(), fit.canvasRight() - fit.canvasLeft(), fit.canvasBottom() - fit.canvasTop()};
}

PixelRect DrawList::bounds(const DrawCommand& c) const
{
    const Box& b = c.box;
    const Transform& t = c.transform;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    if (t.b == 0.0f && t.c == 0.0f) {
        // Neither turned nor sheared (most commands): two opposite corners hold the extent.
        const Vec2 p = fit.canvasYDownToOutput({t.a * b.left + t.e, t.d * b.top + t.f});
        const Vec2 q = fit.canvasYDownToOutput({t.a * b.right + t.e, t.d * b.bottom + t.f});
        x0 = std::min(std::min(x0, p.x), q.x);
        y0 = std::min(std::min(y0, p.y), q.y);
        x1 = std::max(std::max(x1, p.x), q.x);
        y1 = std::max(std::max(y1, p.y), q.y);
    } else {
        const Vec2 corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
        for (const Vec2& p : corners) {
            const Vec2 o = fit.canvasYDownToOutput(t.apply(p));
            x0 = std::min(x0, o.x);
            y0 = std::min(y0, o.y);
            x1 = std::max(x1, o.x);
            y1 = std::max(y1, o.y);
        }
    }
    constexpr float kMargin = 2.0f;  // pixels
    const float margin =
        kMargin + (c.kind == DrawKind::Text ? textOverhang * static_cast<float>(std::max(0, c.fontPixels)) : 0.0f);
    // Rounded outwards to whole pixels within ±1e8 (a whole number, so clamping before
    // rounding gives what clamping after it would).
    constexpr float limit = 1e8f;
    auto down = [](float v) {
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    };
    auto up = [](float v) {
        const int i = static_cast<int>(v);
        return static_cast<float>(i) < v ? i + 1 : i;
    };
    const int left = down(std::clamp(x0 - margin, -limit, limit)), top = down(std::clamp(y0 - margin, -limit, limit));
    const int right = up(std::clamp(x1 + margin, -limit, limit)), bottom = up(std::clamp(y1 + margin, -limit, limit));
    return PixelRect{left, top + c.shiftY, right - left, bottom - top}.intersect(c.clip);
}

bool DrawList::sameFrame(const DrawList& o) const
{
    return fit.outputWidth == o.fit.outputWidth && fit.outputHeight == o.fit.outputHeight && fit.scale == o.fit.scale &&
           fit.offsetX == o.fit.offsetX && fit.offsetY == o.fit.offsetY && barColor == o.barColor &&
           canvasColor == o.canvasColor && textOverhang == o.textOverhang;
}

bool operator==(const DrawList& x, const DrawList& y) { return x.sameFrame(y) && x.commands == y.commands; }

int coveredInterior(const DrawList& list, const DrawCommand& c, PixelRect out[2])
{
    const Transform& t = c.transform;
    if (c.kind != DrawKind::Shape || (c.shape != Shape::Rect && c.shape != Shape::RoundedRect) ||
        c.outlineWidth > 0.0f || t.a != 1.0f || t.d != 1.0f || t.b != 0.0f || t.c != 0.0f)
        return 0;
    const ScreenFit& f = list.fit;
    const Vec2 tl = f.canvasYDownToOutput(t.apply({c.box.left, c.box.top}));
    const Vec2 br = f.canvasYDownToOutput(t.apply({c.box.right, c.box.bottom}));
    constexpr float kEdge = 2.0f;  // pixels of anti-aliased or rounded edge left alone
    const float radius = c.shape == Shape::RoundedRect
                             ? std::min(c.cornerRadius, 0.5f * std::min(c.box.width(), c.box.height())) * f.scale
                             : 0.0f;
    auto rect = [&](float x0, float y0, float x1, float y1) {
        const int l = static_cast<int>(std::ceil(x0)), tp = static_cast<int>(std::ceil(y0));
        const int r = static_cast<int>(std::floor(x1)), b = static_cast<int>(std::floor(y1));
        return PixelRect{l, tp + c.shiftY, r - l, b - tp}.intersect(c.clip);
    };
    int n = 0;
    const PixelRect wide = rect(tl.x + kEdge, tl.y + radius + kEdge, br.x - kEdge, br.y - radius - kEdge);
    if (!wide.empty()) out[n++] = wide;
    if (radius > 0.0f) {
        const PixelRect tall = rect(tl.x + radius + kEdge, tl.y + kEdge, br.x - radius - kEdge, br.y - kEdge);
        if (!tall.empty()) out[n++] = tall;
    }
    return n;
}

int opaqueInterior(const DrawList& list, const DrawCommand& c, PixelRect out[2])
{
    if (c.color.a != 1.0f || c.opacity != 1.0f) return 0;
    return coveredInterior(list, c, out);
}

namespace {

// Adds a rectangle to a few, merging the ones that meet, and the two that grow least by
// merging while there are too many.
void addArea(std::vector<PixelRect>& areas, PixelRect r, std::size_t maxAreas)
{
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const PixelRect grown{areas[i].x - 1, areas[i].y - 1, areas[i].w + 2, areas[i].h + 2};
            if (!grown.intersect(r).empty()) {
                r = r.united(areas[i]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    areas.push_back(r);
    while (areas.size() > std::max<std::size_t>(1, maxAreas)) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const long long growth = areas[i].united(areas[j]).area() - areas[i].area() - areas[j].area();
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        areas[bi] = areas[bi].united(areas[bj]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

}  // namespace

bool PanelCover::hides(const DrawList& list, const DrawCommand& c, const PixelRect& b)
{
    if (b.empty()) return true;
    for (std::size_t k = 0; k < covers_.size(); ++k) {
        if (!covers_[k].contains(b)) continue;
        // The panel that hid this one likely hides its neighbours too: asked first next time.
        if (k > 0) std::swap(covers_[k], covers_[0]);
        return true;
    }
    PixelRect interior[2];
    const int n = opaqueInterior(list, c, interior);
    for (int k = 0; k < n; ++k) {
        if (interior[k].area() < kLargePanelArea) continue;
        // One inside a panel already met hides nothing that one does not.
        bool inside = false;
        for (std::size_t j = 0; j < covers_.size() && !inside; ++j) inside = covers_[j].contains(interior[k]);
        if (!inside) covers_.push_back(interior[k]);
    }
    return false;
}

void dropHiddenCommands(DrawList& list)
{
    auto& commands = list.commands;
    PanelCover cover;
    std::vector<bool> hidden(commands.size(), false);
    for (std::size_t i = commands.size(); i-- > 0;) hidden[i] = cover.hides(list, commands[i]);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (!hidden[i]) {
            if (kept != i) commands[kept] = std::move(commands[i]);
            ++kept;
        }
    commands.resize(kept);
}

namespace {

// changedAreas() of `last` with the content of its scroll area `moved` (1 + index; 0: none)
// shifted `dy` rows, added to `areas`.
void addChangedAreas(const DrawList& last, const DrawList& next, std::uint8_t moved, int dy, std::size_t maxAreas,
                     std::vector<PixelRect>& areas)
{
    const auto& before = last.commands;
    const auto& after = next.commands;
    auto shiftOf = [&](const DrawCommand& c) { return moved != 0 && c.scrollArea == moved ? dy : 0; };
    auto boundsBefore = [&](const DrawCommand& c) {
        if (shiftOf(c) == 0) return last.bounds(c);
        DrawCommand shifted = c;
        shifted.shiftY += dy;
        return last.bounds(shifted);
    };
    // A common subsequence, found greedily: each command of `next` matches the first equal
    // one of `last` not far after the last match; everything unmatched has changed.
    constexpr std::size_t kLookAhead = 64;
    std::size_t j = 0;
    for (const DrawCommand& c : after) {
        const std::size_t limit = std::min(before.size(), j + kLookAhead);
        std::size_t k = j;
        while (k < limit && !drawsAlikeShifted(before[k], c, shiftOf(before[k]))) ++k;
        if (k < limit) {
            for (; j < k; ++j) addArea(areas, boundsBefore(before[j]), maxAreas);
            j = k + 1;
        } else {
            addArea(areas, next.bounds(c), maxAreas);
        }
    }
    for (; j < before.size(); ++j) addArea(areas, boundsBefore(before[j]), maxAreas);
}

long long totalArea(const std::vector<PixelRect>& areas)
{
    long long n = 0;
    for (const PixelRect& a : areas) n += a.area();
    return n;
}

// Whether a command paints every pixel of `r` alike: a plain rectangle or panel whose
// interior (one rectangle, or the cross of a rounded panel) holds it.
bool oneColourOver(const DrawList& list, const DrawCommand& c, const PixelRect& r)
{
    PixelRect interior[2];
    const int n = coveredInterior(list, c, interior);
    if (n == 0) return false;
    std::vector<PixelRect> rest;
    r.subtract(interior[0], rest);
    for (const PixelRect& piece : rest)
        if (n < 2 || !interior[1].contains(piece)) return false;
    return true;
}

// Whether a command drawn in `area` but not by the moved content keeps the pixels of
// `area` from moving: it is not one colour across the area.
bool staysBehind(const DrawList& last, const DrawCommand& c, std::uint8_t tag, const PixelRect& area)
{
    return c.scrollArea != tag && !last.bounds(c).intersect(area).empty() && !oneColourOver(last, c, area);
}

// The part of a scroll area whose pixels move: the area less the columns at its left and
// right edges where something that does not move shows (a border, the ends of a pattern
// under the list), which are drawn again instead.
PixelRect movingPart(const DrawList& last, std::uint8_t tag, const PixelRect& area)
{
    int left = 0, right = 0;
    for (const DrawCommand& c : last.commands) {
        if (!staysBehind(last, c, tag, area)) continue;
        const PixelRect b = last.bounds(c).intersect(area);
        if (b.w * 8 > area.w) continue;
        if (b.x == area.x) left = std::max(left, b.w);
        if (b.x + b.w == area.x + area.w) right = std::max(right, b.w);
    }
    return {area.x + left, area.y, area.w - left - right, area.h};
}

// The frame drawn by moving the pixels of `last`'s scroll area `index` by `dy` rows, or
// nothing when its pixels cannot be moved: its content has clips of its own.
std::optional<PartialFrame> movedFrame(const DrawList& last, const DrawList& next, std::size_t index, int dy)
{
    constexpr std::size_t kMaxAreas = 6;
    const PixelRect area = last.scrollAreas[index].clip;
    const auto tag = static_cast<std::uint8_t>(index + 1);
    for (const DrawCommand& c : last.commands)
        if (c.scrollArea == tag && !(c.clip == area)) return std::nullopt;
    const PixelRect part = movingPart(last, tag, area);
    if (part.w <= 0) return std::nullopt;
    PartialFrame frame;
    frame.move = PixelMove{part, dy};
    // The columns left out are drawn again apart (merged with the rest they would take in
    // the whole area); the rows that enter, with what else shows where the pixels moved
    // (drawn again where it was and where the move took its pixels), and whatever changed.
    area.subtract(part, frame.areas);
    std::vector<PixelRect> changed;
    addArea(changed, dy > 0 ? PixelRect{part.x, part.y, part.w, dy} : PixelRect{part.x, part.y + part.h + dy, part.w, -dy},
            kMaxAreas);
    for (const DrawCommand& c : last.commands) {
        if (!staysBehind(last, c, tag, part)) continue;
        const PixelRect b = last.bounds(c).intersect(part);
        addArea(changed, b, kMaxAreas);
        addArea(changed, PixelRect{b.x, b.y + dy, b.w, b.h}.intersect(part), kMaxAreas);
    }
    addChangedAreas(last, next, tag, dy, kMaxAreas, changed);
    frame.areas.insert(frame.areas.end(), changed.begin(), changed.end());
    return frame;
}

}  // namespace

std::vector<PixelRect> changedAreas(const DrawList& last, const DrawList& next, std::size_t maxAreas)
{
    std::vector<PixelRect> areas;
    addChangedAreas(last, next, 0, 0, maxAreas, areas);
    return areas;
}

std::optional<std::vector<PixelRect>> partialRedrawAreas(const DrawList& last, const DrawList& next)
{
    if (!last.sameFrame(next)) return std::nullopt;
    auto areas = changedAreas(last, next);
    if (!worthDrawingInPart(next, areas)) return std::nullopt;
    return areas;
}

std::optional<PartialFrame> partialRedraw(const DrawList& last, const DrawList& next, bool canMove)
{
    if (!last.sameFrame(next)) return std::nullopt;
    std::optional<PartialFrame> best;
    if (auto areas = changedAreas(last, next); worthDrawingInPart(next, areas)) best = PartialFrame{std::nullopt, std::move(areas)};
    for (std::size_t i = 0; canMove && i < last.scrollAreas.size(); ++i) {
        const ScrollAreaFrame& was = last.scrollAreas[i];
        for (const ScrollAreaFrame& now : next.scrollAreas) {
            const int dy = now.shiftY - was.shiftY;
            if (!(now.clip == was.clip) || dy == 0 || std::abs(dy) >= was.clip.h) continue;
            auto moved = movedFrame(last, next, i, dy);
            if (moved && worthDrawingInPart(next, moved->areas) &&
                (!best || totalArea(moved->areas) < totalArea(best->areas)))
                best = std::move(moved);
            break;
        }
    }
    return best;
}

bool worthDrawingInPart(const DrawList& list, const std::vector<PixelRect>& areas)
{
    return totalArea(areas) * 2 < list.canvasRect().area();
}

}  // namespace hexaletra
