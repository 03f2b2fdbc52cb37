#include "render/SceneRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "engine/Engine.h"

namespace hexaletra {

namespace {

constexpr float kPi = 3.14159265358979f;

// A 2D affine map of canvas units, y up: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    friend Affine operator*(const Affine& m, const Affine& n)
    {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    float areaScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    bool linearIdentity() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f; }
    // The same map in canvas units with y down (the draw list's), on a canvas that high.
    Transform yDown(float height) const { return {a, -b, -c, d, tx + c * height, height - d * height - ty}; }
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

// A canvas rect (y up) by its edges with y down, on a canvas that high.
Box boxOf(const Rect& r, float height) { return {r.x, height - (r.y + r.h), r.x + r.w, height - r.y}; }

// Mask sizes follow the on-screen size in steps of an eighth of an octave, so that a
// pulsing tile reuses a handful of masks instead of making one per frame.
float quantizedScale(float k)
{
    if (k <= 0.0f) return 0.0f;
    if (std::fabs(k - 1.0f) < 0.02f) return 1.0f;
    return std::exp2(std::round(std::log2(k) * 8.0f) / 8.0f);
}

// A small deterministic generator for particle bursts.
struct SplitMix {
    static constexpr std::uint64_t kStep = 0x9e3779b97f4a7c15ull;
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += kStep);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
};

// What an object of a kept subtree had that its commands are made from.
struct ObjectState {
    const SceneObject* object = nullptr;
    RectTransform rect;
    bool active = false, world = false;
    bool more = false;  // text, particles or a scroll area: a subtree with it is not kept
    std::size_t children = 0;
    bool hasGroup = false;
    float groupAlpha = 0.0f;
    bool hasImage = false;
    Color color, outlineColor;
    Shape shape = Shape::Rect;
    float cornerRadius = 0.0f, outlineWidth = 0.0f;
    const Picture* picture = nullptr;
    int pictureWidth = 0, pictureHeight = 0;
    std::size_t pictureBytes = 0;
    bool hasProgress = false;
    float value = 0.0f;
    Color backColor, fillColor;
    bool hasGrid = false;
    Vec2 cellSize, spacing;
    float paddingLeft = 0.0f, paddingTop = 0.0f;
    int columns = 0;
};

ObjectState stateOf(const SceneObject& o)
{
    ObjectState s;
    s.object = &o;
    s.rect = o.rect;
    s.active = o.activeSelf();
    s.world = o.world;
    s.more = o.label() || o.particles() || o.scroll();
    s.children = o.childCount();
    if (const GroupOpacity* g = o.group()) {
        s.hasGroup = true;
        s.groupAlpha = g->alpha;
    }
    if (const Image* img = o.image()) {
        s.hasImage = true;
        s.color = img->color;
        s.outlineColor = img->outlineColor;
        s.shape = img->shape;
        s.cornerRadius = img->cornerRadius;
        s.outlineWidth = img->outlineWidth;
        if (const Picture* pic = img->picture.get()) {
            s.picture = pic;
            s.pictureWidth = pic->width;
            s.pictureHeight = pic->height;
            s.pictureBytes = pic->rgba.size();
        }
    }
    if (const ProgressBar* bar = o.progress()) {
        s.hasProgress = true;
        s.value = bar->value;
        s.backColor = bar->backColor;
        s.fillColor = bar->fillColor;
    }
    if (const GridLayout* g = o.grid()) {
        s.hasGrid = true;
        s.cellSize = g->cellSize;
        s.spacing = g->spacing;
        s.paddingLeft = g->paddingLeft;
        s.paddingTop = g->paddingTop;
        s.columns = g->columns;
    }
    return s;
}

// The states of a subtree, parents before children (a hidden object's subtree left out);
// false when something in it is drawn from more than these (text, particles, a scroll area).
bool snapshot(const SceneObject& o, std::vector<ObjectState>& states)
{
    const ObjectState& s = states.emplace_back(stateOf(o));
    if (!s.active) return true;
    if (s.more) return false;
    for (const auto& child : o.children())
        if (!snapshot(*child, states)) return false;
    return true;
}

// Whether the object still has that state: for a hidden one, that it is the same object and
// still hidden (nothing else of it is drawn from; its siblings' grid places count only
// whether it is shown); the rect compared bit for bit.
bool stillIs(const ObjectState& s, const SceneObject& o)
{
    if (s.object != &o || s.active != o.activeSelf()) return false;
    if (!s.active) return true;
    static_assert(sizeof(RectTransform) == 15 * sizeof(float), "a rect of floats only, compared as bytes");
    if (std::memcmp(&s.rect, &o.rect, sizeof(RectTransform)) != 0 || s.world != o.world ||
        s.children != o.childCount() || s.more != (o.label() || o.particles() || o.scroll()))
        return false;
    const GroupOpacity* g = o.group();
    if (s.hasGroup != (g != nullptr) || (g && !(s.groupAlpha == g->alpha))) return false;
    if (const Image* img = o.image()) {
        const Picture* pic = img->picture.get();
        if (!s.hasImage || !(s.color == img->color) || !(s.outlineColor == img->outlineColor) || s.shape != img->shape ||
            !(s.cornerRadius == img->cornerRadius) || !(s.outlineWidth == img->outlineWidth) || s.picture != pic ||
            (pic && (s.pictureWidth != pic->width || s.pictureHeight != pic->height || s.pictureBytes != pic->rgba.size())))
            return false;
    } else if (s.hasImage) {
        return false;
    }
    if (const ProgressBar* bar = o.progress()) {
        if (!s.hasProgress || !(s.value == bar->value) || !(s.backColor == bar->backColor) || !(s.fillColor == bar->fillColor))
            return false;
    } else if (s.hasProgress) {
        return false;
    }
    if (const GridLayout* gl = o.grid()) {
        if (!s.hasGrid || !(s.cellSize == gl->cellSize) || !(s.spacing == gl->spacing) ||
            !(s.paddingLeft == gl->paddingLeft) || !(s.paddingTop == gl->paddingTop) || s.columns != gl->columns)
            return false;
    } else if (s.hasGrid) {
        return false;
    }
    return true;
}

bool matches(const SceneObject& o, const std::vector<ObjectState>& states, std::size_t& i)
{
    if (i >= states.size() || !stillIs(states[i], o)) return false;
    ++i;
    if (!o.activeSelf()) return true;
    for (const auto& child : o.children())
        if (!matches(*child, states, i)) return false;
    return true;
}

}  // namespace

