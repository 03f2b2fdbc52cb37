#include "web/AccessibleLayer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "platform/Text.h"
#include "render/TextMarkup.h"
#include "views/ShowPopUP.h"
#include "web/CanvasRenderer.h"

namespace hexaletra {

namespace {

EM_JS(void, hx_access_update, (const char* description), {
    const page = globalThis.hexaletraPage;
    if (page && page.access) page.access.update(UTF8ToString(description));
});

// Below this opacity an object counts as not shown (a screen faded out, a message gone).
constexpr float kShown = 0.3f;
// The labels whose changes the page announces: the word line, the message, the points.
constexpr std::string_view kLiveLabels[] = {"theWord", "voidMsg", "scorePlus"};
// The centre tile says so.
constexpr std::string_view kCentreTile = "TileCenter";

double idOf(const SceneObject& o) { return static_cast<double>(reinterpret_cast<std::uintptr_t>(&o)); }

bool within(const SceneObject* inner, const SceneObject& outer)
{
    for (const SceneObject* o = inner; o; o = o->parent())
        if (o == &outer) return true;
    return false;
}

std::u16string plain(const std::u16string& marked)
{
    std::u16string out;
    for (const TextRun& run : parseColorMarkup(marked)) out += run.text;
    // One line: wrapped and broken texts read as one.
    std::replace(out.begin(), out.end(), u'\n', u' ');
    return out;
}

// The texts shown in a subtree, in order, joined by blanks.
void textsIn(const SceneObject& o, std::u16string& out)
{
    if (!o.activeSelf() || (o.group() && o.group()->alpha < 0.05f)) return;
    if (const TextLabel* l = o.label(); l && l->color.a > 0.05f) {
        const std::u16string t = plain(l->text);
        if (!t.empty()) out += (out.empty() ? u"" : u" ") + t;
    }
    for (const auto& c : o.children()) textsIn(*c, out);
}

std::u16string textOf(const SceneObject& o)
{
    std::u16string out;
    textsIn(o, out);
    return out;
}

// JSON text written as it goes: values in arrays and objects, with a way back to an
// earlier point (a dialog or a list that turns out empty is left out).
class JsonText {
public:
    std::string text;

    void open(char bracket)
    {
        value();
        text += bracket;
        first_ = true;
    }
    void close(char bracket)
    {
        text += bracket;
        first_ = false;
    }
    void key(std::string_view name)
    {
        value();
        quoted(name);
        text += ':';
        keyed_ = true;
    }
    void string(std::string_view s)
    {
        value();
        quoted(s);
    }
    void number(long long n)
    {
        value();
        text += std::to_string(n);
    }
    void boolean(bool b)
    {
        value();
        text += b ? "true" : "false";
    }

    struct Mark {
        std::size_t size;
        bool first;
    };
    Mark mark() const { return {text.size(), first_}; }
    void backTo(Mark m)
    {
        text.resize(m.size);
        first_ = m.first;
    }

private:
    bool first_ = true;
    bool keyed_ = false;

    void quoted(std::string_view s)
    {
        text += '"';
        for (const char c : s) {
            if (c == '"' || c == '\\') {
                text += '\\';
                text += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                text += "\\u00";
                text += "0123456789abcdef"[(c >> 4) & 0xF];
                text += "0123456789abcdef"[c & 0xF];
            } else {
                text += c;
            }
        }
        text += '"';
    }
    // A comma before every value but the first of its array or object, and but a key's.
    void value()
    {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        if (!first_) text += ',';
        first_ = false;
    }
};

class Describer {
public:
    Describer(Engine& engine, const CanvasRenderer& renderer) : engine_(engine), renderer_(renderer) {}

    // {"nodes": [...], "live": {"theWord": "...", ...}}
    std::string run()
    {
        out_.open('{');
        out_.key("nodes");
        out_.open('[');
        for (const auto& c : engine_.root().children()) walk(*c, 1.0f);
        out_.close(']');
        out_.key("live");
        out_.open('{');
        for (std::size_t i = 0; i < std::size(kLiveLabels); ++i) {
            if (!live_[i]) continue;
            out_.key(kLiveLabels[i]);
            out_.string(*live_[i]);
        }
        out_.close('}');
        out_.close('}');
        return std::move(out_.text);
    }

private:
    Engine& engine_;
    const CanvasRenderer& renderer_;
    JsonText out_;
    std::optional<std::string> live_[std::size(kLiveLabels)];  // each live label's text, when shown

