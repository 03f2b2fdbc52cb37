#pragma once
// Audio in the browser through WebAudio: each clip becomes an AudioBuffer once, each play
// a buffer source through its own gain into one master gain. Browsers start audio only
// after a gesture: the page's script resumes the context on the first touch or key.

#include <map>

#include "platform/Audio.h"

namespace hexaletra {

class WebAudioOutput final : public Audio {
public:
    int play(const AudioClipPtr& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setMasterVolume(float volume) override;
    float masterVolume() override { return master_; }
    void setPaused(bool paused) override;
    bool paused() override { return paused_; }

private:
    std::map<const AudioClip*, int> buffers_;  // clip -> the page's buffer id
    std::map<const AudioClip*, AudioClipPtr> kept_;  // the clips alive while their buffers are
    float master_ = 1.0f;
    bool paused_ = false;
};

}  // namespace hexaletra
