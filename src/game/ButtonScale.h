#pragma once
// A pulse of one scene object: it grows (or shrinks) by `scaleSize` on each axis and
// comes back, optionally with a full turn. Calls during a pulse are ignored.

#include "engine/Component.h"
#include "platform/Types.h"

namespace hexaletra {

class SceneObject;

class ButtonScale final : public Component {
public:
    SceneObject* theButton = nullptr;  // the object that pulses
    float scaleSize = 0.5f;            // added to (grow) or taken from (shrink) each scale axis

    // Grows and comes back, each half over 0.2 s; with `bRotation` it also turns a further
    // 360 degrees over 0.3 s, linear, beside the pulse.
    void Grow(bool bRotation);
    // Shrinks and comes back, each half over 0.05 s.
    void Shrink();
    bool isReady() const { return ready; }

private:
    Vec3 originalScale{1.0f, 1.0f, 1.0f};
    float scaleSpeed = 0.2f;
    float rotationSpeed = 0.3f;
    float shrinkSpeed = 0.05f;
    bool ready = true;

    void Pulse(float delta, float halfTime, bool bRotation);
    void ReadyAgain();
};

}  // namespace hexaletra
