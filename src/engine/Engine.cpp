/*
 * Owns the scene tree and drives it frame by frame. A scene builder fills the tree while new
 * components queue for their created() call. After that, step() polls the services, handles queued
 * input, runs the components, resumes routines, updates tweens, draws, and last applies what was
 * put off. Destroying objects and loading scenes wait while a frame, build or routine is under
 * way, so code higher up the call stack does not lose the objects it is using. Layout rectangles
 * are computed on demand from the tree, with y growing upwards, and hit testing uses the same
 * rectangles.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <limits>
#include <cmath>

#include "platform/Log.h"

namespace hexaletra {

Engine::Engine(Services& services) : services_(services)
{
    root_ = std::make_unique<SceneObject>("Canvas", this);
    root_->rect.anchorMin = {0, 0};
    root_->rect.anchorMax = {0, 0};
    root_->rect.pivot = {0, 0};
    root_->rect.sizeDelta = {kCanvasWidth, canvasHeight_};
}

Engine::~Engine()
{
    // Runs the destroyed() calls while the engine's members still exist.
    clearScene();
}

void Engine::registerScene(const std::string& name, SceneBuilder builder)
{
    scenes_[name] = std::move(builder);
}

void Engine::loadScene(const std::string& name)
{
    // Inside a frame, a scene build or a running routine, the load waits for the end of the frame.
    if (inFrame_ || building_ || routineDepth_ > 0) {
        // Only one name is kept, so the last load asked for before the flush wins.
        pendingScene_ = name;
        return;
    }
    buildScene(name);
}

void Engine::registerComponent(Component* c)
{
    components_.push_back(c);
    // During a build the wires may not be set yet, so created() waits in the queue; outside a
    // build it runs at once.
    if (building_) {
        awaitingCreated_.push_back(c);
    } else {
        c->createdDone_ = true;
        c->created();
    }
}

void Engine::destroyComponents(SceneObject* obj)
{
    // Children go before their parent's components, and each component's routines are stopped
    // before its destroyed() runs.
    for (auto& child : obj->children_) destroyComponents(child.get());
    for (auto& c : obj->components_) {
        stopRoutines(c.get());
        if (!c->destroyedDone_) {
            c->destroyedDone_ = true;
            c->destroyed();
        }
        // The count tells the loops in step() that their snapshot may now hold dead pointers.
        if (std::erase(components_, c.get()) > 0) ++componentsRemoved_;
        std::erase(awaitingCreated_, c.get());
    }
}

void Engine::clearScene()
{
    if (root_) destroyComponents(root_.get());
    // Routines of components that are gone: destroy their frames.
    for (auto& r : routines_) {
        *r->alive = false;
        // A coroutine may be destroyed only while suspended, so a running one is left out here.
        if (r->handle && !r->running) {
            r->handle.destroy();
            r->handle = {};
        }
    }
    routines_.clear();
    tweens_.clear();
    components_.clear();
    // The list was emptied as a whole, so the count must change here too, or a snapshot would pass
    // as still valid.
    ++componentsRemoved_;
    awaitingCreated_.clear();
    pendingDestroy_.clear();
    // Both point into the tree that is about to be freed.
    pressed_ = nullptr;
    dragScroll_ = nullptr;
    if (root_) {
        root_->components_.clear();
        root_->children_.clear();
        root_->childrenChanged();
    }
}

void Engine::buildScene(const std::string& name)
{
    clearScene();
    *root_->alive_ = false;
    root_ = std::make_unique<SceneObject>("Canvas", this);
    root_->rect.anchorMin = {0, 0};
    root_->rect.anchorMax = {0, 0};
    root_->rect.pivot = {0, 0};
    root_->rect.sizeDelta = {kCanvasWidth, canvasHeight_};
    camera_ = Camera{};
    sceneName_ = name;
    auto it = scenes_.find(name);
    // An unknown name leaves an empty canvas under that scene name, with the old scene already
    // gone.
    if (it == scenes_.end()) {
        if (services_.log) services_.log->error("unknown scene: " + name);
        return;
    }
    building_ = true;
    it->second(*this, *root_);
    building_ = false;
    // Every wire is in place: the components' creation moment, in creation order.
    auto created = std::move(awaitingCreated_);
    awaitingCreated_.clear();
    building_ = true;  // objects destroyed by a created() go at the end, not under its feet
    for (Component* c : created) {
        // The pointer is looked up before use, because an earlier created() may have led to its
        // removal.
        if (std::find(components_.begin(), components_.end(), c) == components_.end()) continue;
        if (!c->createdDone_) {
            c->createdDone_ = true;
            c->created();
        }
    }
    building_ = false;
    if (!inFrame_) destroyPendingObjects();
}

void Engine::destroyPendingObjects()
{
    // The list is moved out first: a destroyed() call may ask for more removals, which would
    // otherwise grow the vector during the loop. In a frame those wait for the next flush.
    auto doomed = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& [obj, token] : doomed) {
        // An object removed with a destroyed ancestor is already gone.
        auto alive = token.lock();
        if (alive && *alive) destroyNow(obj);
    }
}

SceneObject* Engine::instantiate(const SceneObject& templ, SceneObject* parent)
{
    // Without a parent the copy goes under the canvas. It is switched on whatever the template's
    // own state, so a hidden template gives a shown copy.
    SceneObject* copy = templ.cloneInto(parent ? parent : root_.get());
    copy->setActive(true);
    copy->setEngineRecursive(this);
    return copy;
}

void Engine::destroy(SceneObject* obj)
{
    // The root cannot be destroyed this way, and a second request for the same object is ignored,
    // so it is queued at most once.
    if (!obj || obj == root_.get() || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    if (inFrame_ || building_ || routineDepth_ > 0)
        pendingDestroy_.emplace_back(obj, obj->token());
    else
        destroyNow(obj);
}

void Engine::destroyNow(SceneObject* obj)
{
    destroyComponents(obj);
    // The parent is read before the erase, which frees the object; obj must not be used after
    // that.
    SceneObject* parent = obj->parent_;
    if (!parent) return;
    auto& siblings = parent->children_;
    std::erase_if(siblings, [obj](const std::unique_ptr<SceneObject>& c) { return c.get() == obj; });
    parent->childrenChanged();
}

void Engine::flushDeferred()
{
    // Objects go first, as their components stop their routines, which the next step then frees.
    // The scene change comes last because it replaces the whole tree.
    destroyPendingObjects();
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) {
        // A routine still on the call stack keeps its frame until a later flush.
        if (r->running) return false;
        if (r->stopped || !r->handle || r->handle.done()) {
            *r->alive = false;
            if (r->handle) r->handle.destroy();
            r->handle = {};
            return true;
        }
        return false;
    });
    if (!pendingScene_.empty()) {
        // The name is taken out before the build, so a load requested by the new scene is stored
        // afresh and waits for another flush.
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        buildScene(next);
    }
}

// Frame ----------------------------------------------------------------------------

void Engine::step(float dt)
{
    if (dt < 0.0f) dt = 0.0f;
    inFrame_ = true;
    ++frame_;
    frameTime_ = dt;
    // Components, tweens and game time use the scaled step, while the services get real time: with
    // a scale of 0.5, a 0.02 s frame advances the game by 0.01 s.
    const float scaled = dt * timeScale_;
    time_ += static_cast<double>(scaled);
    tweens_.setFrame(frame_);
    backKeyThisFrame_ = false;
    // Negative means that nobody has asked for a wake; a request lasts for one frame and must be
    // repeated.
    wakeWithin_ = -1.0;

    services_.poll(dt);

    // Input that a handler queues lands in the emptied list and is handled next frame.
    auto events = std::move(input_);
    input_.clear();
    for (auto& e : events) handle(e);

    // First runs, then steps, for components whose objects are shown.
    // A component of the snapshot is still there while none has gone since it was taken.
    std::vector<Component*> snapshot = components_;
    unsigned long long removed = componentsRemoved_;
    // Compares the pointer without following it, and searches the list only after a removal.
    auto isLive = [this, &removed](Component* c) {
        return componentsRemoved_ == removed || std::find(components_.begin(), components_.end(), c) != components_.end();
    };
    for (Component* c : snapshot) {
        if (!isLive(c) || !c->createdDone_ || c->firstRunDone_) continue;
        // A hidden component keeps its first run for the frame in which its object is shown.
        if (!c->object_ || !c->object_->activeInHierarchy()) continue;
        c->firstRunDone_ = true;
        c->firstRun();
    }
    // A new snapshot leaves out components removed during the first runs. Those added meanwhile
    // are in it but are skipped until their own first run next frame.
    snapshot = components_;
    removed = componentsRemoved_;
    for (Component* c : snapshot) {
        if (!isLive(c) || !c->firstRunDone_) continue;
        if (!c->object_ || !c->object_->activeInHierarchy()) continue;
        c->step(scaled);
    }

    // Routines due now resume before the tweens move; the second pass comes after drawing.
    resumeDue(false);
    tweens_.update(scaled);

    if (onDraw) onDraw();
    resumeDue(true);

    // The frame still counts as open here, so a load requested during the flush is stored rather
    // than starting a build inside another.
    flushDeferred();
    inFrame_ = false;
}

void Engine::wakeWithin(double seconds)
{
    if (seconds < 0.0) seconds = 0.0;
    // The earliest request wins: after 5, 2 and 3 seconds the value is 2.
    if (wakeWithin_ < 0.0 || seconds < wakeWithin_) wakeWithin_ = seconds;
}

// Gives the real seconds the caller may idle: 0 asks for a frame now, and infinity means that
// nothing is scheduled.
double Engine::secondsUntilNextChange() const
{
    if (!input_.empty() || !pendingScene_.empty() || tweens_.moving()) return 0.0;
    // An answer on its way comes from a poll, at a moment nobody can tell.
    if (services_.busy()) return 0.0;
    double next = wakeWithin_ >= 0.0 ? wakeWithin_ : std::numeric_limits<double>::infinity();
    for (const auto& r : routines_) {
        if (r->stopped || !r->handle || r->handle.done()) continue;
        if (r->wait != WaitKind::Seconds) return 0.0;
        if (!r->wakes || timeScale_ <= 0.0f) continue;  // no wake of its own; game time stands still
        // Game time is turned into real time: resuming at 12 with the clock at 10 and a scale of
        // 0.5 takes 4 seconds.
        next = std::min(next, std::max(0.0, (r->resumeAt - time_) / static_cast<double>(timeScale_)));
    }
    return next;
}

void Engine::quit()
{
    if (quitRequested_) return;
    quitRequested_ = true;
    if (onQuit) onQuit();
}

// Layout ---------------------------------------------------------------------------

Rect Engine::rectOf(const SceneObject& obj) const
{
    const SceneObject* parent = obj.parent();
    // The recursion ends at the root or at a world object, whose place does not depend on its
    // parent's rectangle.
    if (!parent || obj.world) return rectIn(obj, {});
    return rectIn(obj, rectOf(*parent));
}

Rect Engine::rectIn(const SceneObject& obj, const Rect& p) const
{
    const SceneObject* parent = obj.parent();
    if (!parent) {
        return {obj.rect.anchoredPosition.x, obj.rect.anchoredPosition.y, obj.rect.sizeDelta.x, obj.rect.sizeDelta.y};
    }
    if (obj.world) {
        const Vec3 wp = obj.worldPosition();
        const Vec2 c = worldToCanvas(wp);
        const float u = worldUnitInCanvas();
        const float w = obj.rect.sizeDelta.x * u, h = obj.rect.sizeDelta.y * u;
        return {c.x - w * obj.rect.pivot.x, c.y - h * obj.rect.pivot.y, w, h};
    }
    // The grid decides place and size, so the child's own anchors and size are ignored. Rows fill
    // downwards from the top edge: with 3 columns, index 4 falls in column 1 of row 1. A column
    // count below 1 is taken as 1, which avoids dividing by zero.
    if (const GridLayout* g = parent->grid()) {
        const int index = obj.shownSiblingsBefore();
        const int cols = std::max(1, g->columns);
        const int col = index % cols, row = index / cols;
        const float x = p.x + g->paddingLeft + static_cast<float>(col) * (g->cellSize.x + g->spacing.x);
        const float top = p.y + p.h - g->paddingTop - static_cast<float>(row) * (g->cellSize.y + g->spacing.y);
        return {x, top - g->cellSize.y, g->cellSize.x, g->cellSize.y};
    }
    const RectTransform& r = obj.rect;
    const Vec2 aMin{p.x + p.w * r.anchorMin.x, p.y + p.h * r.anchorMin.y};
    const Vec2 aMax{p.x + p.w * r.anchorMax.x, p.y + p.h * r.anchorMax.y};
    // The size is the anchor span plus sizeDelta. In a parent 1000 wide, anchors 0 to 1 with
    // sizeDelta -40 give 960; with pivot 0.5 and no offset the left edge is at 20. Equal anchors
    // leave sizeDelta as the full size.
    const Vec2 size{aMax.x - aMin.x + r.sizeDelta.x, aMax.y - aMin.y + r.sizeDelta.y};
    const Vec2 ref{aMin.x + (aMax.x - aMin.x) * r.pivot.x, aMin.y + (aMax.y - aMin.y) * r.pivot.y};
    const Vec2 pivotPos = ref + r.anchoredPosition;
    return {pivotPos.x - size.x * r.pivot.x, pivotPos.y - size.y * r.pivot.y, size.x, size.y};
}

Vec2 Engine::worldToCanvas(Vec3 w) const
{
    const float u = worldUnitInCanvas();
    // The world origin lies at the centre of the canvas, so it moves when the canvas height
    // changes.
    return {kCanvasWidth * 0.5f + w.x * u, canvasHeight_ * 0.5f + w.y * u};
}

void Engine::setCanvasHeight(float height)
{
    // The finite check comes first because clamp would let a NaN through and spoil every rectangle
    // derived from it.
    canvasHeight_ = std::isfinite(height) ? std::clamp(height, kCanvasHeight, kTallestCanvasHeight) : kCanvasHeight;
    root_->rect.sizeDelta.y = canvasHeight_;
}

// Input ------------------------------------------------------------------------------

static Engine::InputEvent event(Engine::InputEvent::Kind kind, Vec2 p = {}, float amount = 0.0f)
{
    Engine::InputEvent e;
    e.kind = kind;
    e.p = p;
    e.amount = amount;
    return e;
}
// Pointer, key and text calls only queue an event; its effects happen inside the next step().
void Engine::pointerDown(Vec2 p) { input_.push_back(event(InputEvent::Kind::Down, p)); }
void Engine::pointerMove(Vec2 p) { input_.push_back(event(InputEvent::Kind::Move, p)); }
void Engine::pointerUp(Vec2 p) { input_.push_back(event(InputEvent::Kind::Up, p)); }
void Engine::wheel(Vec2 p, float steps) { input_.push_back(event(InputEvent::Kind::Wheel, p, steps)); }
void Engine::keyDown(Key key)
{
    InputEvent e = event(InputEvent::Kind::Key);
    e.key = key;
    input_.push_back(e);
}
void Engine::textInput(const std::u16string& text)
{
    InputEvent e = event(InputEvent::Kind::Text);
    e.text = text;
    input_.push_back(e);
}

SceneObject* Engine::hitTestIn(SceneObject* obj, Vec2 p, const Rect& parentRect)
{
    // A hidden object takes its whole subtree out of the test.
    if (!obj->activeSelf()) return nullptr;
    const Rect r = rectIn(*obj, parentRect);
    if (obj->scroll() && !r.contains(p)) return nullptr;  // clipped
    SceneObject* hit = nullptr;
    const bool control = obj->clickable() || obj->toggle();
    const bool takes = (obj->image() && obj->image()->raycastTarget) || control;
    const Rect area = control ? pressRectFrom(r) : r;
    // The press area may be larger than the drawn one, but an object without width or height takes
    // nothing, which also keeps the divisions below valid.
    if (takes && area.contains(p) && r.w > 0 && r.h > 0) {
        bool ok = true;
        // The alpha of the drawn shape decides only inside it; the grown margin always takes.
        if (r.contains(p) && obj->image() && obj->image()->minAlphaHit > 0.0f) {
            const Vec2 uv{(p.x - r.x) / r.w, (p.y - r.y) / r.h};
            ok = obj->image()->alphaAt(uv) >= obj->image()->minAlphaHit;
        }
        if (ok) hit = obj;
    }
    // A later hit replaces an earlier one, so children win over their parent and later siblings
    // over earlier ones. A child may be hit outside its parent unless a scroll area clips it.
    for (auto& c : obj->children_)
        if (SceneObject* h = hitTestIn(c.get(), p, r)) hit = h;
    return hit;
}

Rect Engine::pressRectOf(const SceneObject& obj) const { return pressRectFrom(rectOf(obj)); }

Rect Engine::pressRectFrom(Rect r) const
{
    if (r.w <= 0 || r.h <= 0) return r;
    if (r.w < minPressSize) {
        // Grows evenly on both sides: if minPressSize were 80, a width of 50 would move left by 15
        // and become 80.
        r.x -= (minPressSize - r.w) / 2;
        r.w = minPressSize;
    }
    if (r.h < minPressSize) {
        r.y -= (minPressSize - r.h) / 2;
        r.h = minPressSize;
    }
    return r;
}

SceneObject* Engine::hitTest(Vec2 p)
{
    SceneObject* hit = nullptr;
    const Rect canvas = rectOf(*root_);
    for (auto& c : root_->children_)
        if (SceneObject* h = hitTestIn(c.get(), p, canvas)) hit = h;
    return hit;
}

SceneObject* Engine::scrollAreaIn(SceneObject* obj, Vec2 p, const Rect& parentRect)
{
    if (!obj->activeSelf()) return nullptr;
    SceneObject* found = nullptr;
    const Rect r = rectIn(*obj, parentRect);
    // The search goes on into the children, so a nested scroll area under the point wins over the
    // outer one.
    if (obj->scroll() && r.contains(p)) found = obj;
    for (auto& c : obj->children_)
        if (SceneObject* s = scrollAreaIn(c.get(), p, r)) found = s;
    return found;
}

SceneObject* Engine::scrollAreaAt(Vec2 p)
{
    return scrollAreaIn(root_.get(), p, {});
}

static void scrollBy(Engine& e, SceneObject* area, float dy)
{
    ScrollArea* s = area->scroll();
    if (!s || !s->content) return;
    const Rect view = e.rectOf(*area);
    const float contentH = e.rectOf(*s->content).h;
    // Content 900 high in a view of 600 can move by 0 to 300; content shorter than the view stays
    // at 0.
    const float maxOffset = std::max(0.0f, contentH - view.h);
    float& y = s->content->rect.anchoredPosition.y;
    y = std::clamp(y + dy, 0.0f, maxOffset);
}

void Engine::press(SceneObject* obj)
{
    // Presses an object without a pointer or hit test, in the order down, toggle, click; hidden
    // objects are ignored.
    if (!obj || !obj->activeInHierarchy()) return;
    if (Clickable* c = obj->clickable(); c && c->interactable && c->onDown) c->onDown();
    if (Toggle* t = obj->toggle()) t->press();
    if (Clickable* c = obj->clickable(); c && c->interactable && c->onClick) c->onClick();
}

void Engine::handle(const InputEvent& e)
{
    switch (e.kind) {
    case InputEvent::Kind::Down: {
        lastPointer_ = e.p;
        dragDistance_ = 0.0f;
        dragScroll_ = scrollAreaAt(e.p);
        // The press may outlast the object, so its token is kept beside the raw pointer and
        // checked before later use.
        dragToken_ = dragScroll_ ? dragScroll_->token() : std::weak_ptr<bool>{};
        SceneObject* hit = hitTest(e.p);
        pressed_ = hit;
        pressedToken_ = hit ? hit->token() : std::weak_ptr<bool>{};
        if (hit)
            if (Clickable* c = hit->clickable(); c && c->interactable && c->onDown) c->onDown();
        break;
    }
    case InputEvent::Kind::Move: {
        const Vec2 d = e.p - lastPointer_;
        lastPointer_ = e.p;
        if (dragScroll_ && !dragToken_.expired()) {
            // Adds up the path, not the net shift: 7 up and 7 down make 14, which passes the limit
            // and also cancels the click. Without a scroll area under the press nothing is added,
            // so movement there does not cancel it.
            dragDistance_ += std::fabs(d.y);
            if (dragDistance_ > 12.0f) scrollBy(*this, dragScroll_, d.y);
        }
        break;
    }
    case InputEvent::Kind::Up: {
        SceneObject* hit = hitTest(e.p);
        // The token matters because a new object could have been given the address of the
        // destroyed one.
        const bool sameObject = pressed_ && !pressedToken_.expired() && hit == pressed_;
        const bool dragged = dragDistance_ > 12.0f;
        if (sameObject && !dragged) {
            // The toggle changes first, so onClick already sees its new state.
            if (Toggle* t = hit->toggle()) t->press();
            if (Clickable* c = hit->clickable(); c && c->interactable && c->onClick) c->onClick();
        }
        pressed_ = nullptr;
        dragScroll_ = nullptr;
        break;
    }
    case InputEvent::Kind::Wheel: {
        if (SceneObject* area = scrollAreaAt(e.p)) scrollBy(*this, area, e.amount * area->scroll()->scrollSpeed);
        break;
    }
    case InputEvent::Kind::Key:
        // Cleared at the start of each step before input is handled, so components can read it in
        // the same frame.
        if (e.key == Key::Escape) backKeyThisFrame_ = true;
        if (onKey) onKey(e.key);
        break;
    case InputEvent::Kind::Text:
        if (onText) onText(e.text);
        break;
    }
}

}  // namespace hexaletra