// A kept subtree: what it was recorded from and the commands it made, in the walk's order
// (hidden ones included) with their bounds.
struct SceneRecorder::Subtree {
    const SceneObject* root = nullptr;
    std::array<float, 22> inputs{};
    std::array<int, 8> inputCounts{};
    std::vector<ObjectState> states;
    std::vector<std::pair<DrawCommand, PixelRect>> commands;
    bool kept = false;               // false: something in it is not kept; asked again from `retryAt`
    unsigned long long retryAt = 0;
    unsigned long long lastUsed = 0;
};

namespace {

// Subtrees with fewer children are recorded each frame.
constexpr std::size_t kKeptSubtreeChildren = 32;
constexpr std::size_t kKeptSubtrees = 8;

// One walk of the tree into a list.
struct Walk {
    Engine& engine;
    TextLayoutCache& layouts;
    unsigned long long frame;
    DrawList& out;
    std::vector<PixelRect> clips;
    int shiftY = 0;               // of the scroll content being walked
    std::uint8_t scrollArea = 0;  // its 1 + index in out.scrollAreas
    std::size_t used = 0;         // commands of `out` recorded so far; the rest are last time's
    PanelCover cover{};           // the panels over what is recorded next
    std::vector<std::unique_ptr<SceneRecorder::Subtree>>* subtrees = nullptr;
    std::vector<std::pair<DrawCommand, PixelRect>>* capture = nullptr;  // a kept subtree being recorded

    // The next command, made anew over one the list held before, whose text keeps its buffer
    // (a label that stays the same then costs no allocation a frame).
    DrawCommand& slot()
    {
        if (used == out.commands.size()) {
            ++used;
            return out.commands.emplace_back();
        }
        return out.commands[used++];
    }
    DrawCommand& next()
    {
        // What add() and the kinds do not set, back to DrawCommand's defaults.
        DrawCommand& c = slot();
        c.shape = Shape::Rect;
        c.cornerRadius = 0.0f;
        c.outlineWidth = 0.0f;
        c.outlineColor = Color{0, 0, 0, 0};
        c.pixelsPerUnit = 0.0f;
        if (c.picture) c.picture.reset();
        c.text.clear();
        c.bold = false;
        c.fontPixels = 0;
        c.textWidth = c.textHeight = 0;
        return c;
    }

