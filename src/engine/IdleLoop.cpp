#include "engine/IdleLoop.h"

#include <algorithm>

#include "engine/Engine.h"

namespace hexaletra {

void IdleLoop::input(double now)
{
    lastInput_ = now;
    unchangedFrames_ = 0;
    timedWake_ = false;
}

double IdleLoop::sleepAfterFrame(const Engine& engine) const
{
    // After a wake on a deadline the frames around it are expected; after input or a change
    // nobody announced (an answer, particles), a longer run of still frames.
    if (unchangedFrames_ < (timedWake_ ? kStillFramesAfterTimedWake : kStillFramesBeforeIdle)) return 0.0;
    const double period = 1.0 / static_cast<double>(engine.frameCap() > 0 ? engine.frameCap() : 60);
    const double wait = std::min(engine.secondsUntilNextChange(), kMaxIdleWait);
    return wait > period ? wait : 0.0;
}

void IdleLoop::slept(double seconds, bool onDeadline)
{
    slept_ = seconds;
    timedWake_ = onDeadline;
}

float IdleLoop::maxFrameTime()
{
    const float longest = 1.0f / 3.0f + static_cast<float>(slept_);
    slept_ = 0.0;
    return longest;
}

void IdleLoop::updateDecorations(Engine& engine, double now, bool hidden, bool focused) const
{
    const bool rest = hidden || !focused || now - lastInput_ > kDecorationPause;
    if (rest != engine.tweens().endlessPaused()) engine.tweens().setEndlessPaused(rest);
}

}  // namespace hexaletra
