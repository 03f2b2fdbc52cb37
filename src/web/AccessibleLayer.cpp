#include "web/AccessibleLayer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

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

using nlohmann::json;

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

class Describer {
public:
    Describer(Engine& engine, const CanvasRenderer& renderer) : engine_(engine), renderer_(renderer) {}

    json run()
    {
        json nodes = json::array();
        for (const auto& c : engine_.root().children()) walk(*c, 1.0f, nodes);
        return json{{"nodes", std::move(nodes)}, {"live", std::move(live_)}};
    }

private:
    Engine& engine_;
    const CanvasRenderer& renderer_;
    json live_ = json::object();

    // The object's rectangle on the canvas element, left, top, width, height.
    json where(const SceneObject& o) const
    {
        const Rect r = engine_.rectOf(o);
        const Vec2 a = renderer_.toOutputPixels({r.x, r.y + r.h});
        const Vec2 b = renderer_.toOutputPixels({r.x + r.w, r.y});
        return json::array({std::round(a.x), std::round(a.y), std::round(b.x - a.x), std::round(b.y - a.y)});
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
        std::u16string name = textOf(o);
        if (o.name == kCentreTile && !name.empty()) return name + u", letra central";
        // A switch or an icon without a caption of its own: the caption beside it.
        if (name.empty() && o.parent() && o.parent()->childCount() <= 4)
            for (const auto& sibling : o.parent()->children())
                if (sibling.get() != &o) textsIn(*sibling, name);
        return name.empty() ? fromUtf8(o.name) : name;
    }

    void walk(const SceneObject& o, float alpha, json& out)
    {
        if (!o.activeSelf() || o.destroyPending() || o.world) return;
        if (o.group()) alpha *= o.group()->alpha;
        if (alpha < 0.05f) return;

        if (const TextLabel* l = o.label()) {
            for (std::string_view name : kLiveLabels)
                if (o.name == name && alpha * l->color.a >= kShown) live_[o.name] = toUtf8(plain(l->text));
        }
        if (o.getComponent<ShowPopUP>()) {
            json inside = json::array();
            for (const auto& c : o.children()) walk(*c, alpha, inside);
            if (inside.empty()) return;
            const auto* popup = o.getComponent<ShowPopUP>();
            out.push_back({{"k", "dialog"}, {"id", idOf(o)}, {"n", toUtf8(firstText(o))},
                           {"r", where(popup->box ? *popup->box : o)}, {"c", std::move(inside)}});
            return;
        }
        if (o.clickable() || o.toggle()) {
            if (alpha < kShown || !reachable(o)) return;
            json node{{"id", idOf(o)}, {"n", toUtf8(nameOf(o))}, {"r", where(o)}};
            if (const Toggle* t = o.toggle()) {
                node["k"] = t->group ? "tab" : "switch";
                node["on"] = t->isOn;
            } else if (o.clickable()->onTyped) {
                node["k"] = "field";
                if (o.clickable()->secret) node["secret"] = true;
            } else {
                node["k"] = "button";
                if (!o.clickable()->interactable) node["off"] = true;
            }
            out.push_back(std::move(node));
            return;
        }
        if (o.grid()) {
            list(o, out);
            return;
        }
        if (const TextLabel* l = o.label(); l && alpha * l->color.a >= kShown && uncovered(o)) {
            const std::u16string t = plain(l->text);
            if (!t.empty()) out.push_back({{"k", "text"}, {"id", idOf(o)}, {"n", toUtf8(t)}, {"r", where(o)}});
        }
        for (const auto& c : o.children()) walk(*c, alpha, out);
    }

    // A word list: every row, also those scrolled out of sight, so the whole list reads.
    void list(const SceneObject& grid, json& out)
    {
        const SceneObject* view = grid.parent() && grid.parent()->scroll() ? grid.parent() : &grid;
        if (!uncovered(*view)) return;
        json rows = json::array();
        for (const auto& row : grid.children()) {
            if (!row->activeSelf()) continue;
            const std::u16string t = textOf(*row);
            if (t.empty()) continue;
            // A word not found yet shows as dashes: said as such, and nothing to press.
            if (std::all_of(t.begin(), t.end(), [](char16_t c) { return c == u'-'; })) {
                rows.push_back({{"n", "sin encontrar"}});
                continue;
            }
            json item{{"n", toUtf8(t)}};
            if (row->clickable() && row->clickable()->interactable) {
                item["id"] = idOf(*row);
                item["r"] = where(*row);
            }
            rows.push_back(std::move(item));
        }
        if (!rows.empty()) out.push_back({{"k", "list"}, {"id", idOf(grid)}, {"r", where(*view)}, {"c", std::move(rows)}});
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

std::string AccessibleLayer::describe() const { return Describer(engine_, renderer_).run().dump(); }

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