    void id(const SceneObject& o)
    {
        out_.key("id");
        out_.number(static_cast<long long>(reinterpret_cast<std::uintptr_t>(&o)));
    }
    void name(const std::u16string& n)
    {
        out_.key("n");
        out_.string(toUtf8(n));
    }
    void kind(std::string_view k)
    {
        out_.key("k");
        out_.string(k);
    }

    // The object's rectangle on the canvas element, left, top, width, height.
    void where(const SceneObject& o)
    {
        const Rect r = engine_.rectOf(o);
        const Vec2 a = renderer_.toOutputPixels({r.x, r.y + r.h});
        const Vec2 b = renderer_.toOutputPixels({r.x + r.w, r.y});
        out_.key("r");
        out_.open('[');
        for (const float v : {a.x, a.y, b.x - a.x, b.y - a.y}) out_.number(std::lround(v));
        out_.close(']');
    }

    SceneObject* hitAtCentre(const SceneObject& o) const
    {
        const Rect r = engine_.rectOf(o);
        return engine_.hitTest({r.x + r.w / 2, r.y + r.h / 2});
    }
    // A tap at its centre reaches it (or something inside it).
    bool reachable(const SceneObject& o) const { return within(hitAtCentre(o), o); }
    // Nothing that takes presses lies over it: what is hit at its centre is nothing, or
    // the object itself or what it sits on.
    bool uncovered(const SceneObject& o) const
    {
        const SceneObject* hit = hitAtCentre(o);
        return !hit || within(&o, *hit) || within(hit, o);
    }

    std::u16string nameOf(const SceneObject& o) const
    {
        std::u16string n = textOf(o);
        if (o.name == kCentreTile && !n.empty()) return n + u", letra central";
        // A switch or an icon without a caption of its own: the caption beside it.
        if (n.empty() && o.parent() && o.parent()->childCount() <= 4)
            for (const auto& sibling : o.parent()->children())
                if (sibling.get() != &o) textsIn(*sibling, n);
        return n.empty() ? fromUtf8(o.name) : n;
    }

    void walk(const SceneObject& o, float alpha)
    {
        if (!o.activeSelf() || o.destroyPending() || o.world) return;
        if (o.group()) alpha *= o.group()->alpha;
        if (alpha < 0.05f) return;

        if (const TextLabel* l = o.label()) {
            for (std::size_t i = 0; i < std::size(kLiveLabels); ++i)
                if (o.name == kLiveLabels[i] && alpha * l->color.a >= kShown) live_[i] = toUtf8(plain(l->text));
        }
        if (const auto* popup = o.getComponent<ShowPopUP>()) {
            const JsonText::Mark before = out_.mark();
            out_.open('{');
            kind("dialog");
            id(o);
            name(firstText(o));
            where(popup->box ? *popup->box : o);
            out_.key("c");
            out_.open('[');
            const JsonText::Mark empty = out_.mark();
            for (const auto& c : o.children()) walk(*c, alpha);
            if (out_.mark().size == empty.size) {
                out_.backTo(before);
                return;
            }
            out_.close(']');
            out_.close('}');
            return;
        }
        if (o.clickable() || o.toggle()) {
            if (alpha < kShown || !reachable(o)) return;
            out_.open('{');
            id(o);
            name(nameOf(o));
            where(o);
            if (const Toggle* t = o.toggle()) {
                kind(t->group ? "tab" : "switch");
                out_.key("on");
                out_.boolean(t->isOn);
            } else if (o.clickable()->onTyped) {
                kind("field");
                if (o.clickable()->secret) {
                    out_.key("secret");
                    out_.boolean(true);
                }
            } else {
                kind("button");
                if (!o.clickable()->interactable) {
                    out_.key("off");
                    out_.boolean(true);
                }
            }
            out_.close('}');
            return;
        }
        if (o.grid()) {
            list(o);
            return;
        }
        if (const TextLabel* l = o.label(); l && alpha * l->color.a >= kShown && uncovered(o)) {
            const std::u16string t = plain(l->text);
            if (!t.empty()) {
                out_.open('{');
                kind("text");
                id(o);
                name(t);
                where(o);
                out_.close('}');
            }
        }
        for (const auto& c : o.children()) walk(*c, alpha);
    }

