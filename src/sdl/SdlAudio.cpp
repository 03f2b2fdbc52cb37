#include "sdl/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hexaletra {

namespace {
constexpr int kFirstChannels = 64;
constexpr int kMaxChannels = 256;
}  // namespace

// A clip in the mixer's format: the chunk points into the clip's own samples where they are
// in that format already, otherwise into `bytes`, a converted copy.
struct SdlAudio::Chunk {
    AudioClipPtr clip;  // kept alive, so the address stays this clip's
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
    ~Chunk()
    {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

// alsa-lib writes lines of its own to standard error while it looks for a device (about
// ten on a machine without sound); the game says it in one line of its log instead.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio(Log* log) : log_(log) {}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open()
{
    if (open_) return true;
    int started = 0, opened = 0;
    {
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        // One channel, the clips' own format: a clip is mixed from its samples as they are,
        // without a converted copy (SDL spreads the mix over the device's channels).
        if (started == 0) opened = Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0);
    }
    if (started != 0) {
        if (log_) log_->error(std::string("audio: no audio device, playing silently (") + SDL_GetError() + ")");
        return false;
    }
    subsystem_ = true;
    if (opened != 0) {
        if (log_) log_->error(std::string("audio: no audio device, playing silently (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    open_ = true;
    device_ = mixerDevice();
    Mix_AllocateChannels(kFirstChannels);
    voiceOnChannel_.assign(kFirstChannels, -1);
    Mix_MasterVolume(static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME)));
    Mix_VolumeMusic(static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME)));
    return true;
}

void SdlAudio::close()
{
    wake();
    if (open_) {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        open_ = false;
    }
    chunks_.clear();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

Mix_Chunk* SdlAudio::chunkFor(const AudioClipPtr& clip)
{
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second->chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format, static_cast<Uint8>(channels), freq) < 0) {
        if (log_) log_->error(std::string("audio: cannot convert ") + clip->name + ": " + SDL_GetError());
        return nullptr;
    }
    auto c = std::make_unique<Chunk>();
    c->clip = clip;
    const std::size_t inBytes = clip->samples.size() * sizeof(std::int16_t);
    Uint8* bytes = nullptr;
    if (cvt.needed) {
        cvt.len = static_cast<int>(inBytes);
        c->bytes.resize(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(c->bytes.data(), clip->samples.data(), inBytes);
        cvt.buf = c->bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            if (log_) log_->error(std::string("audio: cannot convert ") + clip->name + ": " + SDL_GetError());
            return nullptr;
        }
        c->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
        bytes = c->bytes.data();
    } else {
        // Already in the mixer's format: the clip's own samples, which the chunk keeps alive
        // and the mixer only reads.
        bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(clip->samples.data()));
    }
    c->chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(cvt.needed ? c->bytes.size() : inBytes));
    if (!c->chunk) return nullptr;
    Mix_Chunk* raw = c->chunk;
    chunks_[clip.get()] = std::move(c);
    return raw;
}

const void* SdlAudio::chunkSamples(const AudioClipPtr& clip) const
{
    const auto it = chunks_.find(clip.get());
    return it == chunks_.end() || !it->second->chunk ? nullptr : it->second->chunk->abuf;
}

int SdlAudio::freeChannel()
{
    const int n = static_cast<int>(voiceOnChannel_.size());
    for (int ch = 0; ch < n; ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (n >= kMaxChannels) return -1;
    const int grown = std::min(kMaxChannels, n * 2);
    Mix_AllocateChannels(grown);
    voiceOnChannel_.resize(static_cast<std::size_t>(grown), -1);
    return n;
}

int SdlAudio::play(const AudioClipPtr& clip, float volume, bool loop)
{
    if (!open_ || !clip) return -1;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return -1;
    const int channel = freeChannel();
    if (channel < 0) return -1;
    // The device wakes before the clip is queued, so the clip's first sample is mixed into
    // the first buffer after it (a play during a pause waits for the resume).
    if (audible()) wake();
    // Paused before it starts, so that a play during a pause waits for the resume.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    if (paused_) Mix_Pause(channel);
    const int voice = nextVoice_++;
    if (nextVoice_ < 0) nextVoice_ = 0;
    voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudio::stop(int voice)
{
    if (!open_ || voice < 0) return;
    // A channel reused by a later play belongs to that play now: stop only our own.
    for (std::size_t ch = 0; ch < voiceOnChannel_.size(); ++ch) {
        if (voiceOnChannel_[ch] == voice) {
            Mix_HaltChannel(static_cast<int>(ch));
            voiceOnChannel_[ch] = -1;
        }
    }
}

bool SdlAudio::playing(int voice) const
{
    if (!open_ || voice < 0) return false;
    for (std::size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

void SdlAudio::setMasterVolume(float volume)
{
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return;
    const int v = static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME));
    Mix_MasterVolume(v);
    Mix_VolumeMusic(v);
    if (audible()) wake();
}

void SdlAudio::setPaused(bool paused)
{
    paused_ = paused;
    if (!open_) return;
    if (audible()) wake();
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// SDL_mixer opens its device without telling which: it is the one open audio device of the
// process (SDL numbers devices from 2; 1 is the legacy SDL_OpenAudio's).
unsigned SdlAudio::mixerDevice()
{
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

void SdlAudio::sleepWhileSilent()
{
    if (!open_ || asleep_ || device_ == 0) return;
    // Held voices (the global pause) and voices at a master volume of nothing (the sound
    // switched off) sound nothing either; they go on from where they were on waking.
    if (audible() && (Mix_Playing(-1) > 0 || Mix_PlayingMusic())) return;
    // A paused SDL device still runs its thread at the buffer rate, writing silence; while
    // this holds the device's lock, that thread waits on it and does not wake at all.
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    asleep_ = true;
}

void SdlAudio::wake()
{
    if (!asleep_) return;
    asleep_ = false;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

}  // namespace hexaletra
