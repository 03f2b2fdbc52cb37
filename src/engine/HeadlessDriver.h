#pragma once
// Steps an engine without a window: tests build a scene with chosen services and
// advance frames with a chosen frame time, then read labels, visibility, colours
// and opacities straight from the objects.

#include <string>

#include "engine/Engine.h"

namespace hexaletra {

class HeadlessDriver {
public:
    explicit HeadlessDriver(Services& services, float frameTime = 1.0f / 60.0f)
        : engine_(services), frameTime_(frameTime)
    {
    }

    Engine& engine() { return engine_; }
    void setFrameTime(float dt) { frameTime_ = dt; }
    float frameTime() const { return frameTime_; }

    void load(const std::string& scene) { engine_.loadScene(scene); }
    void step() { engine_.step(frameTime_); }
    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i) step();
    }
    // Steps frames until `seconds` of frame time have passed (at least one frame).
    void run(float seconds)
    {
        double left = seconds;
        do {
            step();
            left -= frameTime_;
        } while (left > 1e-6);
    }
    // Steps until the condition holds or the time runs out; true when it held.
    template <class Condition>
    bool runUntil(Condition condition, float maxSeconds)
    {
        double left = maxSeconds;
        while (!condition()) {
            if (left <= 0) return false;
            step();
            left -= frameTime_;
        }
        return true;
    }

    SceneObject* find(std::string_view name) { return engine_.find(name); }
    // A tap on the object (press handlers run at once, outside the frame).
    void press(SceneObject* obj) { engine_.press(obj); }
    // A tap through hit testing at the object's centre, handled in the next frame.
    void tap(SceneObject* obj)
    {
        const Rect r = engine_.rectOf(*obj);
        const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        engine_.pointerDown(c);
        engine_.pointerUp(c);
    }

private:
    Engine engine_;
    float frameTime_;
};

}  // namespace hexaletra
