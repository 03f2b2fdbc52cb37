#pragma once
// Timed routines: C++20 coroutines stepped by the frame loop.
//
//   Routine Game::FadeNow() {
//       co_await wait(0.5f);                       // scaled time
//       ...
//   }
//   start(FadeNow());                              // runs up to its first wait, now
//   start("DoWork", DoWork());                     // named; stop("DoWork") stops them all
//
// Waits: wait(seconds) in scaled time (always at least until the next frame),
// nextFrame(), endOfFrame() (after drawing), and awaitResult<T>(starter) for a
// callback-style service: `auto r = co_await awaitResult<HttpResult>([&](auto done) { http.get(url, done); });`
// A routine belongs to a component and dies with it.

#include "engine/Coroutine.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace hexaletra {

class Component;

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, External };

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::string name;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;          // scaled engine time
    bool wakes = true;              // a timed wait's end needs a frame of its own
    unsigned long long waitFrame = 0;  // frame in which the wait began
    bool externalReady = false;
    bool stopped = false;
    bool running = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::shared_ptr<void> pendingResult;  // the result slot of an awaitResult wait
};

struct WaitSeconds {
    float seconds;
    bool wakes = true;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds, true}; }
// A timed wait whose end needs no frame of its own: the routine resumes in the first frame
// at or after its time that something else brings (input, another deadline). For a
// routine that has nothing to do at that time unless its owner says so, and whose owner
// then asks for the wake itself (Engine::wakeWithin).
inline WaitSeconds waitWithoutWaking(float seconds) { return WaitSeconds{seconds, false}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }

// Waits for a callback-style operation. The starter receives a function to call
// with the result, once, on the main thread. A result delivered after the routine
// was stopped is dropped.
//
// The starter must capture only trivially destructible things (`this`, references,
// pointers): GCC 12 destroys temporaries of a co_await expression twice, so the
// awaiter and everything in it are kept trivially destructible and the result lives
// in the routine's state. Name the values first: `const std::string url = ...;
// auto r = co_await awaitResult<HttpResult>([&](auto done) { http.get(url, done); });`
template <class T>
struct ResultSlot {
    RoutineState* state = nullptr;
    std::optional<T> value;
};

template <class T, class Starter>
struct WaitResult {
    static_assert(std::is_trivially_destructible_v<Starter>,
                  "capture only this, references or pointers in an awaitResult starter");
    Starter starter;
    ResultSlot<T>* slot = nullptr;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h)
    {
        RoutineState* state = h.promise().state;
        auto owned = std::make_shared<ResultSlot<T>>();
        owned->state = state;
        slot = owned.get();
        state->pendingResult = owned;
        state->wait = WaitKind::External;
        state->externalReady = false;
        std::weak_ptr<ResultSlot<T>> weak = owned;
        starter(std::function<void(const T&)>([weak](const T& value) {
            auto s = weak.lock();  // gone when the routine was stopped or destroyed
            if (!s || s->value.has_value()) return;
            s->value = value;
            s->state->externalReady = true;
        }));
        if (slot->value.has_value()) {  // answered at once: carry on without suspending
            state->wait = WaitKind::None;
            state->externalReady = false;
            return false;
        }
        return true;
    }
    T await_resume()
    {
        RoutineState* state = slot->state;
        T value = std::move(*slot->value);
        state->pendingResult.reset();
        return value;
    }
};

template <class T, class Starter>
WaitResult<T, Starter> awaitResult(Starter starter)
{
    return WaitResult<T, Starter>{starter};
}

}  // namespace hexaletra
