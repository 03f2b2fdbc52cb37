/*
 * Implements the coroutine's ownership, its error exit and its frame-loop waits. Each
 * await_suspend here only notes in the RoutineState what is awaited and since which frame; it
 * resumes nothing itself. The state and its owner must be set before the first wait, because they
 * are read unchecked.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "platform/Log.h"

namespace hexaletra {

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception()
{
    // A routine that throws ends there; the game goes on.
    std::string what = "routine failed";
    try {
        // Rethrows the exception in flight to learn its type; one not derived from std::exception
        // leaves the plain message.
        throw;
    } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
    } catch (...) {
    }
    if (state && state->owner) state->owner->log().error(what);
}

void WaitSeconds::await_suspend(Routine::Handle h) const
{
    RoutineState* s = h.promise().state;
    Engine& e = s->owner->engine();
    s->wait = WaitKind::Seconds;
    s->resumeAt = e.time() + static_cast<double>(seconds);
    s->wakes = wakes;
    s->waitFrame = e.frameCount();
}

void WaitNextFrame::await_suspend(Routine::Handle h) const
{
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::NextFrame;
    s->waitFrame = s->owner->engine().frameCount();
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const
{
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::EndOfFrame;
    s->waitFrame = s->owner->engine().frameCount();
}

}  // namespace hexaletra
