#pragma once
// Audio through SDL_mixer: every play gets its own channel (a voice), one master volume
// covers effects and music alike, one pause holds every voice. Without an audio device
// (a machine with no sound card) it logs one line and stays silent; the game goes on.

#include <map>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/Log.h"

struct Mix_Chunk;

namespace hexaletra {

class SdlAudio final : public Audio {
public:
    explicit SdlAudio(Log* log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; false (and silent from then on) when there is none.
    bool open();
    void close();
    bool isOpen() const { return open_; }

    int play(const AudioClipPtr& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setMasterVolume(float volume) override;
    float masterVolume() override { return master_; }
    void setPaused(bool paused) override;
    bool paused() override { return paused_; }

    // Whether a voice is still sounding (false for finished, stopped or unknown voices).
    bool playing(int voice) const;

    // Called once a frame: while nothing sounds (no voice, every voice held by the pause, or
    // a master volume of nothing), the device is paused and its thread parked, so a silent
    // game wakes nothing. The next audible play, the resume or a volume above nothing starts
    // it again before the next sample.
    void sleepWhileSilent();
    bool asleep() const { return asleep_; }

    // The samples the mixer plays for a clip already played (null for others), for tests.
    const void* chunkSamples(const AudioClipPtr& clip) const;

private:
    struct Chunk;
    Mix_Chunk* chunkFor(const AudioClipPtr& clip);
    int freeChannel();
    static unsigned mixerDevice();
    void wake();
    bool audible() const { return !paused_ && master_ > 0.0f; }

    Log* log_;
    bool open_ = false;
    bool subsystem_ = false;
    float master_ = 1.0f;
    bool paused_ = false;
    unsigned device_ = 0;  // SDL_AudioDeviceID of the mixer's device
    bool asleep_ = false;  // paused, and its lock held by this thread
    int nextVoice_ = 0;
    std::vector<int> voiceOnChannel_;  // the voice each channel played last
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
};

}  // namespace hexaletra