    // A word list: every row, also those scrolled out of sight, so the whole list reads.
    void list(const SceneObject& grid)
    {
        const SceneObject* view = grid.parent() && grid.parent()->scroll() ? grid.parent() : &grid;
        if (!uncovered(*view)) return;
        const JsonText::Mark before = out_.mark();
        out_.open('{');
        kind("list");
        id(grid);
        where(*view);
        out_.key("c");
        out_.open('[');
        bool rows = false;
        for (const auto& row : grid.children()) {
            if (!row->activeSelf()) continue;
            const std::u16string t = textOf(*row);
            if (t.empty()) continue;
            rows = true;
            out_.open('{');
            // A word not found yet shows as dashes: said as such, and nothing to press.
            if (std::all_of(t.begin(), t.end(), [](char16_t c) { return c == u'-'; })) {
                name(u"sin encontrar");
            } else {
                name(t);
                if (row->clickable() && row->clickable()->interactable) {
                    id(*row);
                    where(*row);
                }
            }
            out_.close('}');
        }
        if (!rows) {
            out_.backTo(before);
            return;
        }
        out_.close(']');
        out_.close('}');
    }

    static std::u16string firstText(const SceneObject& o)
    {
        if (!o.activeSelf()) return u"";
        if (const TextLabel* l = o.label()) {
            const std::u16string t = plain(l->text);
            if (!t.empty()) return t;
        }
        for (const auto& c : o.children())
            if (std::u16string t = firstText(*c); !t.empty()) return t;
        return u"";
    }
};

SceneObject* findById(SceneObject& o, std::uintptr_t id)
{
    if (reinterpret_cast<std::uintptr_t>(&o) == id) return &o;
    for (const auto& c : o.children())
        if (SceneObject* hit = findById(*c, id)) return hit;
    return nullptr;
}

}  // namespace

AccessibleLayer::AccessibleLayer(Engine& engine, const CanvasRenderer& renderer) : engine_(engine), renderer_(renderer) {}

std::string AccessibleLayer::describe() const { return Describer(engine_, renderer_).run(); }

void AccessibleLayer::frameStepped(double nowSeconds, bool drawn)
{
    if (drawn) lastDrawn_ = nowSeconds;
    else if (lastDrawn_ < 0.0 || nowSeconds - lastDrawn_ > kAfterDrawn) return;
    pending_ = true;
    if (scheduled_ || (lastSent_ >= 0.0 && nowSeconds - lastSent_ < kInterval)) return;
    lastSent_ = nowSeconds;
    // In a task of its own, after the frame is handed to the screen: the walk over the scene
    // and the page's update of its elements cost about as much as the frame itself.
    scheduled_ = true;
    emscripten_async_call(
        [](void* self) {
            auto* layer = static_cast<AccessibleLayer*>(self);
            layer->scheduled_ = false;
            if (layer->pending_) layer->publish();
        },
        this, 0);
}

void AccessibleLayer::settle()
{
    // Also after frames that drew nothing new: a popup that slid out of sight is hidden a
    // frame later, with the canvas unchanged, and its dialog must go from the page too.
    publish();
}

void AccessibleLayer::publish()
{
    std::string description = describe();
    if (description == sent_) return;
    sent_ = std::move(description);
    hx_access_update(sent_.c_str());
}

double AccessibleLayer::idAt(Vec2 outputPixel) const
{
    const SceneObject* hit = engine_.hitTest(renderer_.toCanvasUnits(outputPixel));
    return hit ? idOf(*hit) : 0.0;
}

bool AccessibleLayer::press(double id)
{
    if (!(id > 0.0)) return false;
    SceneObject* obj = findById(engine_.root(), static_cast<std::uintptr_t>(id));
    if (!obj || !obj->activeInHierarchy() || obj->destroyPending()) return false;
    engine_.press(obj);
    return true;
}

bool AccessibleLayer::type(double id, const std::u16string& text)
{
    if (!(id > 0.0)) return false;
    SceneObject* obj = findById(engine_.root(), static_cast<std::uintptr_t>(id));
    if (!obj || !obj->activeInHierarchy() || obj->destroyPending() || !obj->clickable() || !obj->clickable()->onTyped)
        return false;
    obj->clickable()->onTyped(text);
    return true;
}

}  // namespace hexaletra
