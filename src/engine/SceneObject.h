#pragma once
// A scene object: a name, shown or hidden, parent and children, a rectangle,
// optional parts and components.
//
// Rectangle model (canvas units, y up, the canvas is 1080 x 1920):
// the anchors pick a region of the parent's rect (0..1 each way); the pivot is a
// point of the object's own rect (0..1); `anchoredPosition` is the pivot's offset
// from the anchor reference point; `sizeDelta` is added to the anchor region's size.
// The local position is the anchored position with a depth; scale and rotation
// (about z, degrees) apply about the pivot and to the subtree.
// World objects (`world` true) use world units under the scene's orthographic camera:
// their local position is relative to the parent (or the world origin), sizeDelta is their size.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "platform/Types.h"

namespace hexaletra {

class Component;
class Engine;

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
    float z = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float rotationZ = 0.0f;  // degrees

    Vec2 offsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }
    Vec2 offsetMax() const
    {
        return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x), anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
    }
    // Moves the lower-left corner relative to the anchors, keeping the upper-right one.
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    friend bool operator==(const RectTransform&, const RectTransform&) = default;
};

class SceneObject {
public:
    explicit SceneObject(std::string objectName, Engine* engine = nullptr);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    RectTransform rect;
    bool world = false;

    // Hierarchy
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    SceneObject* addChild(std::string childName);
    // Depth-first search of the subtree (this object included) by exact name.
    SceneObject* find(std::string_view objectName);
    // Moves this object under another parent (appended last).
    void setParent(SceneObject* newParent);
    // Moves this object after its siblings, so that it is drawn over them.
    void setAsLastSibling();

    // Shown or hidden. A hidden object hides its subtree and takes no input.
    void setActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // How many shown siblings come before this object (its place in a grid layout). Kept
    // for all the siblings at once and renewed only after they change, so a walk over n
    // children costs n, not n².
    int shownSiblingsBefore() const;

    // The local position: anchored position plus depth.
    Vec3 localPosition() const { return {rect.anchoredPosition.x, rect.anchoredPosition.y, rect.z}; }
    void setLocalPosition(Vec3 p)
    {
        rect.anchoredPosition = {p.x, p.y};
        rect.z = p.z;
    }
    // World position for world objects (sum of local positions up the world chain).
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);

    // Parts
    Image* image() const { return image_.get(); }
    TextLabel* label() const { return label_.get(); }
    GroupOpacity* group() const { return group_.get(); }
    Toggle* toggle() const { return toggle_.get(); }
    ProgressBar* progress() const { return progress_.get(); }
    ScrollArea* scroll() const { return scroll_.get(); }
    GridLayout* grid() const { return grid_.get(); }
    ParticleEffect* particles() const { return particles_.get(); }
    Clickable* clickable() const { return clickable_.get(); }
    Animator* animator() const { return animator_.get(); }
    // A toggle group owned by this object, for toggles anywhere in the scene (a tab row).
    ToggleGroup* toggleGroup() const { return toggleGroup_.get(); }
    const std::vector<std::unique_ptr<AudioSource>>& audioSources() const { return audio_; }

    Image& addImage();
    TextLabel& addLabel();
    GroupOpacity& addGroup();
    Toggle& addToggle();
    ProgressBar& addProgress();
    ScrollArea& addScroll();
    GridLayout& addGrid();
    ParticleEffect& addParticles();
    Clickable& addClickable();
    Animator& addAnimator();
    AudioSource& addAudioSource();
    ToggleGroup& addToggleGroup();

    // Components: owned by the object, created in the engine's order.
    template <class T, class... Args>
    T* addComponent(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        c->type_ = &componentTypeMark<T>;
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const
    {
        for (auto& c : components_)
            if (auto* t = c->as<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine* engine() const { return engine_; }
    // Shared liveness token: expires when the object is destroyed.
    std::weak_ptr<bool> token() const { return alive_; }
    bool destroyPending() const { return destroyPending_; }

    // A deep copy of this object's tree and parts (not its components) under `parent`.
    SceneObject* cloneInto(SceneObject* newParent) const;

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> c);
    void copyPartsFrom(const SceneObject& other);
    void setEngineRecursive(Engine* engine);

    Engine* engine_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyPending_ = false;
    void childrenChanged() { siblingOrderStale_ = true; }
    mutable int shownBefore_ = 0;             // see shownSiblingsBefore()
    mutable bool siblingOrderStale_ = true;   // on the parent: its children's counts are out of date
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::unique_ptr<Image> image_;
    std::unique_ptr<TextLabel> label_;
    std::unique_ptr<GroupOpacity> group_;
    std::unique_ptr<Toggle> toggle_;
    std::unique_ptr<ProgressBar> progress_;
    std::unique_ptr<ScrollArea> scroll_;
    std::unique_ptr<GridLayout> grid_;
    std::unique_ptr<ParticleEffect> particles_;
    std::unique_ptr<Clickable> clickable_;
    std::unique_ptr<Animator> animator_;
    std::vector<std::unique_ptr<AudioSource>> audio_;
    std::unique_ptr<ToggleGroup> toggleGroup_;
};

}  // namespace hexaletra