    // The tree is walked from the top of the painter's order down (children last to first,
    // then the object's own parts last to first), so that a command is known hidden under
    // the panels over it as soon as it is made: then it is taken back (dropHiddenCommands,
    // without making and moving the commands it would leave out). The list is turned over
    // at the end.
    void keep(const DrawCommand& c)
    {
        const PixelRect b = out.bounds(c);
        if (capture) capture->emplace_back(c, b);
        if (cover.hides(out, c, b)) --used;
    }

    DrawCommand& add(DrawKind kind, const Rect& r, const Affine& m, Color color, float alpha)
    {
        DrawCommand& c = next();
        c.kind = kind;
        c.box = boxOf(r, out.fit.canvasHeight);
        c.transform = m.yDown(out.fit.canvasHeight);
        c.clip = clips.back();
        c.color = color;
        c.opacity = alpha;
        c.shiftY = shiftY;
        c.scrollArea = scrollArea;
        return c;
    }

    // A shape over canvas rect r, with an outline ring when it has a visible one.
    void shape(Shape kind, const Rect& r, float radius, const Affine& m, Color fill, float alpha,
               float outlineWidth = 0.0f, Color outline = {0, 0, 0, 0})
    {
        const bool outlined = outlineWidth > 0.0f && outline.a > 0.0f;
        if (r.w <= 0.0f || r.h <= 0.0f || alpha <= 0.0f || (fill.a <= 0.0f && !outlined)) return;
        const float k = (m.linearIdentity() ? 1.0f : quantizedScale(m.areaScale())) * out.fit.scale;
        if (!(kind == Shape::Rect && !outlined) && (std::lround(r.w * k) <= 0 || std::lround(r.h * k) <= 0)) return;
        DrawCommand& c = add(DrawKind::Shape, r, m, fill, alpha);
        c.shape = kind;
        c.cornerRadius = kind == Shape::RoundedRect ? radius : 0.0f;
        c.pixelsPerUnit = k;
        if (outlined) {
            c.outlineWidth = outlineWidth;
            c.outlineColor = outline;
        }
        keep(c);
    }

    void image(const Image& img, const Rect& r, const Affine& m, float alpha)
    {
        if (img.shape == Shape::Picture) {
            // The outline ring over the picture.
            if (img.outlineWidth > 0.0f)
                shape(Shape::Rect, r, 0.0f, m, Color{0, 0, 0, 0}, alpha, img.outlineWidth, img.outlineColor);
            const Picture* pic = img.picture.get();
            if (pic && pic->width > 0 && pic->height > 0 &&
                pic->rgba.size() >= static_cast<std::size_t>(pic->width) * static_cast<std::size_t>(pic->height) * 4) {
                DrawCommand& c = add(DrawKind::Image, r, m, img.color, alpha);
                c.picture = img.picture;
                keep(c);
            }
            return;
        }
        shape(img.shape, r, img.cornerRadius, m, img.color, alpha, img.outlineWidth, img.outlineColor);
    }

    void progress(const ProgressBar& bar, const Rect& r, const Affine& m, float alpha)
    {
        // The fill over the track.
        const float fill = r.w * std::clamp(bar.value, 0.0f, 1.0f);
        if (fill > 0.0f)
            shape(Shape::RoundedRect, {r.x, r.y, fill, r.h}, std::min(fill, r.h) * 0.5f, m, bar.fillColor, alpha);
        shape(Shape::RoundedRect, r, std::min(r.w, r.h) * 0.5f, m, bar.backColor, alpha);
    }

