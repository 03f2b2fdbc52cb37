// SdlAudio on SDL's "dummy" audio driver: a real mixer without a sound card.

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "sdl/SdlAudio.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// Plays generated clips through SdlAudio and checks the outcome both by its own answers and by
// asking SDL and SDL_mixer directly. tone() makes the clips, and the fixture opens the mixer
// before each test and shuts it down afterwards. Clips run out on the audio thread in real time,
// so tests poll playing() with a bounded number of short delays instead of stepping a clock.
// MixedOutput taps the mixed samples and openDevice() finds the device, which lets the sleep test
// see whether the audio thread is really at work.
AudioClipPtr tone(const char* name, int samples, int rate = 44100)
{
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = rate;
    c->samples.assign(static_cast<std::size_t>(samples), 0);
    // A saw that climbs from -5000 to 4900 every 100 samples. Sample 0 is not zero, which lets the
    // sleep test find where a clip begins after silence.
    for (int i = 0; i < samples; ++i) c->samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i % 100) * 100 - 5000);
    return c;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before open(), because SDL picks its audio driver when the audio subsystem starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.open()) << "the dummy audio driver should always open";
        // SDL_mixer marks a pause with the tick count, which is 0 in the first
        // millisecond after SDL starts; a game never pauses that early.
        SDL_Delay(3);
    }
    void TearDown() override
    {
        // Closed by hand before SDL_Quit(): the audio member is destroyed only after TearDown,
        // when SDL is already shut down.
        audio.close();
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
    }
    // Declared before audio, which keeps its address, so that the log is destroyed last.
    test::CapturingLog log;
    SdlAudio audio{&log};
};

TEST_F(SdlAudioTest, EveryPlayGetsItsOwnVoiceUntilStopped)
{
    // 4410 samples at 44100 Hz last 0.1 s; looping keeps the voices sounding however slowly the
    // test runs.
    const AudioClipPtr loop = tone("loop", 4410);
    const int a = audio.play(loop, 1.0f, true);
    const int b = audio.play(loop, 0.5f, true);
    const int c = audio.play(tone("other rate", 2205, 22050), 1.0f, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(c, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_TRUE(audio.playing(a));
    EXPECT_TRUE(audio.playing(b));
    audio.stop(a);
    EXPECT_FALSE(audio.playing(a));
    EXPECT_TRUE(audio.playing(b));
    EXPECT_TRUE(audio.playing(c));
    // A null clip gives -1, the value for no voice, and is not logged as an error.
    EXPECT_EQ(audio.play(nullptr, 1.0f, false), -1);
    EXPECT_EQ(log.errors(), 0);
}

// A voice number has to stay distinct from the channel it used. If it were the bare channel,
// stopping the finished voice would silence the music now playing there.
TEST_F(SdlAudioTest, StoppingAFinishedVoiceLeavesTheSoundThatTookItsChannel)
{
    const int shortVoice = audio.play(tone("short", 100), 1.0f, false);
    ASSERT_GE(shortVoice, 0);
    // 100 samples take about 2 ms; the loop allows up to 200 * 5 ms = 1 s before the check below
    // fails.
    for (int i = 0; i < 200 && audio.playing(shortVoice); ++i) SDL_Delay(5);
    ASSERT_FALSE(audio.playing(shortVoice));
    const int music = audio.play(tone("music", 44100), 1.0f, true);  // takes the free channel
    ASSERT_GE(music, 0);
    audio.stop(shortVoice);  // what an audio source does before playing its clip again
    EXPECT_TRUE(audio.playing(music));
}

TEST_F(SdlAudioTest, PauseHoldsEveryVoiceIncludingOnesStartedDuringIt)
{
    const AudioClipPtr loop = tone("loop", 4410);
    audio.play(loop, 1.0f, true);
    audio.play(loop, 1.0f, true);
    audio.setPaused(true);
    EXPECT_TRUE(audio.paused());
    // With -1 Mix_Paused returns how many channels are paused, here both loops.
    EXPECT_EQ(Mix_Paused(-1), 2);
    const int during = audio.play(loop, 1.0f, false);
    // A held voice still counts as playing. This one does not loop, yet it cannot run out while
    // paused.
    EXPECT_TRUE(audio.playing(during));
    EXPECT_EQ(Mix_Paused(-1), 3);
    audio.setPaused(false);
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(SdlAudioTest, MasterVolumeCoversEveryChannelAndIsClamped)
{
    audio.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.5f);
    // A volume of -1 only asks SDL_mixer for the current value. MIX_MAX_VOLUME is 128, so 0.5
    // reads back as 64.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.setMasterVolume(0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    audio.setMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

// The mixed output as it leaves the mixer, from the audio thread.
struct MixedOutput {
    // Guards samples, which the audio thread appends to; the buffer count is atomic and can be
    // read without it.
    std::mutex lock;
    std::vector<std::int16_t> samples;  // the mixer's one channel
    std::atomic<int> buffers{0};
    static void post(void* self, Uint8* stream, int len)
    {
        auto* out = static_cast<MixedOutput*>(self);
        std::lock_guard<std::mutex> hold(out->lock);
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        // len is in bytes and a sample takes two, hence len / 2 samples.
        out->samples.insert(out->samples.end(), s, s + len / 2);
        ++out->buffers;
    }
};

// SDL_mixer does not hand out its device number, so this looks for the first device that is open,
// whether playing or paused. SDL reports unknown numbers as stopped, and 0 is never a valid
// device.
SDL_AudioDeviceID openDevice()
{
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// Walks one device through each reason to sleep in turn: nothing played yet, a clip that ended,
// voices held by a pause, and a master volume of 0. After each it checks what wakes the device
// again.
TEST_F(SdlAudioTest, TheDeviceSleepsWhileSilentAndWakesBeforeTheNextClipsFirstSample)
{
    const SDL_AudioDeviceID device = openDevice();
    ASSERT_NE(device, 0u);
    audio.sleepWhileSilent();  // nothing sounds yet
    EXPECT_TRUE(audio.asleep());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PAUSED);

    const int first = audio.play(tone("first", 441), 1.0f, false);
    ASSERT_GE(first, 0);
    EXPECT_FALSE(audio.asleep());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PLAYING);
    audio.sleepWhileSilent();  // still sounding: stays awake
    EXPECT_FALSE(audio.asleep());
    for (int i = 0; i < 400 && audio.playing(first); ++i) SDL_Delay(5);
    ASSERT_FALSE(audio.playing(first));
    audio.sleepWhileSilent();
    EXPECT_TRUE(audio.asleep()) << "silent after the clip ended";
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PAUSED);

    // Asleep, the device's thread mixes nothing.
    MixedOutput out;
    Mix_SetPostMix(&MixedOutput::post, &out);
    SDL_Delay(120);  // several 23 ms buffers
    EXPECT_EQ(out.buffers.load(), 0);

    // The next clip reaches the output whole, from its first sample.
    const AudioClipPtr clip = tone("second", 4410);
    const int second = audio.play(clip, 1.0f, false);
    ASSERT_GE(second, 0);
    for (int i = 0; i < 400 && audio.playing(second); ++i) SDL_Delay(5);
    // The last samples may still be on their way to the callback when the voice ends.
    SDL_Delay(60);
    // Taken off before out.lock is held: this call waits for the audio thread, which could itself
    // be waiting for that lock inside post(). It also has to happen before out goes out of scope.
    Mix_SetPostMix(nullptr, nullptr);
    std::lock_guard<std::mutex> hold(out.lock);
    std::size_t start = 0;
    while (start < out.samples.size() && out.samples[start] == 0) ++start;
    // Requires start + 4410 <= size, so that the whole clip lies within the recorded output and
    // the loop below stays in range.
    ASSERT_LT(start + clip->samples.size(), out.samples.size() + 1) << "the clip was mixed";
    // (SDL_mixer softens a clip's last couple of samples against a click.)
    for (std::size_t i = 0; i + 8 < clip->samples.size(); ++i)
        ASSERT_EQ(out.samples[start + i], clip->samples[i]) << "sample " << i;

    // Voices held by the pause sound nothing either; the resume wakes the device.
    const int held = audio.play(clip, 1.0f, true);
    audio.setPaused(true);
    audio.sleepWhileSilent();
    EXPECT_TRUE(audio.asleep());
    audio.setPaused(false);
    EXPECT_FALSE(audio.asleep());
    EXPECT_TRUE(audio.playing(held));
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PLAYING);

    // So do voices with the sound switched off (a looping music): a volume wakes them.
    audio.setMasterVolume(0.0f);
    audio.sleepWhileSilent();
    EXPECT_TRUE(audio.asleep());
    audio.play(clip, 1.0f, false);
    EXPECT_TRUE(audio.asleep()) << "an inaudible play does not wake the device";
    // The loop started as held is still going, so raising the volume is enough to wake the device
    // without another play().
    audio.setMasterVolume(0.5f);
    EXPECT_FALSE(audio.asleep());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PLAYING);
}

