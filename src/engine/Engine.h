#pragma once
// The engine: the scene's object tree, components, routines and tweens, the frame
// loop, input with hit testing, layout, and scene loading by name. No backend here:
// a drawing backend hooks in through `onDraw`, and the headless driver steps it in tests.
//
// One frame, step(dt):
//   time advances by dt × timeScale; services deliver their answers; queued input is
//   handled; components that are due run first, then every shown component steps;
//   routines whose waits are over resume; tweens advance; the frame is drawn;
//   end-of-frame waits resume; deferred destroys and a requested scene load happen.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "platform/Services.h"

namespace hexaletra {

enum class Key { Backspace, Enter, Space, Escape, Other };

// The camera's view is that of the 1080 x 1920 canvas; a taller canvas (Engine::setCanvasHeight)
// shows more of the world above and below it at the same scale.
struct Camera {
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float aspectRatio = 1080.0f / 1920.0f;  // view width over height: the canvas's
    float aspect() const { return aspectRatio; }
};

class Engine {
public:
    static constexpr float kCanvasWidth = 1080.0f;
    // The height the scenes are laid out for (9:16). A screen of a taller shape (a phone)
    // gets a taller canvas, up to kTallestCanvasHeight, instead of bands above and below.
    static constexpr float kCanvasHeight = 1920.0f;
    static constexpr float kTallestCanvasHeight = 2560.0f;

