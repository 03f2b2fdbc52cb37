// The engine's timed routines: starting one (its first step runs inside the starting
// call), resuming those whose wait is over, stopping them by owner and name.

#include "engine/Engine.h"

#include <memory>
#include <vector>

namespace hexaletra {

void Engine::startRoutine(Component* owner, const std::string& name, Routine routine)
{
    Routine::Handle h = routine.release();
    if (!h) return;
    auto state = std::make_unique<RoutineState>();
    state->handle = h;
    state->owner = owner;
    state->name = name;
    h.promise().state = state.get();
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    runRoutine(*raw);  // the first step runs inside the starting call
    if (!inFrame_ && routineDepth_ == 0) flushOutsideFrame();
}

void Engine::flushOutsideFrame()
{
    // A routine started outside a frame may have asked for destroys or a scene load.
    destroyPendingObjects();
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        buildScene(next);
    }
}

void Engine::runRoutine(RoutineState& s)
{
    if (s.stopped || !s.handle || s.handle.done()) return;
    s.wait = WaitKind::None;
    s.externalReady = false;
    s.running = true;
    ++routineDepth_;
    s.handle.resume();
    --routineDepth_;
    s.running = false;
    if (s.stopped && s.handle) {
        // Stopped from inside itself: destroy now that it is suspended.
        *s.alive = false;
    }
}

void Engine::stopRoutines(Component* owner, const std::string& name)
{
    for (auto& r : routines_) {
        if (r->owner == owner && r->name == name && !r->stopped) {
            r->stopped = true;
            *r->alive = false;
        }
    }
}

void Engine::stopRoutines(Component* owner)
{
    for (auto& r : routines_) {
        if (r->owner == owner && !r->stopped) {
            r->stopped = true;
            *r->alive = false;
        }
    }
}

int Engine::runningRoutines(const Component* owner, const std::string& name) const
{
    int n = 0;
    for (auto& r : routines_)
        if (r->owner == owner && r->name == name && !r->stopped && r->handle && !r->handle.done()) ++n;
    return n;
}

void Engine::resumeDue(bool endOfFrame)
{
    std::vector<RoutineState*> due;
    for (auto& r : routines_) {
        if (r->stopped || !r->handle || r->handle.done() || r->running) continue;
        if (r->owner && r->owner->object_ && !r->owner->object_->activeInHierarchy()) {
            // Routines keep running on hidden objects: they belong to the component.
        }
        bool ready = false;
        if (endOfFrame) {
            ready = r->wait == WaitKind::EndOfFrame;
        } else {
            switch (r->wait) {
            case WaitKind::Seconds:
                ready = frame_ > r->waitFrame && time_ + 1e-9 >= r->resumeAt;
                break;
            case WaitKind::NextFrame:
                ready = frame_ > r->waitFrame;
                break;
            case WaitKind::External:
                ready = r->externalReady;
                break;
            default:
                break;
            }
        }
        if (ready) due.push_back(r.get());
    }
    for (RoutineState* r : due) runRoutine(*r);
}

}  // namespace hexaletra