    void particles(const ParticleEffect& fx, const Rect& r, const Affine& m, float alpha)
    {
        if (fx.playedAt < 0.0 || fx.duration <= 0.0f || fx.count <= 0 || fx.colors.empty()) return;
        const float t = static_cast<float>(engine.time() - fx.playedAt);
        if (t < 0.0f || t >= fx.duration) return;
        const float life = t / fx.duration;
        const float fade = (1.0f - life) * (1.0f - life);
        const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        constexpr float kGravity = -1400.0f;  // canvas units per second squared
        // Each particle takes five numbers of the burst's sequence: the last one is drawn first.
        const std::uint64_t seed = static_cast<std::uint64_t>(fx.playCount) * 0x51ed27u + 17u;
        const int count = std::min(fx.count, 500);
        for (int i = count; i-- > 0;) {
            SplitMix rng{seed + static_cast<std::uint64_t>(i) * 5u * SplitMix::kStep};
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

    void label(const TextLabel& label, const Rect& r, const Affine& m, float alpha)
    {
        if (label.color.a <= 0.0f) return;  // every run's alpha follows the label's
        const float s = out.fit.scale;
        const TextLayout* lay = layouts.layout(label, s, r.w * s, r.h * s, frame);
        if (!lay) return;
        for (auto it = lay->pieces.rbegin(); it != lay->pieces.rend(); ++it) {
            const TextPiece& p = *it;
            const Color c = p.color ? Color{p.color->r, p.color->g, p.color->b, p.color->a * label.color.a} : label.color;
            const float w = static_cast<float>(p.width) / s, h = static_cast<float>(p.height) / s;
            const Rect pr{r.x + p.x / s, r.y + r.h - p.y / s - h, w, h};
            DrawCommand& cmd = add(DrawKind::Text, pr, m, c, alpha);
            cmd.text = p.text;
            cmd.bold = lay->bold;
            cmd.fontPixels = lay->pixelSize;
            cmd.textWidth = p.width;
            cmd.textHeight = p.height;
            keep(cmd);
        }
    }

    // Narrows the clip to a scroll area; false when nothing of it is on screen.
    bool pushClip(const Rect& r, const Affine& m)
    {
        const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec2& c : corners) {
            const Vec2 o = out.fit.canvasToOutput(m.apply(c));
            x0 = std::min(x0, o.x);
            y0 = std::min(y0, o.y);
            x1 = std::max(x1, o.x);
            y1 = std::max(y1, o.y);
        }
        PixelRect want{static_cast<int>(std::round(x0)), static_cast<int>(std::round(y0)), 0, 0};
        want.w = static_cast<int>(std::round(x1)) - want.x;
        want.h = static_cast<int>(std::round(y1)) - want.y;
        const PixelRect clip = want.intersect(clips.back());
        if (clip.empty()) return false;
        clips.push_back(clip);
        return true;
    }

    // The object and its subtree; `parentRect` is the rect of its parent (Engine::rectOf).
    void object(const SceneObject& obj, const Rect& parentRect, const Affine& parent, float parentAlpha)
    {
        if (!obj.activeSelf()) return;
        if (subtrees && !capture && !obj.world && obj.childCount() >= kKeptSubtreeChildren &&
            kept(obj, parentRect, parent, parentAlpha))
            return;
        walk(obj, parentRect, parent, parentAlpha);
    }

    // A large subtree through its kept commands: replayed while all it is made from stays
    // the same, else recorded and kept anew. False when it is not to be kept.
    bool kept(const SceneObject& obj, const Rect& parentRect, const Affine& parent, float parentAlpha)
    {
        const Rect r = engine.rectIn(obj, parentRect);
        const ScreenFit& f = out.fit;
        const PixelRect& clip = clips.back();
        const std::array<float, 22> inputs = {
            r.x, r.y, r.w, r.h, parentRect.x, parentRect.y, parentRect.w, parentRect.h,
            parent.a, parent.b, parent.c, parent.d, parent.tx, parent.ty, parentAlpha,
            f.scale, f.offsetX, f.offsetY, f.canvasHeight, out.textOverhang,
            engine.camera().orthographicSize, engine.canvasHeight()};
        const std::array<int, 8> counts = {clip.x, clip.y, clip.w, clip.h, shiftY, scrollArea, f.outputWidth, f.outputHeight};
        SceneRecorder::Subtree* entry = nullptr;
        for (auto& s : *subtrees)
            if (s->root == &obj) entry = s.get();
        if (entry) {
            entry->lastUsed = frame;
            if (!entry->kept && frame < entry->retryAt) return false;
            std::size_t i = 0;
            if (entry->kept && entry->inputs == inputs && entry->inputCounts == counts &&
                matches(obj, entry->states, i) && i == entry->states.size()) {
                for (const auto& [c, b] : entry->commands)
                    if (!cover.hides(out, c, b)) slot() = c;
                return true;
            }
        } else {
            if (subtrees->size() >= kKeptSubtrees) return false;
            entry = subtrees->emplace_back(std::make_unique<SceneRecorder::Subtree>()).get();
            entry->root = &obj;
            entry->lastUsed = frame;
        }
        entry->commands.clear();
        capture = &entry->commands;
        walk(obj, parentRect, parent, parentAlpha);
        capture = nullptr;
        entry->inputs = inputs;
        entry->inputCounts = counts;
        entry->states.clear();
        entry->kept = snapshot(obj, entry->states);
        if (!entry->kept) {
            entry->retryAt = frame + 120;  // about two seconds
            entry->states.clear();
            entry->commands.clear();
        }
        return true;
    }

    void walk(const SceneObject& obj, const Rect& parentRect, const Affine& parent, float parentAlpha)
    {
        const float alpha = parentAlpha * (obj.group() ? std::clamp(obj.group()->alpha, 0.0f, 1.0f) : 1.0f);
        if (alpha <= 0.0f) return;
        const Rect r = engine.rectIn(obj, parentRect);
        const RectTransform& t = obj.rect;
        const bool turned = t.localScale.x != 1.0f || t.localScale.y != 1.0f || t.rotationZ != 0.0f;
        const Affine m = turned ? parent * localTransform(t, {r.x + r.w * t.pivot.x, r.y + r.h * t.pivot.y}) : parent;
        const bool clipped = obj.scroll() != nullptr;
        if (clipped && !pushClip(r, m)) return;
        // Painted in order: its image, progress bar, particles and label, then its children.
        SceneObject* content = clipped ? shiftableContent(*obj.scroll(), m) : nullptr;
        const auto& children = obj.children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (child->get() == content)
                scrolledContent(*content, r, m, alpha);
            else
                object(**child, r, m, alpha);
        }
        if (const TextLabel* text = obj.label()) label(*text, r, m, alpha);
        if (const ParticleEffect* fx = obj.particles()) particles(*fx, r, m, alpha);
        if (const ProgressBar* bar = obj.progress()) progress(*bar, r, m, alpha);
        if (const Image* img = obj.image()) image(*img, r, m, alpha);
        if (clipped) clips.pop_back();
    }