    explicit Engine(Services& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Services& services() { return services_; }

    // Scenes -----------------------------------------------------------------
    using SceneBuilder = std::function<void(Engine&, SceneObject& root)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    // Destroys every object, component, routine and tween, then builds the named scene.
    // Inside a frame it happens at the end of that frame; outside, at once.
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    SceneObject& root() { return *root_; }
    SceneObject* find(std::string_view name) { return root_->find(name); }
    Camera& camera() { return camera_; }

    // Objects ----------------------------------------------------------------
    // A copy of a template (its tree and parts) under `parent`, shown.
    SceneObject* instantiate(const SceneObject& templ, SceneObject* parent);
    // Removes the object and its subtree at the end of the frame; its components are destroyed.
    void destroy(SceneObject* obj);

    // Time ---------------------------------------------------------------------
    float frameTime() const { return frameTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    double time() const { return time_; }                 // scaled seconds since start
    unsigned long long frameCount() const { return frame_; }
    int frameCap() const { return frameCap_; }
    void setFrameCap(int fps) { frameCap_ = fps; }
    bool inFrame() const { return inFrame_; }

    // Runs one frame with a frame time of dt seconds (unscaled).
    void step(float dt);

    // Input (canvas units, y up) --------------------------------------------------
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    void wheel(Vec2 p, float steps);  // positive scrolls the content up (towards the end)
    void keyDown(Key key);
    void textInput(const std::u16string& text);
    // The topmost shown object at p that takes presses (an image raycast target or a clickable).
    SceneObject* hitTest(Vec2 p);
    // Presses an object directly, as a tap at its centre would (onDown, toggle, onClick).
    void press(SceneObject* obj);
    bool backKeyDown() const { return backKeyThisFrame_; }
    // A finger (or the mouse button) is down on something that takes presses, and the
    // press it began has not ended yet.
    bool pressHeld() const { return pressed_ != nullptr && !pressedToken_.expired(); }
    // Keyboard hooks for the scene (typing letters, Enter, ...).
    std::function<void(Key)> onKey;
    std::function<void(const std::u16string&)> onText;

    // Layout -----------------------------------------------------------------------
    Rect rectOf(const SceneObject& obj) const;            // canvas units, before scale
    // The same given the rect of the object's parent (its rectOf): a walk down the tree
    // hands each rect on instead of climbing to the root again for every object.
    Rect rectIn(const SceneObject& obj, const Rect& parentRect) const;
    // The canvas' height: kCanvasHeight unless set. Setting it (clamped to kCanvasHeight …
    // kTallestCanvasHeight) resizes the root at once, in this scene and the next: objects
    // anchored to its top or bottom keep to that edge, those anchored at its middle stay
    // in the middle.
    float canvasHeight() const { return canvasHeight_; }
    void setCanvasHeight(float height);
    // Where a press on the object counts: its rect, grown about its centre to at least
    // `minPressSize` each way when it is a control (a clickable or a toggle), so a small
    // drawn shape still has a finger-sized press area.
    Rect pressRectOf(const SceneObject& obj) const;
    float minPressSize = 0.0f;  // canvas units; set by the scene
    // The last pointer position handed in (canvas units), for controls that act on where
    // they were pressed.
    Vec2 lastPointer() const { return lastPointer_; }
    Vec2 worldToCanvas(Vec3 world) const;
    float worldUnitInCanvas() const { return kCanvasHeight / (2.0f * camera_.orthographicSize); }

    // Routines and tweens -------------------------------------------------------------
    Tweens& tweens() { return tweens_; }
    void startRoutine(Component* owner, const std::string& name, Routine routine);
    void stopRoutines(Component* owner, const std::string& name);
    void stopRoutines(Component* owner);
    int runningRoutines(const Component* owner, const std::string& name) const;

    // Idle frames ----------------------------------------------------------------------
    // Real seconds from the end of this frame until the scene may change by itself: 0 while
    // a tween moves, a routine waits for a frame or an answer, the services have an answer
    // still to come (Services::busy), or input or a scene load is queued; else the nearest
    // of the routines' timed waits and the components' wake-up requests; infinity when
    // nothing is scheduled. A loop may sleep that long (or until input) instead of
    // stepping frames that change nothing.
    double secondsUntilNextChange() const;
    // A component whose step changes things with time (a countdown, a watchdog) asks to be
    // stepped again within that many real seconds; asked anew in each step.
    void wakeWithin(double seconds);

    // Drawing backend hook: called once a frame after routines and tweens.
    std::function<void()> onDraw;
    // A quit request (from a component or the window); the app's main loop reads it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    std::function<void()> onQuit;  // run once when a quit is requested through quit()
    void quit();

    // Components (engine side) ---------------------------------------------------------
    void registerComponent(Component* c);
    const std::vector<Component*>& components() const { return components_; }
    // The first component of class T (a final class) that has had its creation moment, is
    // not destroyed and whose object is not about to go, other than `except`; nullptr when
    // there is none.
    // Components of which a scene keeps one ask it at their creation.
    template <class T>
    T* liveComponent(const Component* except = nullptr) const
    {
        for (Component* c : components_) {
            if (c == except || !c->createdDone_ || c->destroyedDone_) continue;
            if (c->object() && c->object()->destroyPending()) continue;
            if (auto* t = c->as<T>()) return t;
        }
        return nullptr;
    }

private:
    void resumeDue(bool endOfFrame);
    void runRoutine(RoutineState& state);
    void destroyNow(SceneObject* obj);
    void destroyComponents(SceneObject* obj);
    void clearScene();
    void buildScene(const std::string& name);
    void flushDeferred();
    void flushOutsideFrame();
    void destroyPendingObjects();
    SceneObject* hitTestIn(SceneObject* obj, Vec2 p, const Rect& parentRect);
    Rect pressRectFrom(Rect r) const;
    SceneObject* scrollAreaAt(Vec2 p);
    SceneObject* scrollAreaIn(SceneObject* obj, Vec2 p, const Rect& parentRect);

    Services& services_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::unique_ptr<SceneObject> root_;
    Camera camera_;
    float canvasHeight_ = kCanvasHeight;
    std::vector<Component*> components_;
    unsigned long long componentsRemoved_ = 0;  // times one left components_ (Engine::step's snapshots)
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<std::pair<SceneObject*, std::weak_ptr<bool>>> pendingDestroy_;
    Tweens tweens_;
    bool building_ = false;
    int routineDepth_ = 0;
    std::vector<Component*> awaitingCreated_;

    float frameTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    unsigned long long frame_ = 0;
    int frameCap_ = 60;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool backKeyThisFrame_ = false;
    double wakeWithin_ = -1.0;  // the nearest wake-up asked for in this frame, or none

public:
    struct InputEvent {
        enum class Kind { Down, Move, Up, Wheel, Key, Text } kind = Kind::Down;
        Vec2 p;
        float amount = 0.0f;
        Key key = Key::Other;
        std::u16string text;
    };

private:
    std::vector<InputEvent> input_;
    void handle(const InputEvent& e);
    SceneObject* pressed_ = nullptr;
    std::weak_ptr<bool> pressedToken_;
    SceneObject* dragScroll_ = nullptr;
    std::weak_ptr<bool> dragToken_;
    Vec2 lastPointer_{};
    float dragDistance_ = 0.0f;
};

}  // namespace hexaletra
