/*
 * Plays a scale sequence out and back; the ready flag drops at the start and the sequence's
 * completion raises it again.
 */
#include "game/ButtonScale.h"

#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace hexaletra {

void ButtonScale::Grow(bool bRotation) { Pulse(scaleSize, scaleSpeed, bRotation); }

void ButtonScale::Shrink() { Pulse(-scaleSize, shrinkSpeed, false); }

void ButtonScale::Pulse(float delta, float halfTime, bool bRotation)
{
    if (!ready || !theButton) return;
    ready = false;
    // Read only while no pulse runs, so a half-grown size is not taken for the one to return to.
    originalScale = theButton->rect.localScale;

    // Runs beside the sequence, which does not wait for it: 0.3 s against Grow's 0.4 s.
    if (bRotation) tweens().rotateBy(theButton, 360.0f, rotationSpeed).ease(Ease::Linear);

    const Vec3 target{originalScale.x + delta, originalScale.y + delta, originalScale.z + delta};
    // The completion runs from the tween manager, so it ends with this component.
    tweens()
        .sequence()
        .append(tweens().scale(theButton, target, halfTime))
        .append(tweens().scale(theButton, originalScale, halfTime))
        .onComplete(whileAlive([this] { ReadyAgain(); }));
}

void ButtonScale::ReadyAgain() { ready = true; }

}  // namespace hexaletra
