#pragma once
// Small helpers on scene objects shared by the screens' components.

#include "engine/Parts.h"
#include "platform/Types.h"

namespace hexaletra {
class SceneObject;
}

namespace hexaletra::Utils {

class Extensions final {
public:
    // Adds a new audio source to `obj` with `clip`, looping `loop` and volume `volume`.
    // With `playAwake` the source is marked play-on-creation and starts at once.
    // Returns the source, owned by the object; nullptr without an object.
    static AudioSource* AddAudio(SceneObject* obj, AudioClipPtr clip, bool loop, bool playAwake, float volume);
};

}  // namespace hexaletra::Utils
