/*
 * Keeps the scene tree and the parts hung on it. A parent owns its children through unique
 * pointers, and changes to their order or visibility mark the parent's sibling counts stale, to be
 * renewed at the next question. Parts are made on first request and point back to their object.
 * Cloning builds a new child, copies the parts, then the children, and leaves components out.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace hexaletra {

void RectTransform::setOffsetMin(Vec2 v)
{
    // With size 100, pivot 0.5 and position 0, the corner is at -50. Moving it to -30 gives an
    // offset of 20, size 80 and position 10, so the upper-right corner stays at 50.
    const Vec2 offset = v - offsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + Vec2{offset.x * (1.0f - pivot.x), offset.y * (1.0f - pivot.y)};
}

void RectTransform::setOffsetMax(Vec2 v)
{
    const Vec2 offset = v - offsetMax();
    sizeDelta = sizeDelta + offset;
    // The lower-left corner lies size times pivot below the position, so the position must grow by
    // the same share for that corner to stay put.
    anchoredPosition = anchoredPosition + Vec2{offset.x * pivot.x, offset.y * pivot.y};
}

SceneObject::SceneObject(std::string objectName, Engine* engine) : name(std::move(objectName)), engine_(engine) {}

// Clears the flag as well as letting the token expire, so that code holding a locked copy also
// sees that the object is gone.
SceneObject::~SceneObject()
{
    *alive_ = false;
}

SceneObject* SceneObject::addChild(std::string childName)
{
    auto c = std::make_unique<SceneObject>(std::move(childName), engine_);
    c->parent_ = this;
    c->world = world;
    children_.push_back(std::move(c));
    childrenChanged();
    return children_.back().get();
}

SceneObject* SceneObject::find(std::string_view objectName)
{
    if (name == objectName) return this;
    for (auto& c : children_)
        if (auto* f = c->find(objectName)) return f;
    return nullptr;
}

void SceneObject::setParent(SceneObject* newParent)
{
    // An object without a parent is not in any child list, so there is no owning pointer to move
    // and the call does nothing.
    if (!parent_ || !newParent || newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Ownership leaves the slot before the erase, which would otherwise destroy this
            // object. The erase also invalidates the iterator, so the loop must end here.
            std::unique_ptr<SceneObject> self = std::move(*it);
            siblings.erase(it);
            parent_->childrenChanged();
            parent_ = newParent;
            newParent->children_.push_back(std::move(self));
            newParent->childrenChanged();
            return;
        }
    }
}

void SceneObject::setAsLastSibling()
{
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto self = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (self == siblings.end() || self + 1 == siblings.end()) return;
    // Rotating keeps the order of the others: A, B, C with A moved last becomes B, C, A.
    std::rotate(self, self + 1, siblings.end());
    parent_->childrenChanged();
}

void SceneObject::setActive(bool active)
{
    if (active == active_) return;
    active_ = active;
    if (parent_) parent_->childrenChanged();
}

int SceneObject::shownSiblingsBefore() const
{
    if (!parent_) return 0;
    // One pass fills in the counts for all the siblings. Shown, hidden, shown gives 0, 1, 1: a
    // hidden object gets a count but adds nothing to it.
    if (parent_->siblingOrderStale_) {
        int shown = 0;
        for (const auto& c : parent_->children_) {
            c->shownBefore_ = shown;
            if (c->active_) ++shown;
        }
        parent_->siblingOrderStale_ = false;
    }
    return shownBefore_;
}

bool SceneObject::activeInHierarchy() const
{
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Vec3 SceneObject::worldPosition() const
{
    Vec3 p = localPosition();
    // The sum ends at the first ancestor that is not a world object; that one's position is not
    // added.
    for (const SceneObject* o = parent_; o && o->world; o = o->parent_) p = p + o->localPosition();
    return p;
}

void SceneObject::setWorldPosition(Vec3 p)
{
    Vec3 base{};
    for (const SceneObject* o = parent_; o && o->world; o = o->parent_) base = base + o->localPosition();
    // Takes off the same chain that worldPosition adds: with parents summing to y 2, a target of 5
    // stores a local 3.
    setLocalPosition(p - base);
}

template <class T>
static T& ensure(std::unique_ptr<T>& slot, SceneObject* owner)
{
    // A second add returns the part already there with its settings, so callers can use add as
    // get-or-create.
    if (!slot) {
        slot = std::make_unique<T>();
        slot->owner = owner;
    }
    return *slot;
}

Image& SceneObject::addImage() { return ensure(image_, this); }
TextLabel& SceneObject::addLabel() { return ensure(label_, this); }
GroupOpacity& SceneObject::addGroup() { return ensure(group_, this); }
Toggle& SceneObject::addToggle() { return ensure(toggle_, this); }
ProgressBar& SceneObject::addProgress() { return ensure(progress_, this); }
ScrollArea& SceneObject::addScroll() { return ensure(scroll_, this); }
GridLayout& SceneObject::addGrid() { return ensure(grid_, this); }
ParticleEffect& SceneObject::addParticles() { return ensure(particles_, this); }
Clickable& SceneObject::addClickable() { return ensure(clickable_, this); }
Animator& SceneObject::addAnimator() { return ensure(animator_, this); }

AudioSource& SceneObject::addAudioSource()
{
    audio_.push_back(std::make_unique<AudioSource>());
    audio_.back()->owner = this;
    return *audio_.back();
}

ToggleGroup& SceneObject::addToggleGroup()
{
    if (!toggleGroup_) toggleGroup_ = std::make_unique<ToggleGroup>();
    return *toggleGroup_;
}

void SceneObject::attach(std::unique_ptr<Component> c)
{
    // The back pointers are set before registration, so the engine receives a component that
    // already knows its object.
    c->object_ = this;
    c->engine_ = engine_;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (engine_) engine_->registerComponent(raw);
}

template <class T>
static void copyPart(std::unique_ptr<T>& to, const std::unique_ptr<T>& from, SceneObject* owner)
{
    if (!from) return;
    to = std::make_unique<T>(*from);
    // The copied part still names the source object as its owner until this line.
    to->owner = owner;
}

void SceneObject::copyPartsFrom(const SceneObject& o)
{
    rect = o.rect;
    world = o.world;
    active_ = o.active_;
    // The shown state was written directly, not through setActive, so the parent's counts must be
    // marked stale here.
    if (parent_) parent_->childrenChanged();
    copyPart(image_, o.image_, this);
    copyPart(label_, o.label_, this);
    copyPart(group_, o.group_, this);
    copyPart(progress_, o.progress_, this);
    copyPart(grid_, o.grid_, this);
    copyPart(particles_, o.particles_, this);
    copyPart(clickable_, o.clickable_, this);
    copyPart(animator_, o.animator_, this);
    if (o.toggle_) {
        // Built afresh rather than copied, so the clone has neither the original's listeners nor
        // its group.
        toggle_ = std::make_unique<Toggle>();
        toggle_->owner = this;
        toggle_->isOn = o.toggle_->isOn;
    }
    for (auto& a : o.audio_) {
        audio_.push_back(std::make_unique<AudioSource>(*a));
        audio_.back()->owner = this;
        // The voice number belongs to the original; kept here, the copy's play or stop would
        // silence the original's sound.
        audio_.back()->voice = -1;
    }
}

SceneObject* SceneObject::cloneInto(SceneObject* newParent) const
{
    SceneObject* copy = newParent->addChild(name);
    copy->copyPartsFrom(*this);
    for (auto& c : children_) c->cloneInto(copy);
    if (scroll_) {
        copy->addScroll() = *scroll_;
        copy->scroll_->owner = copy;
        copy->scroll_->content = nullptr;
        // The children must be cloned by now: the content is matched by its index, which is the
        // same in the fresh copy. Content that is not a direct child stays null.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i].get() == scroll_->content) copy->scroll_->content = copy->child(i);
    }
    return copy;
}

void SceneObject::setEngineRecursive(Engine* engine)
{
    engine_ = engine;
    for (auto& c : children_) c->setEngineRecursive(engine);
}

}  // namespace hexaletra
