#pragma once
// The optional parts a scene object can carry: image, text label, group opacity,
// toggle, progress bar, scroll area, grid layout, particle effect, audio source,
// clickable, animator. Each part knows its owner.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace hexaletra {

class SceneObject;

struct Part {
    SceneObject* owner = nullptr;
};

enum class Shape { Rect, RoundedRect, Hexagon, Circle, Picture };

struct Image : Part {
    Color color;
    Shape shape = Shape::Rect;
    float cornerRadius = 0.0f;                 // RoundedRect, canvas units
    std::shared_ptr<const hexaletra::Picture> picture;  // Shape::Picture
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.0f;
    float minAlphaHit = 0.0f;                  // touches on pixels with alpha below this are ignored
    bool raycastTarget = true;                 // takes (and so blocks) presses
    Vec2 naturalSize() const
    {
        return picture ? Vec2{static_cast<float>(picture->width), static_cast<float>(picture->height)} : Vec2{};
    }
    // Alpha (0..1) of the drawn shape at a point given in 0..1 of the rect (x right, y up).
    float alphaAt(Vec2 uv) const;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// UTF-16 text with <color=#RRGGBB>…</color> markup.
struct TextLabel : Part {
    std::u16string text;
    Color color{0, 0, 0, 1};
    float size = 48.0f;          // canvas units
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false;
    bool wrap = false;
    bool shrinkToFit = true;     // the renderer reduces the size until the text fits its box
    void setText(const std::u16string& t) { text = t; }
};

// Multiplies the opacity of its whole subtree.
struct GroupOpacity : Part {
    float alpha = 1.0f;
};

struct ToggleGroup {
    bool allowSwitchOff = false;
    std::vector<struct Toggle*> members;
};

struct Toggle : Part {
    bool isOn = false;
    ToggleGroup* group = nullptr;
    // Value-changed listeners; returns an id for removal.
    int addListener(std::function<void(bool)> listener);
    void removeListener(int id);
    // Sets the state; listeners run only when it changes. Switching on turns the group's others off.
    void setIsOn(bool on);
    // What a press does: flip, unless it would switch off the on member of a group that forbids it.
    void press();

private:
    std::map<int, std::function<void(bool)>> listeners_;
    int nextId_ = 1;
};

struct ProgressBar : Part {
    float value = 0.0f;  // 0..1
    Color backColor = Color::bytes(220, 220, 220);
    Color fillColor = Color::bytes(39, 190, 177);
};

// Clips its subtree to its rect; `content` (a child) scrolls vertically.
struct ScrollArea : Part {
    SceneObject* content = nullptr;
    float scrollSpeed = 60.0f;  // canvas units per wheel step
};

// Lays out the active children in a grid, left to right, top to bottom.
struct GridLayout : Part {
    Vec2 cellSize{300.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    float paddingLeft = 0.0f;
    float paddingTop = 0.0f;
    int columns = 1;
};

struct ParticleEffect : Part {
    std::vector<Color> colors{Color::bytes(109, 219, 208), Color::bytes(235, 40, 75), Color::bytes(248, 233, 167)};
    int count = 60;
    float duration = 1.4f;
    int playCount = 0;
    double playedAt = -1.0;  // engine time of the last play
    void play();
};

struct AudioSource : Part {
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    int voice = -1;
    void play();
    void stop();
};

// Press handling: onDown when a press starts on the object, onClick when it ends there.
struct Clickable : Part {
    std::function<void()> onDown;
    std::function<void()> onClick;
    bool interactable = true;
    // A text field: its whole new text from a page's own input element (the browser's
    // accessible layer); `secret` for a password.
    std::function<void(const std::u16string&)> onTyped;
    bool secret = false;
};

// A transition animation controller: records triggers and tells a listener.
struct Animator : Part {
    std::vector<std::string> triggers;
    std::function<void(const std::string&)> onTrigger;
    void setTrigger(const std::string& name)
    {
        triggers.push_back(name);
        if (onTrigger) onTrigger(name);
    }
};

}  // namespace hexaletra
