#pragma once
// A component: behaviour attached to a scene object, with four moments.
//   created()   while the scene is built, after every object and wire is in place
//   firstRun()  before its first frame step (only once its object is shown)
//   step(dt)    every frame while its object is shown
//   destroyed() when its object or the scene goes away
// Wiring to other components and objects is plain non-owning pointers set by the scene.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Routine.h"

namespace hexaletra {

class Engine;
class SceneObject;
class Tweens;
struct Services;
class Log;

// A component class's own mark, so that a look-up by type (SceneObject::getComponent,
// Engine::liveComponent) compares one address instead of asking the C++ run-time type
// information, which the page's program is built without.
template <class T>
inline constexpr char componentTypeMark = 0;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void created() {}
    virtual void firstRun() {}
    virtual void step(float frameTime) { (void)frameTime; }
    virtual void destroyed() {}

    SceneObject* object() const { return object_; }
    Engine& engine() const { return *engine_; }
    Services& services() const;
    Log& log() const;
    Tweens& tweens() const;

    // Starts a routine: it runs at once up to its first wait.
    void start(Routine routine);
    // Starts a routine under a name, so that stop(name) can end it.
    void start(const std::string& name, Routine routine);
    // Stops every running routine of that name on this component.
    void stop(const std::string& name);
    void stopAllRoutines();
    // Number of running routines of that name (tests and diagnostics).
    int running(const std::string& name) const;

    bool hasRunFirst() const { return firstRunDone_; }

    // `f` bound to this component's life: the callable returned runs `f` while the
    // component's object lives and does nothing once it is destroyed (or its scene is
    // unloaded). For completions and answers handed to tweens, services and other
    // objects, which may call back after the component is gone.
    template <class F>
    auto whileAlive(F f) const
    {
        return [life = lifetime(), f = std::move(f)](auto&&... args) {
            if (auto alive = life.lock(); alive && *alive) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    friend class Engine;
    friend class SceneObject;
    std::weak_ptr<bool> lifetime() const;  // expires with the object
    // The class this component was added as (SceneObject::addComponent<T>): &componentTypeMark<T>.
    const char* type_ = nullptr;
    template <class T>
    T* as()
    {
        static_assert(std::is_final_v<T>, "components are looked up by their exact class: make it final");
        return type_ == &componentTypeMark<T> ? static_cast<T*>(this) : nullptr;
    }
    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    bool createdDone_ = false;
    bool firstRunDone_ = false;
    bool destroyedDone_ = false;
};

}  // namespace hexaletra
