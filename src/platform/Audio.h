#pragma once
// Audio output: plays clips on voices, one master volume, one global pause.

#include "platform/Types.h"

namespace hexaletra {

class Audio {
public:
    virtual ~Audio() = default;
    // Starts a clip from its beginning; returns a voice id (>= 0) or -1 when it cannot play.
    virtual int play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setMasterVolume(float volume) = 0;  // 0..1, all audio
    virtual float masterVolume() = 0;
    virtual void setPaused(bool paused) = 0;         // pauses every voice
    virtual bool paused() = 0;
};

}  // namespace hexaletra