TEST_F(SdlAudioTest, ClipsInTheMixersFormatAreMixedFromTheirOwnSamplesOthersFromACopy)
{
    const AudioClipPtr own = tone("own", 4410);
    const AudioClipPtr other = tone("other rate", 2205, 22050);
    ASSERT_GE(audio.play(own, 1.0f, false), 0);
    ASSERT_GE(audio.play(other, 1.0f, false), 0);
    // Equal addresses show that the mixer reads the clip's own memory, so those samples must stay
    // alive and unchanged while the clip sounds.
    EXPECT_EQ(audio.chunkSamples(own), static_cast<const void*>(own->samples.data()));
    EXPECT_NE(audio.chunkSamples(other), static_cast<const void*>(other->samples.data()));
    // Without this a null pointer would also pass the inequality above.
    EXPECT_NE(audio.chunkSamples(other), nullptr);
}

// Stands outside the fixture, whose SetUp insists on a device that opens. Without one, play()
// returns -1 and stop() accepts any number, while volume and pause are still remembered.
TEST(SdlAudioWithoutDevice, LogsOneLineAndPlaysSilently)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::CapturingLog log;
    {
        SdlAudio audio(&log);
        EXPECT_FALSE(audio.open());
        EXPECT_FALSE(audio.isOpen());
        EXPECT_EQ(audio.play(tone("t", 100), 1.0f, false), -1);
        audio.stop(3);
        audio.setMasterVolume(0.25f);
        audio.setPaused(true);
        audio.sleepWhileSilent();
        EXPECT_FALSE(audio.asleep());
        EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
        EXPECT_TRUE(audio.paused());
    }
    // Counted after the inner block, so a line logged by the destructor would be caught as well.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.countContaining("audio: no audio device, playing silently"), 1);
    EXPECT_EQ(log.errors(), 1) << "a warning: it reaches a quiet terminal too";
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
