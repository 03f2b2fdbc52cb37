#include "web/CanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/Engine.h"

namespace hexaletra {

namespace {

EM_JS(void, hx_canvas_draw, (const std::uint32_t* packed, int count, int kSlots, int safeLeft, int safeTop,
                             const float* background, const std::int32_t* areas, int areaCount), {
    globalThis.hexaletraPage.drawList(HEAP32, HEAPF32, HEAPU16, packed >> 2, count, kSlots, safeLeft, safeTop,
                                      HEAPF32.subarray(background >> 2, (background >> 2) + 4),
                                      HEAP32.subarray(areas >> 2, (areas >> 2) + 4 * areaCount));
});
EM_JS(void, hx_canvas_picture, (int id, const unsigned char* rgba, int width, int height), {
    globalThis.hexaletraPage.keepDrawPicture(id, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, hx_canvas_forget_picture, (int id), { globalThis.hexaletraPage.forgetDrawPicture(id); });

std::uint32_t bitsOf(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint32_t bitsOf(int i) { return static_cast<std::uint32_t>(i); }

// Writes the values into the slots from `at` on, one a slot; the slot after them.
template <class... Values>
std::uint32_t* pack(std::uint32_t* at, Values... values)
{
    ((*at++ = bitsOf(values)), ...);
    return at;
}

// The colour the scene paints its whole canvas with first: the space beyond the canvas takes it.
Color backgroundOf(const DrawList& list)
{
    for (const DrawCommand& c : list.commands) {
        const bool fullCanvas = c.kind == DrawKind::Shape && c.shape == Shape::Rect && c.transform == Transform{} &&
                                c.box.left <= 0.5f && c.box.top <= 0.5f && c.box.right >= Engine::kCanvasWidth - 0.5f &&
                                c.box.bottom >= list.fit.canvasHeight - 0.5f;
        if (fullCanvas && c.color.a * c.opacity >= 0.999f) return c.color;
    }
    return list.canvasColor;
}

// Whether the page draws the command as a path: every shape but an upright rectangle
// without an outline (a fillRect).
bool drawnAsPath(const DrawCommand& c)
{
    return c.kind == DrawKind::Shape &&
           (c.shape != Shape::Rect || c.outlineWidth > 0.0f || c.transform.b != 0.0f || c.transform.c != 0.0f);
}

// The opaque interiors of a frame's panels, each with the index of its command: what a
// later panel paints over does not show, whatever was drawn there before.
class OpaqueCovers {
public:
    explicit OpaqueCovers(const DrawList& list) : list_(list) {}
    // Whether the part of the command at `index` (output pixels) is painted over by a later panel.
    bool paintedOver(std::size_t index, const PixelRect& part)
    {
        if (!found_) {
            for (std::size_t i = 0; i < list_.commands.size(); ++i) {
                PixelRect interior[2];
                const int n = opaqueInterior(list_, list_.commands[i], interior);
                for (int k = 0; k < n; ++k) covers_.push_back({i, interior[k]});
            }
            found_ = true;
        }
        for (const Cover& c : covers_)
            if (c.index > index && c.rect.contains(part)) return true;
        return false;
    }

private:
    struct Cover {
        std::size_t index;
        PixelRect rect;
    };
    const DrawList& list_;
    std::vector<Cover> covers_;
    bool found_ = false;  // the covers are looked for when first asked
};

// Chromium's canvas rasterises a path's anti-aliased edge a little differently where a clip
// cuts the path (rectangles, pictures and text come out the same). So that a frame drawn in
// part matches its full redraw pixel for pixel, an area grows over each path it cuts unless
// it lies where the path covers it wholly, or the part of the path inside it is painted over
// by a later opaque panel (a background tile under the card); areas that come to meet merge.
void growOverCutPaths(const DrawList& list, std::vector<PixelRect>& areas)
{
    struct Reach {
        std::size_t index;  // of the command
        PixelRect bounds;
    };
    std::vector<Reach> paths;
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (drawnAsPath(list.commands[i])) paths.push_back({i, list.bounds(list.commands[i])});
    OpaqueCovers covers(list);
    for (bool grown = true; grown;) {
        grown = false;
        for (const Reach& path : paths) {
            for (PixelRect& a : areas) {
                const PixelRect part = path.bounds.intersect(a);
                if (part.empty() || a.contains(path.bounds)) continue;
                PixelRect interior[2];
                const int n = coveredInterior(list, list.commands[path.index], interior);
                bool covered = false;
                for (int k = 0; k < n; ++k) covered = covered || interior[k].contains(a);
                if (covered || covers.paintedOver(path.index, part)) continue;
                a = a.united(path.bounds);
                grown = true;
            }
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = areas.size(); j-- > i + 1;)
                if (!areas[i].intersect(areas[j]).empty()) {
                    areas[i] = areas[i].united(areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    grown = true;
                }
    }
}

}  // namespace

CanvasRenderer::CanvasRenderer() : recorder_(&measure_)
{
    // The page draws text with fillText: accents, a tail or an anti-aliased edge may reach
    // a little past the measured run.
    list_.textOverhang = last_.textOverhang = 0.25f;
}

Vec2 CanvasRenderer::toCanvasUnits(Vec2 outputPixel) const
{
    return last_.fit.outputToCanvas({outputPixel.x - static_cast<float>(safe_.left),
                                     outputPixel.y - static_cast<float>(safe_.top)});
}

Vec2 CanvasRenderer::toOutputPixels(Vec2 canvasUnits) const
{
    const Vec2 p = last_.fit.canvasToOutput(canvasUnits);
    return {p.x + static_cast<float>(safe_.left), p.y + static_cast<float>(safe_.top)};
}

bool CanvasRenderer::update(Engine& engine, int outputWidth, int outputHeight, const SafeArea& safe)
{
    const int w = std::max(0, outputWidth - safe.left - safe.right);
    const int h = std::max(0, outputHeight - safe.top - safe.bottom);
    recorder_.record(engine, w, h, list_);
    // Only scroll areas clip: the canvas' own edge does not, so the scene runs on to the
    // screen's edges, and a command may change pixels anywhere on the canvas element.
    const PixelRect canvas = list_.canvasRect();
    element_ = PixelRect{-safe.left, -safe.top, outputWidth, outputHeight};
    for (DrawCommand& c : list_.commands)
        if (c.clip == canvas) c.clip = element_;
    safe_ = safe;
    if (valid_ && safe == lastSafe_ && list_ == last_) return false;
    std::optional<std::vector<PixelRect>> areas;
    if (valid_ && safe == lastSafe_ && backgroundOf(list_) == backgroundOf(last_))
        areas = partialRedrawAreas(last_, list_);
    if (areas) {
        growOverCutPaths(list_, *areas);
        if (!worthDrawingInPart(list_, *areas)) areas.reset();
    }
    draw(list_, areas ? *areas : std::vector<PixelRect>{});
    std::swap(last_, list_);
    lastSafe_ = safe;
    valid_ = true;
    return true;
}

int CanvasRenderer::pictureId(const std::shared_ptr<const Picture>& picture)
{
    if (!picture || picture->width <= 0 || picture->height <= 0) return 0;
    auto found = pictures_.find(picture.get());
    if (found != pictures_.end() && found->second.picture.lock() == picture) return found->second.id;
    if (found != pictures_.end()) {
        hx_canvas_forget_picture(found->second.id);
        pictures_.erase(found);
    }
    const int id = nextPicture_++;
    hx_canvas_picture(id, picture->rgba.data(), picture->width, picture->height);
    pictures_[picture.get()] = KnownPicture{picture, id};
    return id;
}

void CanvasRenderer::draw(const DrawList& list, const std::vector<PixelRect>& areas)
{
    // Pictures no longer alive are forgotten by the page too.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            hx_canvas_forget_picture(it->second.id);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    packed_.assign(static_cast<std::size_t>(kSlots) * (list.commands.size() + 1), 0u);
    // Slot block 0: the fit.
    pack(packed_.data(), list.fit.scale, list.fit.offsetX, list.fit.offsetY, list.fit.outputWidth, list.fit.outputHeight);
    OpaqueCovers covers(list);
    // A block a command: kind, box, transform, clip, colour, opacity, shape, outline, then
    // what its kind needs, and last the areas it meets (bit i for area i) in a frame drawn in part.
    std::size_t n = 1;
    for (const DrawCommand& c : list.commands) {
        std::uint32_t* s = packed_.data() + n * kSlots;
        const Box& b = c.box;
        const Transform& t = c.transform;
        const bool clipped = !(c.clip == element_);
        const Color& o = c.outlineColor;
        // The shift of scrolled content, in the transform: whole output pixels down.
        const float f = t.f + static_cast<float>(c.shiftY) / list.fit.scale;
        std::uint32_t* more = pack(s, static_cast<int>(c.kind), b.left, b.top, b.right, b.bottom, t.a, t.b, t.c, t.d,
                                   t.e, f, clipped ? 1 : 0, c.clip.x, c.clip.y, c.clip.w, c.clip.h, c.color.r,
                                   c.color.g, c.color.b, c.color.a, c.opacity, static_cast<int>(c.shape), c.cornerRadius,
                                   c.outlineWidth, o.r, o.g, o.b, o.a);
        if (c.kind == DrawKind::Image) {
            pack(more, pictureId(c.picture));
        } else if (c.kind == DrawKind::Text) {
            *more++ = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(c.text.data()));
            pack(more, static_cast<int>(c.text.size()), c.bold ? 1 : 0, c.fontPixels);
        }
        if (!areas.empty()) {
            // Replayed in each area where it shows: not where a later panel paints over it
            // (the background under the card).
            const PixelRect bounds = list.bounds(c);
            int meets = 0;
            for (std::size_t i = 0; i < areas.size(); ++i) {
                const PixelRect part = bounds.intersect(areas[i]);
                if (!part.empty() && !covers.paintedOver(n - 1, part)) meets |= 1 << i;
            }
            s[kSlots - 1] = bitsOf(meets);
        }
        ++n;
    }
    packedAreas_.clear();
    for (const PixelRect& a : areas) packedAreas_.insert(packedAreas_.end(), {a.x, a.y, a.w, a.h});
    packedAreas_.push_back(0);  // never an empty buffer
    const Color background = backgroundOf(list);
    const float rgba[4] = {background.r, background.g, background.b, background.a};
    hx_canvas_draw(packed_.data(), static_cast<int>(list.commands.size()), kSlots, safe_.left, safe_.top, rgba,
                   packedAreas_.data(), static_cast<int>(areas.size()));
}

}  // namespace hexaletra
