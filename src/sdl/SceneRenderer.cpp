#include "sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "render/SceneRecorder.h"
#include "sdl/OutputMover.h"
#include "sdl/ShapeMask.h"
#include "sdl/StateChangePacer.h"
#include "sdl/TextRenderer.h"
#include "sdl/TextureCache.h"

namespace hexaletra {

namespace {

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color tint(Color c, float alpha) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)}; }

std::uint32_t packed(Color c)
{
    return (std::uint32_t{byte(c.r)} << 24) | (std::uint32_t{byte(c.g)} << 16) | (std::uint32_t{byte(c.b)} << 8) |
           std::uint32_t{byte(c.a)};
}

bool linearIdentity(const Transform& m)
{
    return std::fabs(m.a - 1) < 1e-4f && std::fabs(m.d - 1) < 1e-4f && std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
}

// A scale by the same positive factor on both axes, nothing turned: such a box stays
// upright on the output, only larger or smaller.
bool uprightScale(const Transform& m)
{
    return m.a > 0.0f && std::fabs(m.a - m.d) < 1e-4f && std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
}

// The largest mask, in output pixels, made at the exact size of a scaled shape.
constexpr float kLargestExactMask = 256.0f * 256.0f;

SDL_Rect sdlRect(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// A shape's mask as a texture, with the largest rectangles of it that are one opaque colour
// (output pixels from the mask's corner; none for rounded panels, whose interior comes from
// their geometry, and for masks with none worth filling).
struct ShapeTexture {
    TexturePtr texture;
    PixelRect inside[2];
    int insideCount = 0;
    SDL_Color insideColor{0, 0, 0, 0};
};

// Fills in the opaque interior of a hexagon's or an ellipse's mask: two rectangles across
// each other (a cross) well inside the shape, where every pixel is the opaque fill, kept
// two pixels from the anti-aliased edge. Outlined shapes and translucent fills have none.
void findInside(ShapeTexture& t, const ShapeMaskSpec& spec)
{
    if ((spec.shape != Shape::Hexagon && spec.shape != Shape::Circle) || spec.outlineWidth > 0.0f ||
        (spec.fill & 0xFFu) != 0xFFu)
        return;
    const float hx = static_cast<float>(spec.width) * 0.5f, hy = static_cast<float>(spec.height) * 0.5f;
    constexpr float kEdge = 2.0f;
    // Half extents of the two rectangles: for the pointy-top hexagon the band between its
    // side corners (the whole width) and the column under the inner halves of its slanted
    // edges; for the ellipse the rectangles through its points at 30 and 60 degrees.
    const bool hex = spec.shape == Shape::Hexagon;
    const float halves[2][2] = {{hex ? hx : hx * 0.866f, hy * 0.5f}, {hx * 0.5f, hy * (hex ? 0.75f : 0.866f)}};
    PixelRect cross[2];
    int n = 0;
    for (const auto& half : halves) {
        const float ex = half[0] - kEdge, ey = half[1] - kEdge;
        const int x0 = static_cast<int>(std::ceil(hx - ex)), x1 = static_cast<int>(std::floor(hx + ex));
        const int y0 = static_cast<int>(std::ceil(hy - ey)), y1 = static_cast<int>(std::floor(hy + ey));
        if (x1 > x0 && y1 > y0) cross[n++] = {x0, y0, x1 - x0, y1 - y0};
    }
    // A small shape (a backdrop tile, a dot) is blended whole: its interior would not pay for
    // the pieces, and drawSplit would find so at every draw.
    const long long area = n == 0 ? 0
                           : n == 1 ? cross[0].area()
                                    : cross[0].area() + cross[1].area() - cross[0].intersect(cross[1]).area();
    if (area < kLargePanelArea) return;
    for (int k = 0; k < n; ++k) t.inside[t.insideCount++] = cross[k];
    const auto byteOf = [&](int shift) { return static_cast<Uint8>((spec.fill >> shift) & 0xFFu); };
    t.insideColor = {byteOf(24), byteOf(16), byteOf(8), 255};
}

struct PictureTexture {
    std::weak_ptr<const Picture> source;
    TexturePtr texture;
};

}  // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    Log* log = nullptr;
    unsigned long long frame_ = 0;
    int maxTexture = 4096;
    TextRenderer text;
    SceneRecorder recorder{&text};
    FrameCache<ShapeMaskSpec, ShapeTexture, ShapeMaskSpecHash> shapes;
    FrameCache<const Picture*, PictureTexture> pictures;
    bool reportedTextureFailure = false;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    // The frame is recorded first and drawn only when it differs from the last one drawn.
    DrawList list, last;
    bool lastValid = false;
    unsigned long long renders = 0;
    bool backBufferKept = false;
    bool checkPartial = false;
    unsigned long long partialRenders = 0, partialMismatches = 0, pixelMoves = 0;
    bool splitPanels = true;
    // SDL's software renderer blends a texture several times faster when it needs no
    // colour modulation: there shapes and text are made in their colour (one texture per
    // colour) and drawn untinted, only their opacity applied.
    bool bakeColors = false;
    unsigned long long panelsSplit = 0;
    bool movePixels = false;  // scrolled content moved on the output, not drawn again
    OutputMover mover;
    std::vector<PixelRect> panelInside, panelEdge, panelScratch;  // reused by drawPanel()
    std::vector<std::pair<std::size_t, PixelRect>> meeting;       // reused by replayAreas()

    StateChangePacer pacer{renderer};
    void noteDraw(SDL_Texture* tex) { pacer.beforeDraw(tex, blend); }
    void resetDrawState() { pacer.reset(); }
    // The output rectangles drawn since the last takeDrawnAreas().
    std::vector<PixelRect> drawn;

    void setBlend(SDL_BlendMode mode)
    {
        if (mode == blend) return;
        blend = mode;
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }

    Impl(SDL_Renderer* r, Log* l) : renderer(r), log(l), text(r, l)
    {
        SDL_RendererInfo info;
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
            const int limit = std::min(info.max_texture_width, info.max_texture_height);
            if (limit > 0) maxTexture = limit;
            bakeColors = info.name && std::strcmp(info.name, "software") == 0;
        }
    }

    void textureFailed(const char* what)
    {
        if (reportedTextureFailure || !log) return;
        reportedTextureFailure = true;
        log->error(std::string("draw: cannot make a texture for ") + what + ": " + SDL_GetError());
    }

    const ShapeTexture& shapeTexture(const ShapeMaskSpec& spec)
    {
        if (ShapeTexture* hit = shapes.find(spec, frame_)) return *hit;
        const auto rgba = shapePixels(spec);
        ShapeTexture made;
        made.texture = makeTexture(renderer, spec.width, spec.height, rgba.data(), spec.width * 4);
        if (!made.texture) textureFailed("a shape");
        // Rounded panels have their interior from their geometry (opaqueInterior).
        if (made.texture && bakeColors) findInside(made, spec);
        return shapes.insert(spec, std::move(made), rgba.size(), frame_);
    }

    SDL_Texture* pictureTexture(const std::shared_ptr<const Picture>& pic)
    {
        if (PictureTexture* hit = pictures.find(pic.get(), frame_)) {
            if (hit->source.lock() == pic) return hit->texture.get();
            pictures.erase(pic.get());  // a new picture at a freed one's address
        }
        TexturePtr tex = makeTexture(renderer, pic->width, pic->height, pic->rgba.data(), pic->width * 4);
        if (!tex) textureFailed("a picture");
        SDL_Texture* raw = tex.get();
        pictures.insert(pic.get(), PictureTexture{pic, std::move(tex)}, pic->rgba.size(), frame_);
        return raw;
    }

    // Textures drawn at their own pixel size without rotation or scale land on whole
    // pixels: where a texture of texW x texH over the command's box lands then.
    bool snapped(const DrawCommand& c, int texW, int texH, PixelRect* at) const
    {
        const ScreenFit& fit = last.fit;
        const Box& b = c.box;
        if (texW <= 0 || !(bakeColors ? uprightScale(c.transform) : linearIdentity(c.transform))) return false;
        const float k = c.transform.a * fit.scale;
        if (std::fabs(b.width() * k - static_cast<float>(texW)) > 1.0f ||
            std::fabs(b.height() * k - static_cast<float>(texH)) > 1.0f)
            return false;
        const Vec2 tl = fit.canvasYDownToOutput(c.transform.apply({b.left, b.top}));
        *at = {static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)) + c.shiftY, texW, texH};
        return true;
    }

    // In the software renderer a small shape scaled upright (a pulse) gets a mask of its
    // size on the output and is drawn on whole pixels like an unscaled one: stretching a
    // mask made for a nearby size costs several times as much a pixel there. Large shapes
    // keep the masks of the recorded steps, so that a panel growing in does not make a
    // large mask every frame.
    bool exactScale(const DrawCommand& c) const
    {
        if (!bakeColors || !uprightScale(c.transform) || linearIdentity(c.transform)) return false;
        const float k = c.transform.a * last.fit.scale;
        return c.box.width() * k * c.box.height() * k <= kLargestExactMask;
    }

    // Draws the command's box as a quad, with texture coordinates 0..1. Snapped textures
    // are sampled without filtering (the same pixels, cheaper); the others are filtered.
    void quad(const DrawCommand& c, SDL_Texture* tex, SDL_Color color, int texW = 0, int texH = 0)
    {
        const ScreenFit& fit = last.fit;
        const Box& b = c.box;
        if (!tex && bakeColors && uprightScale(c.transform)) {
            // The software renderer fills a rectangle several times faster than it
            // rasterises the two triangles of the same quad: an upright one is filled on
            // whole pixels (its edges rounded to the nearest).
            const Vec2 tl = fit.canvasYDownToOutput(c.transform.apply({b.left, b.top}));
            const Vec2 br = fit.canvasYDownToOutput(c.transform.apply({b.right, b.bottom}));
            const int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y)) + c.shiftY;
            const SDL_Rect r{x0, y0, static_cast<int>(std::lround(br.x)) - x0,
                             static_cast<int>(std::lround(br.y)) + c.shiftY - y0};
            if (r.w <= 0 || r.h <= 0) return;
            setBlend(color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            noteDraw(nullptr);
            SDL_RenderFillRect(renderer, &r);
            return;
        }
        const Vec2 p[4] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
        SDL_Vertex v[4]{};
        PixelRect at;
        const bool snap = snapped(c, texW, texH, &at);
        if (snap) {
            const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
            const float x1 = x0 + static_cast<float>(texW), y1 = y0 + static_cast<float>(texH);
            const SDL_FPoint pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i) v[i].position = pos[i];
        } else {
            for (int i = 0; i < 4; ++i) {
                const Vec2 o = fit.canvasYDownToOutput(c.transform.apply(p[i]));
                v[i].position = {o.x, o.y + static_cast<float>(c.shiftY)};
            }
        }
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            v[i].color = color;
            v[i].tex_coord = uv[i];
        }
        if (!tex) {
            // Opaque fills need no blending, which saves reading what is under them.
            setBlend(color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        } else {
            const SDL_ScaleMode want = snap ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
            SDL_ScaleMode now = SDL_ScaleModeLinear;
            // Queued draws keep the mode they were queued with.
            if (SDL_GetTextureScaleMode(tex, &now) == 0 && now != want) {
                SDL_RenderFlush(renderer);
                SDL_SetTextureScaleMode(tex, want);
                pacer.forgetTexture();  // its sampling changed: a change of state
            }
        }
        noteDraw(tex);
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, tex, v, 4, indices, 6);
    }

    // A large opaque rounded panel whose mask lands on whole pixels: the mask is opaque
    // white over the panel's interior (opaqueInterior), so filling that cross with the
    // colour without blending, and blending the mask only over the rest of its rect (the
    // corners and the rim, piece by piece, each under its own clip) gives the pixels of
    // the whole mask blended, without reading what lies under most of it. `clip` is the
    // clip in force, kept on return. False, having drawn nothing, for any other command.
    bool drawPanel(const DrawCommand& c, SDL_Texture* tex, SDL_Color color, SDL_Color interior, int texW,
                   int texH, const PixelRect& clip)
    {
        PixelRect cross[2], at;
        const int n = opaqueInterior(last, c, cross);
        if (n == 0 || interior.a != 255 || !snapped(c, texW, texH, &at)) return false;
        return drawSplit(c, tex, color, interior, at, cross, n, clip);
    }

    // The same for any shape whose mask has an opaque interior of one colour (a hexagon, a
    // circle), drawn untinted and opaque on whole pixels.
    bool drawWithInside(const DrawCommand& c, const ShapeTexture& t, SDL_Color color, int texW, int texH,
                        const PixelRect& clip)
    {
        PixelRect cross[2], at;
        if (t.insideCount == 0 || color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255 ||
            !snapped(c, texW, texH, &at))
            return false;
        for (int k = 0; k < t.insideCount; ++k)
            cross[k] = {t.inside[k].x + at.x, t.inside[k].y + at.y, t.inside[k].w, t.inside[k].h};
        return drawSplit(c, t.texture.get(), color, t.insideColor, at, cross, t.insideCount, clip);
    }

    // Fills the cross (one or two rectangles of output pixels, opaque in the mask at `at`)
    // with `interior` without blending and blends the mask over the rest of its rect.
    bool drawSplit(const DrawCommand& c, SDL_Texture* tex, SDL_Color color, SDL_Color interior, const PixelRect& at,
                   const PixelRect* cross, int n, const PixelRect& clip)
    {
        // The interior as pieces that do not overlap, inside the mask's rect.
        panelInside.assign(1, cross[0].intersect(at));
        if (n == 2) cross[1].intersect(at).subtract(cross[0], panelInside);
        long long inside = 0;
        for (const PixelRect& r : panelInside) inside += r.area();
        if (inside < kLargePanelArea) return false;
        // The edge: the mask's rect less the cross.
        panelEdge.assign(1, at);
        for (int k = 0; k < n; ++k) {
            panelScratch.clear();
            for (const PixelRect& r : panelEdge) r.subtract(cross[k], panelScratch);
            std::swap(panelEdge, panelScratch);
        }
        setBlend(SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, interior.r, interior.g, interior.b, interior.a);
        for (const PixelRect& r : panelInside) {
            const SDL_Rect fill = sdlRect(r.intersect(clip));
            if (fill.w > 0 && fill.h > 0) {
                noteDraw(nullptr);
                SDL_RenderFillRect(renderer, &fill);
            }
        }
        bool clipped = false;
        for (const PixelRect& r : panelEdge) {
            const PixelRect piece = r.intersect(clip);
            if (piece.empty()) continue;
            const SDL_Rect pieceClip = sdlRect(piece);
            SDL_RenderSetClipRect(renderer, &pieceClip);
            clipped = true;
            quad(c, tex, color, at.w, at.h);
        }
        if (clipped) {
            const SDL_Rect back = sdlRect(clip);
            SDL_RenderSetClipRect(renderer, &back);
        }
        ++panelsSplit;
        return true;
    }

    void drawShape(const DrawCommand& c, const PixelRect& clip)
    {
        const bool outlined = c.outlineWidth > 0.0f;
        if (c.shape == Shape::Rect && !outlined) {
            quad(c, nullptr, tint(c.color, c.opacity));
            return;
        }
        const float k = exactScale(c) ? c.transform.a * last.fit.scale : c.pixelsPerUnit;
        ShapeMaskSpec spec;
        spec.shape = c.shape;
        spec.width = std::clamp(static_cast<int>(std::lround(c.box.width() * k)), 0, maxTexture);
        spec.height = std::clamp(static_cast<int>(std::lround(c.box.height() * k)), 0, maxTexture);
        if (spec.width == 0 || spec.height == 0) return;
        spec.cornerRadius = c.shape == Shape::RoundedRect ? std::round(c.cornerRadius * k * 4.0f) / 4.0f : 0.0f;
        SDL_Color color = tint(c.color, c.opacity);
        const SDL_Color fill = color;
        if (bakeColors && !outlined) {
            spec.fill = packed(c.color);
            color = tint(Color{1, 1, 1, 1}, c.opacity);
        }
        if (outlined) {
            spec.outlineWidth = std::max(0.25f, std::round(c.outlineWidth * k * 4.0f) / 4.0f);
            spec.fill = packed(c.color);
            spec.outline = packed(c.outlineColor);
            color = tint(Color{1, 1, 1, 1}, c.opacity);
        }
        const ShapeTexture& shape = shapeTexture(spec);
        SDL_Texture* tex = shape.texture.get();
        if (!tex) return;
        if (splitPanels && c.shape == Shape::RoundedRect && !outlined &&
            drawPanel(c, tex, color, fill, spec.width, spec.height, clip))
            return;
        if (splitPanels && drawWithInside(c, shape, color, spec.width, spec.height, clip)) return;
        quad(c, tex, color, spec.width, spec.height);
    }

    // Draws one command; `clip` is the clip rectangle in force.
    void drawCommand(const DrawCommand& c, const PixelRect& clip)
    {
        switch (c.kind) {
        case DrawKind::Shape:
            drawShape(c, clip);
            break;
        case DrawKind::Image:
            if (c.picture)
                if (SDL_Texture* tex = pictureTexture(c.picture)) quad(c, tex, tint(c.color, c.opacity));
            break;
        case DrawKind::Text: {
            int w = 0, h = 0;
            const std::uint32_t baked = bakeColors ? packed(c.color) : 0xFFFFFFFFu;
            const Color white{1, 1, 1, 1};
            if (SDL_Texture* tex = text.run(c.text, c.bold, c.fontPixels, frame_, &w, &h, baked))
                quad(c, tex, tint(bakeColors ? white : c.color, c.opacity), w, h);
            break;
        }
        }
    }

    // Clears to the canvas colour, draws the bars, then the commands of the frame drawn last.
    void replay()
    {
        const ScreenFit& fit = last.fit;
        SDL_RenderSetClipRect(renderer, nullptr);
        blend = SDL_BLENDMODE_INVALID;
        setBlend(SDL_BLENDMODE_NONE);
        const Color canvasColor = last.canvasColor, barColor = last.barColor;
        SDL_SetRenderDrawColor(renderer, byte(canvasColor.r), byte(canvasColor.g), byte(canvasColor.b), 255);
        SDL_RenderClear(renderer);
        resetDrawState();
        drawn.assign(1, PixelRect{0, 0, fit.outputWidth, fit.outputHeight});
        if (fit.scale <= 0.0f) return;
        const SDL_Rect canvas = sdlRect(last.canvasRect());
        const SDL_Rect bars[4] = {{0, 0, canvas.x, fit.outputHeight},
                                  {canvas.x + canvas.w, 0, fit.outputWidth - canvas.x - canvas.w, fit.outputHeight},
                                  {0, 0, fit.outputWidth, canvas.y},
                                  {0, canvas.y + canvas.h, fit.outputWidth, fit.outputHeight - canvas.y - canvas.h}};
        SDL_SetRenderDrawColor(renderer, byte(barColor.r), byte(barColor.g), byte(barColor.b), 255);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) {
                noteDraw(nullptr);
                SDL_RenderFillRect(renderer, &bar);
            }
        PixelRect clip{-1, -1, -1, -1};
        for (const DrawCommand& c : last.commands) {
            if (!(clip == c.clip)) {
                clip = c.clip;
                const SDL_Rect r = sdlRect(clip);
                SDL_RenderSetClipRect(renderer, &r);
            }
            drawCommand(c, clip);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        // Textures of the frame just drawn are in use, so none of them goes.
        shapes.trim(frame_);
        pictures.trim(frame_);
        text.trim(frame_);
    }

    // Draws only the areas of the last frame's list that changed, over the kept output.
    void replayAreas(const std::vector<PixelRect>& areas)
    {
        blend = SDL_BLENDMODE_INVALID;
        resetDrawState();
        const Color canvasColor = last.canvasColor;
        PixelRect all = areas.empty() ? PixelRect{} : areas.front();
        for (const PixelRect& area : areas) all = all.united(area);
        // The commands that may meet an area, with their bounds.
        meeting.clear();
        for (std::size_t i = 0; i < last.commands.size(); ++i) {
            const DrawCommand& c = last.commands[i];
            if (c.clip.intersect(all).empty()) continue;
            const PixelRect b = last.bounds(c);
            if (!b.intersect(all).empty()) meeting.push_back({i, b});
        }
        drawn.insert(drawn.end(), areas.begin(), areas.end());
        for (const PixelRect& area : areas) {
            // What lies under the last panel that covers the whole area with its opaque
            // interior is hidden by it, whatever it is: the area is drawn from that panel up.
            std::size_t from = 0;
            bool covered = false;
            for (std::size_t k = meeting.size(); k-- > 0 && !covered;) {
                const DrawCommand& c = last.commands[meeting[k].first];
                if (!(c.clip.intersect(area) == area)) continue;
                PixelRect cross[2];
                const int n = opaqueInterior(last, c, cross);
                for (int j = 0; j < n && !covered; ++j)
                    if (cross[j].intersect(area) == area) {
                        covered = true;
                        from = k;
                    }
            }
            const SDL_Rect a = sdlRect(area);
            SDL_RenderSetClipRect(renderer, &a);
            if (!covered) {
                setBlend(SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, byte(canvasColor.r), byte(canvasColor.g), byte(canvasColor.b), 255);
                noteDraw(nullptr);
                SDL_RenderFillRect(renderer, &a);
            }
            PixelRect clip = area;
            for (std::size_t k = from; k < meeting.size(); ++k) {
                if (meeting[k].second.intersect(area).empty()) continue;
                const DrawCommand& c = last.commands[meeting[k].first];
                const PixelRect want = c.clip.intersect(area);
                if (want.empty()) continue;
                if (!(want == clip)) {
                    clip = want;
                    const SDL_Rect r = sdlRect(clip);
                    SDL_RenderSetClipRect(renderer, &r);
                }
                drawCommand(c, clip);
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    // Reads the output as RGBA bytes.
    std::vector<std::uint8_t> readOutput()
    {
        const int w = last.fit.outputWidth, h = last.fit.outputHeight;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (pixels.empty() || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0)
            pixels.clear();
        return pixels;
    }

    // The debug check of a frame drawn in part: the same frame drawn in full, each panel as
    // its whole mask, must match it.
    void checkAgainstFull(const std::vector<PixelRect>& areas)
    {
        const auto partial = readOutput();
        const bool split = splitPanels;
        splitPanels = false;
        std::vector<PixelRect> areasDrawn = std::move(drawn);  // the frame's own, not the check's
        replay();
        drawn = std::move(areasDrawn);
        splitPanels = split;
        const auto full = readOutput();
        std::size_t differ = 0;
        for (std::size_t i = 0; i + 3 < partial.size() && i + 3 < full.size(); i += 4)
            if (std::memcmp(&partial[i], &full[i], 4) != 0) ++differ;
        if (differ == 0) return;
        ++partialMismatches;
        if (log && partialMismatches <= 10) {
            std::string where;
            for (const PixelRect& a : areas)
                where += " " + std::to_string(a.w) + "x" + std::to_string(a.h) + "+" + std::to_string(a.x) + "+" +
                         std::to_string(a.y);
            log->error("draw: a frame drawn in part differs from its full redraw in " + std::to_string(differ) +
                       " pixels (areas" + where + ")");
        }
    }

    // Moves the pixels of the output as a frame drawn in part says; false when they cannot.
    bool moveOutput(const PixelMove& move)
    {
        if (!mover.move(renderer, move)) return false;  // replayAreas() then resets the draw state
        drawn.push_back(move.area);
        ++pixelMoves;
        return true;
    }

    // Records the frame; draws it to the output when it differs from the last one drawn.
    bool update(Engine& e, Color barColor, Color canvasColor)
    {
        ++frame_;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        list.barColor = barColor;
        list.canvasColor = canvasColor;
        recorder.record(e, w, h, list);
        if (lastValid && list == last) return false;
        if (lastValid && backBufferKept) {
            const auto frame = partialRedraw(last, list, movePixels);
            if (frame && (!frame->move || moveOutput(*frame->move))) {
                std::swap(list, last);
                replayAreas(frame->areas);
                ++renders;
                ++partialRenders;
                if (checkPartial) checkAgainstFull(frame->areas);
                return true;
            }
        }
        std::swap(list, last);
        lastValid = true;
        replay();
        ++renders;
        return true;
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Log* log) : impl_(std::make_unique<Impl>(renderer, log))
{
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    impl_->last.fit = ScreenFit::forOutput(w, h);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::invalidate(bool texturesLost)
{
    impl_->lastValid = false;
    if (!texturesLost) return;
    impl_->last.commands.clear();
    impl_->shapes.clear();
    impl_->pictures.clear();
    impl_->text.clear();
    impl_->mover.reset();
}

std::size_t SceneRenderer::renders() const { return impl_->renders; }

void SceneRenderer::setBackBufferKept(bool kept) { impl_->backBufferKept = kept; }
void SceneRenderer::setCheckPartialFrames(bool check) { impl_->checkPartial = check; }
void SceneRenderer::setSplitPanels(bool split)
{
    if (split == impl_->splitPanels) return;
    impl_->splitPanels = split;
    impl_->lastValid = false;
}
std::size_t SceneRenderer::panelsSplit() const { return impl_->panelsSplit; }
void SceneRenderer::setFinishEvery(int stateChanges) { impl_->pacer.setEvery(stateChanges); }
std::size_t SceneRenderer::partialRenders() const { return impl_->partialRenders; }
std::size_t SceneRenderer::partialMismatches() const { return impl_->partialMismatches; }
void SceneRenderer::setMovePixels(bool move) { impl_->movePixels = move; }
std::size_t SceneRenderer::pixelMoves() const { return impl_->pixelMoves; }

const DrawList& SceneRenderer::lastFrame() const { return impl_->last; }

void SceneRenderer::draw(Engine& engine)
{
    if (!update(engine)) redrawLast();
}

bool SceneRenderer::update(Engine& engine) { return impl_->update(engine, barColor, canvasColor); }

void SceneRenderer::redrawLast()
{
    if (impl_->lastValid) impl_->replay();
}
std::vector<PixelRect> SceneRenderer::takeDrawnAreas() { return std::exchange(impl_->drawn, {}); }
ScreenFit SceneRenderer::fit() const { return impl_->last.fit; }
std::size_t SceneRenderer::cachedShapes() const { return impl_->shapes.size(); }
std::size_t SceneRenderer::cachedPictures() const { return impl_->pictures.size(); }
std::size_t SceneRenderer::cachedTexts() const { return impl_->recorder.cachedLayouts(); }

}  // namespace hexaletra