    // The content of a scroll area that is drawn as at rest and shifted by whole output
    // pixels: one neither scaled nor turned, in no other such content.
    SceneObject* shiftableContent(const ScrollArea& area, const Affine& m) const
    {
        const bool plain = m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f && m.tx == 0.0f && m.ty == 0.0f;
        if (!plain || scrollArea != 0 || out.scrollAreas.size() >= 255) return nullptr;
        return area.content;
    }

    // Walks a scroll area's content at offset 0, its commands shifted by the offset rounded
    // to whole output pixels (up the screen as the offset grows).
    void scrolledContent(SceneObject& content, const Rect& areaRect, const Affine& m, float alpha)
    {
        float& offset = content.rect.anchoredPosition.y;
        const float kept = offset;
        shiftY = -static_cast<int>(std::lround(kept * out.fit.scale));
        out.scrollAreas.push_back({clips.back(), shiftY});
        scrollArea = static_cast<std::uint8_t>(out.scrollAreas.size());
        offset = 0.0f;
        object(content, areaRect, m, alpha);
        offset = kept;
        shiftY = 0;
        scrollArea = 0;
    }
};

}  // namespace

SceneRecorder::SceneRecorder(TextMeasure* measure) : layouts_(measure) {}

SceneRecorder::~SceneRecorder() = default;

void SceneRecorder::clear()
{
    layouts_.clear();
    subtrees_.clear();
}

void SceneRecorder::record(Engine& engine, int outputWidth, int outputHeight, DrawList& out)
{
    ++frame_;
    out.fit = ScreenFit::forOutput(outputWidth, outputHeight, engine.canvasHeight());
    out.scrollAreas.clear();
    std::size_t used = 0;
    if (out.fit.scale > 0.0f) {
        Walk walk{engine, layouts_, frame_, out, {out.canvasRect()}};
        walk.subtrees = &subtrees_;
        walk.object(engine.root(), Rect{}, Affine{}, 1.0f);
        used = walk.used;
    }
    out.commands.resize(used);
    std::reverse(out.commands.begin(), out.commands.end());
    // The scroll areas were met last to first too.
    std::reverse(out.scrollAreas.begin(), out.scrollAreas.end());
    const auto areas = static_cast<int>(out.scrollAreas.size());
    for (DrawCommand& c : out.commands)
        if (c.scrollArea != 0) c.scrollArea = static_cast<std::uint8_t>(areas + 1 - c.scrollArea);
    layouts_.trim(frame_);
    std::erase_if(subtrees_, [this](const std::unique_ptr<Subtree>& s) { return s->lastUsed != frame_; });
}

}  // namespace hexaletra
