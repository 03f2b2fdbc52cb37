// SdlAudio on SDL's "dummy" audio driver: a real mixer without a sound card.

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "sdl/SdlAudio.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

AudioClipPtr tone(const char* name, int samples, int rate = 44100)
{
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = rate;
    c->samples.assign(static_cast<std::size_t>(samples), 0);
    for (int i = 0; i < samples; ++i) c->samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i % 100) * 100 - 5000);
    return c;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.open()) << "the dummy audio driver should always open";
        // SDL_mixer marks a pause with the tick count, which is 0 in the first
        // millisecond after SDL starts; a game never pauses that early.
        SDL_Delay(3);
    }
    void TearDown() override
    {
        audio.close();
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
    }
    test::CapturingLog log;
    SdlAudio audio{&log};
};

TEST_F(SdlAudioTest, EveryPlayGetsItsOwnVoiceUntilStopped)
{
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
    EXPECT_EQ(audio.play(nullptr, 1.0f, false), -1);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SdlAudioTest, StoppingAFinishedVoiceLeavesTheSoundThatTookItsChannel)
{
    const int shortVoice = audio.play(tone("short", 100), 1.0f, false);
    ASSERT_GE(shortVoice, 0);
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
    EXPECT_EQ(Mix_Paused(-1), 2);
    const int during = audio.play(loop, 1.0f, false);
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
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.setMasterVolume(0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    audio.setMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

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
        EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
        EXPECT_TRUE(audio.paused());
    }
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.countContaining("audio: no audio device, playing silently"), 1);
    EXPECT_EQ(log.errors(), 1) << "a warning: it reaches a quiet terminal too";
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
