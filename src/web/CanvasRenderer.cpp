#include "web/CanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"

namespace hexaletra {

namespace {

EM_JS(void, hx_canvas_draw, (const std::uint32_t* packed, int count, int kSlots, int safeLeft, int safeTop,
                             const float* background), {
    globalThis.hexaletraPage.drawList(HEAP32, HEAPF32, HEAPU16, packed >> 2, count, kSlots, safeLeft, safeTop,
                                      HEAPF32.subarray(background >> 2, (background >> 2) + 4));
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

// The colour the scene paints its whole canvas with first: the space beyond the canvas takes it.
Color backgroundOf(const DrawList& list)
{
    for (const DrawCommand& c : list.commands) {
        const bool fullCanvas = c.kind == DrawKind::Shape && c.shape == Shape::Rect && c.transform == Transform{} &&
                                c.box.left <= 0.5f && c.box.top <= 0.5f && c.box.right >= Engine::kCanvasWidth - 0.5f &&
                                c.box.bottom >= Engine::kCanvasHeight - 0.5f;
        if (fullCanvas && c.color.a * c.opacity >= 0.999f) return c.color;
    }
    return list.canvasColor;
}

}  // namespace

CanvasRenderer::CanvasRenderer() : recorder_(&measure_) {}

Vec2 CanvasRenderer::toCanvasUnits(Vec2 outputPixel) const
{
    return last_.fit.outputToCanvas({outputPixel.x - static_cast<float>(safe_.left),
                                     outputPixel.y - static_cast<float>(safe_.top)});
}

bool CanvasRenderer::update(Engine& engine, int outputWidth, int outputHeight, const SafeArea& safe)
{
    const int w = std::max(0, outputWidth - safe.left - safe.right);
    const int h = std::max(0, outputHeight - safe.top - safe.bottom);
    recorder_.record(engine, w, h, list_);
    safe_ = safe;
    if (valid_ && safe == lastSafe_ && list_ == last_) return false;
    draw(list_);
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

void CanvasRenderer::draw(const DrawList& list)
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
    const PixelRect canvas = list.canvasRect();
    packed_.assign(static_cast<std::size_t>(kSlots) * (list.commands.size() + 1), 0u);
    // Slot block 0: the fit.
    std::uint32_t* head = packed_.data();
    head[0] = bitsOf(list.fit.scale);
    head[1] = bitsOf(list.fit.offsetX);
    head[2] = bitsOf(list.fit.offsetY);
    head[3] = bitsOf(list.fit.outputWidth);
    head[4] = bitsOf(list.fit.outputHeight);
    std::size_t n = 1;
    for (const DrawCommand& c : list.commands) {
        std::uint32_t* s = packed_.data() + n * kSlots;
        s[0] = bitsOf(static_cast<int>(c.kind));
        s[1] = bitsOf(c.box.left);
        s[2] = bitsOf(c.box.top);
        s[3] = bitsOf(c.box.right);
        s[4] = bitsOf(c.box.bottom);
        s[5] = bitsOf(c.transform.a);
        s[6] = bitsOf(c.transform.b);
        s[7] = bitsOf(c.transform.c);
        s[8] = bitsOf(c.transform.d);
        s[9] = bitsOf(c.transform.e);
        s[10] = bitsOf(c.transform.f);
        // Only scroll areas clip: the canvas' own edge does not, so the scene runs on to the screen's edges.
        const bool clipped = !(c.clip == canvas);
        s[11] = bitsOf(clipped ? 1 : 0);
        s[12] = bitsOf(c.clip.x);
        s[13] = bitsOf(c.clip.y);
        s[14] = bitsOf(c.clip.w);
        s[15] = bitsOf(c.clip.h);
        s[16] = bitsOf(c.color.r);
        s[17] = bitsOf(c.color.g);
        s[18] = bitsOf(c.color.b);
        s[19] = bitsOf(c.color.a);
        s[20] = bitsOf(c.opacity);
        s[21] = bitsOf(static_cast<int>(c.shape));
        s[22] = bitsOf(c.cornerRadius);
        s[23] = bitsOf(c.outlineWidth);
        s[24] = bitsOf(c.outlineColor.r);
        s[25] = bitsOf(c.outlineColor.g);
        s[26] = bitsOf(c.outlineColor.b);
        s[27] = bitsOf(c.outlineColor.a);
        if (c.kind == DrawKind::Image) {
            s[28] = bitsOf(pictureId(c.picture));
        } else if (c.kind == DrawKind::Text) {
            s[28] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(c.text.data()));
            s[29] = bitsOf(static_cast<int>(c.text.size()));
            s[30] = bitsOf(c.bold ? 1 : 0);
            s[31] = bitsOf(c.fontPixels);
        }
        ++n;
    }
    const Color background = backgroundOf(list);
    const float rgba[4] = {background.r, background.g, background.b, background.a};
    hx_canvas_draw(packed_.data(), static_cast<int>(list.commands.size()), kSlots, safe_.left, safe_.top, rgba);
}

}  // namespace hexaletra
