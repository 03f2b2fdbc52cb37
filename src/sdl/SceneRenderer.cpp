#include "sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "sdl/ShapeMask.h"
#include "sdl/TextRenderer.h"
#include "sdl/TextureCache.h"

namespace hexaletra {

namespace {

constexpr float kPi = 3.14159265358979f;

// A 2D affine map of canvas units: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    friend Affine operator*(const Affine& m, const Affine& n)
    {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    bool linearIdentity() const
    {
        return std::fabs(a - 1) < 1e-4f && std::fabs(d - 1) < 1e-4f && std::fabs(b) < 1e-4f && std::fabs(c) < 1e-4f;
    }
    float areaScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// Scale and rotation about the pivot point p.
Affine localTransform(const RectTransform& t, Vec2 p)
{
    const float sx = t.localScale.x, sy = t.localScale.y;
    if (sx == 1.0f && sy == 1.0f && t.rotationZ == 0.0f) return {};
    const float r = t.rotationZ * kPi / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine m{cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
    const Vec2 moved = m.apply(p);
    m.tx = p.x - moved.x;
    m.ty = p.y - moved.y;
    return m;
}

// Mask sizes follow the on-screen size in steps of an eighth of an octave, so that a
// pulsing tile reuses a handful of masks instead of making one per frame.
float quantizedScale(float k)
{
    if (k <= 0.0f) return 0.0f;
    if (std::fabs(k - 1.0f) < 0.02f) return 1.0f;
    return std::exp2(std::round(std::log2(k) * 8.0f) / 8.0f);
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color tint(Color c, float alpha) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)}; }

struct ShapeKeyHash {
    std::size_t operator()(const ShapeMaskSpec& s) const
    {
        std::size_t h = static_cast<std::size_t>(s.shape);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<std::size_t>(s.width));
        mix(static_cast<std::size_t>(s.height));
        mix(std::hash<float>{}(s.cornerRadius));
        mix(std::hash<float>{}(s.outlineWidth));
        mix((static_cast<std::size_t>(s.fill) << 32) ^ s.outline);
        return h;
    }
};

struct PictureTexture {
    std::weak_ptr<const Picture> source;
    TexturePtr texture;
};

// One recorded quad: what a frame draws is the list of these.
struct DrawCommand {
    SDL_Texture* texture = nullptr;
    SDL_Vertex vertices[4]{};
    SDL_Rect clip{};
    bool smooth = false;  // filtered: drawn off the pixel grid or at another size
    friend bool operator==(const DrawCommand& a, const DrawCommand& b)
    {
        return a.texture == b.texture && a.smooth == b.smooth && a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
               a.clip.h == b.clip.h && std::memcmp(a.vertices, b.vertices, sizeof a.vertices) == 0;
    }
};

// A small deterministic generator for particle bursts.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
};

}  // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    Log* log = nullptr;
    Engine* engine = nullptr;
    ScreenFit fit;
    unsigned long long frame_ = 0;
    int maxTexture = 4096;
    TextRenderer text;
    FrameCache<ShapeMaskSpec, TexturePtr, ShapeKeyHash> shapes;
    FrameCache<const Picture*, PictureTexture> pictures;
    std::vector<SDL_Rect> clips;
    bool reportedTextureFailure = false;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    // The frame is recorded first and drawn only when it differs from the last one drawn.
    std::vector<DrawCommand> commands, lastCommands;
    bool lastValid = false;
    Color lastBars{}, lastCanvas{};
    unsigned long long renders = 0;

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
        }
    }

    void textureFailed(const char* what)
    {
        if (reportedTextureFailure || !log) return;
        reportedTextureFailure = true;
        log->error(std::string("draw: cannot make a texture for ") + what + ": " + SDL_GetError());
    }

    // Draws a quad covering canvas rect r, mapped by m, with texture coordinates 0..1.
    // Textures drawn at their own pixel size without rotation or scale land on whole pixels.
    void quad(SDL_Texture* tex, const Rect& r, const Affine& m, SDL_Color color, int texW = 0, int texH = 0)
    {
        Vec2 p[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
        SDL_Vertex v[4]{};
        const bool snap = texW > 0 && m.linearIdentity() && std::fabs(r.w * fit.scale - static_cast<float>(texW)) <= 1.0f &&
                          std::fabs(r.h * fit.scale - static_cast<float>(texH)) <= 1.0f;
        if (snap) {
            const Vec2 tl = fit.canvasToOutput(m.apply(p[0]));
            const float x0 = std::round(tl.x), y0 = std::round(tl.y);
            const float x1 = x0 + static_cast<float>(texW), y1 = y0 + static_cast<float>(texH);
            const SDL_FPoint pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i) v[i].position = pos[i];
        } else {
            for (int i = 0; i < 4; ++i) {
                const Vec2 o = fit.canvasToOutput(m.apply(p[i]));
                v[i].position = {o.x, o.y};
            }
        }
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            v[i].color = color;
            v[i].tex_coord = uv[i];
        }
        DrawCommand& c = commands.emplace_back();
        c.texture = tex;
        std::memcpy(c.vertices, v, sizeof v);
        c.clip = clips.back();
        c.smooth = tex && !snap;
    }

    SDL_Texture* shapeTexture(const ShapeMaskSpec& spec)
    {
        if (TexturePtr* hit = shapes.find(spec, frame_)) return hit->get();
        const auto rgba = shapePixels(spec);
        TexturePtr tex = makeTexture(renderer, spec.width, spec.height, rgba.data(), spec.width * 4);
        if (!tex) textureFailed("a shape");
        SDL_Texture* raw = tex.get();
        shapes.insert(spec, std::move(tex), rgba.size(), frame_);
        return raw;
    }

    SDL_Texture* pictureTexture(const std::shared_ptr<const Picture>& pic)
    {
        if (PictureTexture* hit = pictures.find(pic.get(), frame_)) {
            if (hit->source.lock() == pic) return hit->texture.get();
            pictures.erase(pic.get());  // a new picture at a freed one's address
        }
        if (pic->width <= 0 || pic->height <= 0 ||
            pic->rgba.size() < static_cast<std::size_t>(pic->width) * static_cast<std::size_t>(pic->height) * 4)
            return nullptr;
        TexturePtr tex = makeTexture(renderer, pic->width, pic->height, pic->rgba.data(), pic->width * 4);
        if (!tex) textureFailed("a picture");
        SDL_Texture* raw = tex.get();
        pictures.insert(pic.get(), PictureTexture{pic, std::move(tex)}, pic->rgba.size(), frame_);
        return raw;
    }

    static std::uint32_t packed(Color c)
    {
        return (std::uint32_t{byte(c.r)} << 24) | (std::uint32_t{byte(c.g)} << 16) | (std::uint32_t{byte(c.b)} << 8) |
               std::uint32_t{byte(c.a)};
    }

    // A shape over canvas rect r. Without an outline the mask is white and tinted with
    // `fill`; with one, both colours are in the mask and only `alpha` is applied.
    void shape(Shape kind, const Rect& r, float radius, const Affine& m, Color fill, float alpha,
               float outlineWidth = 0.0f, Color outline = {0, 0, 0, 0})
    {
        const bool outlined = outlineWidth > 0.0f && outline.a > 0.0f;
        if (r.w <= 0.0f || r.h <= 0.0f || alpha <= 0.0f || (fill.a <= 0.0f && !outlined)) return;
        if (kind == Shape::Rect && !outlined) {
            quad(nullptr, r, m, tint(fill, alpha));
            return;
        }
        const float k = quantizedScale(m.areaScale()) * fit.scale;
        ShapeMaskSpec spec;
        spec.shape = kind;
        spec.width = std::clamp(static_cast<int>(std::lround(r.w * k)), 0, maxTexture);
        spec.height = std::clamp(static_cast<int>(std::lround(r.h * k)), 0, maxTexture);
        if (spec.width == 0 || spec.height == 0) return;
        spec.cornerRadius = kind == Shape::RoundedRect ? std::round(radius * k * 4.0f) / 4.0f : 0.0f;
        SDL_Color color = tint(fill, alpha);
        if (outlined) {
            spec.outlineWidth = std::max(0.25f, std::round(outlineWidth * k * 4.0f) / 4.0f);
            spec.fill = packed(fill);
            spec.outline = packed(outline);
            color = tint(Color{1, 1, 1, 1}, alpha);
        }
        if (SDL_Texture* tex = shapeTexture(spec)) quad(tex, r, m, color, spec.width, spec.height);
    }

    void drawImage(const Image& img, const Rect& r, const Affine& m, float alpha)
    {
        if (img.shape == Shape::Picture) {
            if (img.picture)
                if (SDL_Texture* tex = pictureTexture(img.picture)) quad(tex, r, m, tint(img.color, alpha));
            if (img.outlineWidth > 0.0f)
                shape(Shape::Rect, r, 0.0f, m, Color{0, 0, 0, 0}, alpha, img.outlineWidth, img.outlineColor);
            return;
        }
        shape(img.shape, r, img.cornerRadius, m, img.color, alpha, img.outlineWidth, img.outlineColor);
    }

    void drawProgress(const ProgressBar& bar, const Rect& r, const Affine& m, float alpha)
    {
        const float radius = std::min(r.w, r.h) * 0.5f;
        shape(Shape::RoundedRect, r, radius, m, bar.backColor, alpha);
        const float fill = r.w * std::clamp(bar.value, 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        const Rect f{r.x, r.y, fill, r.h};
        shape(Shape::RoundedRect, f, std::min(fill, r.h) * 0.5f, m, bar.fillColor, alpha);
    }

    void drawParticles(const ParticleEffect& fx, const Rect& r, const Affine& m, float alpha)
    {
        if (fx.playedAt < 0.0 || fx.duration <= 0.0f || fx.count <= 0 || fx.colors.empty()) return;
        const float t = static_cast<float>(engine->time() - fx.playedAt);
        if (t < 0.0f || t >= fx.duration) return;
        const float life = t / fx.duration;
        const float fade = (1.0f - life) * (1.0f - life);
        const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        constexpr float kGravity = -1400.0f;  // canvas units per second squared
        SplitMix rng{static_cast<std::uint64_t>(fx.playCount) * 0x51ed27u + 17u};
        const int count = std::min(fx.count, 500);
        for (int i = 0; i < count; ++i) {
            const float angle = rng.unit() * 2.0f * kPi;
            const float speed = 250.0f + rng.unit() * 550.0f;
            const float size = 12.0f + 4.0f * static_cast<float>(rng.next() % 5);
            const Color c = fx.colors[rng.next() % fx.colors.size()];
            const float spread = 0.6f + 0.4f * rng.unit();  // particles slow down as they spread
            const float travel = t * spread;
            const Vec2 p{centre.x + std::cos(angle) * speed * travel,
                         centre.y + std::sin(angle) * speed * travel + 0.5f * kGravity * t * t};
            shape(Shape::Circle, {p.x - size * 0.5f, p.y - size * 0.5f, size, size}, 0.0f, m, c, alpha * fade);
        }
    }

    void drawLabel(const TextLabel& label, const Rect& r, const Affine& m, float alpha)
    {
        if (label.color.a <= 0.0f) return;  // every run's alpha follows the label's
        const float s = fit.scale;
        const TextLayout* lay = text.layout(label, s, r.w * s, r.h * s, frame_);
        if (!lay) return;
        for (const TextPiece& p : lay->pieces) {
            const Color c = p.color ? Color{p.color->r, p.color->g, p.color->b, p.color->a * label.color.a} : label.color;
            const float w = static_cast<float>(p.width) / s, h = static_cast<float>(p.height) / s;
            const Rect pr{r.x + p.x / s, r.y + r.h - p.y / s - h, w, h};
            quad(p.texture, pr, m, tint(c, alpha), p.width, p.height);
        }
    }

    // Pushes the clip of a scroll area; false when nothing of it is on screen.
    bool pushClip(const Rect& r, const Affine& m)
    {
        const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec2& c : corners) {
            const Vec2 o = fit.canvasToOutput(m.apply(c));
            x0 = std::min(x0, o.x);
            y0 = std::min(y0, o.y);
            x1 = std::max(x1, o.x);
            y1 = std::max(y1, o.y);
        }
        SDL_Rect want{static_cast<int>(std::round(x0)), static_cast<int>(std::round(y0)), 0, 0};
        want.w = static_cast<int>(std::round(x1)) - want.x;
        want.h = static_cast<int>(std::round(y1)) - want.y;
        SDL_Rect clip{};
        if (!SDL_IntersectRect(&want, &clips.back(), &clip)) return false;
        clips.push_back(clip);
        return true;
    }

    void popClip() { clips.pop_back(); }

    void drawObject(const SceneObject& obj, const Affine& parent, float parentAlpha)
    {
        if (!obj.activeSelf()) return;
        const float alpha = parentAlpha * (obj.group() ? std::clamp(obj.group()->alpha, 0.0f, 1.0f) : 1.0f);
        if (alpha <= 0.0f) return;
        const Rect r = engine->rectOf(obj);
        const Affine m = parent * localTransform(obj.rect, {r.x + r.w * obj.rect.pivot.x, r.y + r.h * obj.rect.pivot.y});
        const bool clipped = obj.scroll() != nullptr;
        if (clipped && !pushClip(r, m)) return;
        if (const Image* img = obj.image()) drawImage(*img, r, m, alpha);
        if (const ProgressBar* bar = obj.progress()) drawProgress(*bar, r, m, alpha);
        if (const ParticleEffect* fx = obj.particles()) drawParticles(*fx, r, m, alpha);
        if (const TextLabel* label = obj.label()) drawLabel(*label, r, m, alpha);
        for (const auto& child : obj.children()) drawObject(*child, m, alpha);
        if (clipped) popClip();
    }

    // Clears to the canvas colour, draws the bars, then the quads of the frame drawn last.
    void replay()
    {
        const Color barColor = lastBars, canvasColor = lastCanvas;
        SDL_RenderSetClipRect(renderer, nullptr);
        blend = SDL_BLENDMODE_INVALID;
        setBlend(SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, byte(canvasColor.r), byte(canvasColor.g), byte(canvasColor.b), 255);
        SDL_RenderClear(renderer);
        if (fit.scale <= 0.0f) return;
        const SDL_Rect canvas{fit.canvasLeft(), fit.canvasTop(), fit.canvasRight() - fit.canvasLeft(),
                              fit.canvasBottom() - fit.canvasTop()};
        const SDL_Rect bars[4] = {{0, 0, canvas.x, fit.outputHeight},
                                  {canvas.x + canvas.w, 0, fit.outputWidth - canvas.x - canvas.w, fit.outputHeight},
                                  {0, 0, fit.outputWidth, canvas.y},
                                  {0, canvas.y + canvas.h, fit.outputWidth, fit.outputHeight - canvas.y - canvas.h}};
        SDL_SetRenderDrawColor(renderer, byte(barColor.r), byte(barColor.g), byte(barColor.b), 255);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_Rect clip{-1, -1, -1, -1};
        for (const DrawCommand& c : lastCommands) {
            if (std::memcmp(&clip, &c.clip, sizeof clip) != 0) {
                clip = c.clip;
                SDL_RenderSetClipRect(renderer, &clip);
            }
            // Opaque fills need no blending, which saves reading what is under them.
            if (!c.texture) setBlend(c.vertices[0].color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            // Textures on the pixel grid at their own size are sampled without filtering (the
            // same pixels, cheaper); the others are filtered. Queued draws keep the mode they
            // were queued with.
            if (c.texture) {
                const SDL_ScaleMode want = c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
                SDL_ScaleMode now = SDL_ScaleModeLinear;
                if (SDL_GetTextureScaleMode(c.texture, &now) == 0 && now != want) {
                    SDL_RenderFlush(renderer);
                    SDL_SetTextureScaleMode(c.texture, want);
                }
            }
            SDL_RenderGeometry(renderer, c.texture, c.vertices, 4, indices, 6);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    // Records the frame; draws it to the output when it differs from the last one drawn.
    bool update(Engine& e, Color barColor, Color canvasColor)
    {
        engine = &e;
        ++frame_;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        fit = ScreenFit::forOutput(w, h);
        const SDL_Rect canvas{fit.canvasLeft(), fit.canvasTop(), fit.canvasRight() - fit.canvasLeft(),
                              fit.canvasBottom() - fit.canvasTop()};
        clips.assign(1, canvas);
        commands.clear();
        if (fit.scale > 0.0f) drawObject(e.root(), Affine{}, 1.0f);
        const bool changed =
            !(lastValid && commands == lastCommands && barColor == lastBars && canvasColor == lastCanvas);
        if (changed) {
            std::swap(commands, lastCommands);
            lastBars = barColor;
            lastCanvas = canvasColor;
            lastValid = true;
            replay();
            ++renders;
        }
        // Textures in the frame just recorded are in use in this frame, so none of them goes.
        shapes.trim(frame_);
        pictures.trim(frame_);
        text.trim(frame_);
        return changed;
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Log* log) : impl_(std::make_unique<Impl>(renderer, log))
{
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    impl_->fit = ScreenFit::forOutput(w, h);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::invalidate(bool texturesLost)
{
    impl_->lastValid = false;
    if (!texturesLost) return;
    impl_->lastCommands.clear();
    impl_->shapes.clear();
    impl_->pictures.clear();
    impl_->text.clear();
}

std::size_t SceneRenderer::renders() const { return impl_->renders; }

void SceneRenderer::draw(Engine& engine)
{
    if (!update(engine)) redrawLast();
}

bool SceneRenderer::update(Engine& engine) { return impl_->update(engine, barColor, canvasColor); }

void SceneRenderer::redrawLast()
{
    if (impl_->lastValid) impl_->replay();
}
ScreenFit SceneRenderer::fit() const { return impl_->fit; }
std::size_t SceneRenderer::cachedShapes() const { return impl_->shapes.size(); }
std::size_t SceneRenderer::cachedPictures() const { return impl_->pictures.size(); }
std::size_t SceneRenderer::cachedTexts() const { return impl_->text.cachedLayouts(); }

}  // namespace hexaletra
