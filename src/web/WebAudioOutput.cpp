/*
 * Plays sound clips through the page's audio object. A clip's samples are handed to the page on
 * its first play, and the id that comes back is reused for later plays of the same clip. Voice
 * numbers come from the page too and are passed back to it to stop a sound. When the page has no
 * audio, plays return -1, while master volume and pause are still remembered here.
 */
#include "web/WebAudioOutput.h"

#include <emscripten.h>

#include <algorithm>

namespace hexaletra {

namespace {

// -1 when the page has no audio.
EM_JS(int, hx_audio_buffer, (const short* samples, int count, int rate), {
    const audio = globalThis.hexaletraPage && globalThis.hexaletraPage.audio;
    return audio ? audio.buffer(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate) : -1;
});
EM_JS(int, hx_audio_play, (int buffer, float volume, int loop), {
    const audio = globalThis.hexaletraPage && globalThis.hexaletraPage.audio;
    return audio ? audio.play(buffer, volume, !!loop) : -1;
});
// These three use the page's audio object without testing for it, so the callers ask
// hx_audio_available() first.
EM_JS(void, hx_audio_stop, (int voice), { globalThis.hexaletraPage.audio.stop(voice); });
EM_JS(void, hx_audio_master, (float volume), { globalThis.hexaletraPage.audio.master(volume); });
EM_JS(void, hx_audio_pause, (int paused), { globalThis.hexaletraPage.audio.pause(!!paused); });
EM_JS(int, hx_audio_available, (), { return globalThis.hexaletraPage && globalThis.hexaletraPage.audio ? 1 : 0; });

}  // namespace

int WebAudioOutput::play(const AudioClipPtr& clip, float volume, bool loop)
{
    if (!clip || clip->samples.empty() || !hx_audio_available()) return -1;
    auto found = buffers_.find(clip.get());
    if (found == buffers_.end()) {
        const int id = hx_audio_buffer(clip->samples.data(), static_cast<int>(clip->samples.size()), clip->sampleRate);
        // A failed upload is not recorded, so the next play of the clip tries again.
        if (id < 0) return -1;
        found = buffers_.emplace(clip.get(), id).first;
        kept_[clip.get()] = clip;  // the address stays this clip's while the buffer is known
    }
    return hx_audio_play(found->second, std::clamp(volume, 0.0f, 1.0f), loop ? 1 : 0);
}

void WebAudioOutput::stop(int voice)
{
    if (voice >= 0 && hx_audio_available()) hx_audio_stop(voice);
}

void WebAudioOutput::setMasterVolume(float volume)
{
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (hx_audio_available()) hx_audio_master(master_);
}

void WebAudioOutput::setPaused(bool paused)
{
    paused_ = paused;
    if (hx_audio_available()) hx_audio_pause(paused ? 1 : 0);
}

}  // namespace hexaletra
