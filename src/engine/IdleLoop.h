#pragma once
// When a frame loop may sleep instead of stepping frames that change nothing, and when the
// endless decorative tweens rest: the rules that the desktop's loop and the page's share.
//
// After a short run of unchanged frames (none after a wake on a deadline) the loop may sleep
// until the scene's next change by itself (Engine::secondsUntilNextChange: a tween, a
// routine's timed wait, a component's wake-up request), at most kMaxIdleWait, or until
// input wakes it. The endless pulses rest after kDecorationPause seconds without input and
// while the window is hidden or unfocused, and go on at the next input.

namespace hexaletra {

class Engine;

class IdleLoop {
public:
    static constexpr int kStillFramesBeforeIdle = 10;
    static constexpr int kStillFramesAfterTimedWake = 0;  // a countdown's tick, a routine's wait: sleep again
    static constexpr double kMaxIdleWait = 1.0;           // seconds
    static constexpr double kDecorationPause = 30.0;      // seconds without input

    // A frame was stepped; `drawn` when it looked different from the one before.
    void frameStepped(bool drawn) { unchangedFrames_ = drawn ? 0 : unchangedFrames_ + 1; }
    // Input came at `now` (seconds): frames run for a while, and the decorations go on.
    void input(double now);
    // The window was uncovered, shown or resized: frames run for a while.
    void woken() { unchangedFrames_ = 0; }
    // Seconds the loop may sleep after this frame; 0: step the next one at the frame rate.
    double sleepAfterFrame(const Engine& engine) const;
    // The loop slept that long and woke on its deadline (`onDeadline`) or on input.
    void slept(double seconds, bool onDeadline);
    // The longest frame time to step the next frame with: a stall (a dragged window, a page in
    // the background) is not a leap in game time, but a sleep is time that passed.
    float maxFrameTime();
    // Rests the endless decorations, or lets them go on, as the time since the last input
    // and the window's state want.
    void updateDecorations(Engine& engine, double now, bool hidden, bool focused) const;

private:
    int unchangedFrames_ = 0;
    bool timedWake_ = false;
    double slept_ = 0.0;
    double lastInput_ = 0.0;
};

}  // namespace hexaletra
