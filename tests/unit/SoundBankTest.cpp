#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "app/SoundBank.h"

using namespace hexaletra;

namespace {

int peak(const AudioClip& c)
{
    int p = 0;
    for (auto s : c.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

TEST(SoundBank, GivesTheNineEffectsByNameAsShortAudibleClips)
{
    const SoundBank bank;
    std::set<std::size_t> lengths;
    for (std::string_view name : SoundBank::effectNames()) {
        SCOPED_TRACE(std::string(name));
        const AudioClipPtr clip = bank.effect(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->samples.size(), 44100u / 50);  // longer than 20 ms
        EXPECT_LT(clip->samples.size(), 44100u * 2);   // shorter than 2 s
        EXPECT_GT(peak(*clip), 32767 / 5);             // audible
        EXPECT_LT(peak(*clip), 32767 * 6 / 10);        // with headroom
        // Starts and ends near silence: no click at either end.
        EXPECT_LT(std::abs(clip->samples.front()), 2000);
        EXPECT_LT(std::abs(clip->samples.back()), 2000);
        lengths.insert(clip->samples.size());
    }
    EXPECT_EQ(bank.effects().size(), 9u);
    EXPECT_GE(lengths.size(), 7u);  // different sounds, not one sound nine times
    EXPECT_EQ(bank.effect("Nope"), nullptr);
}

TEST(SoundBank, MusicIsAQuietLoopOfAFewSecondsWithoutASeam)
{
    const SoundBank bank;
    const AudioClipPtr music = bank.music();
    ASSERT_NE(music, nullptr);
    const auto& s = music->samples;
    EXPECT_GE(s.size(), 44100u * 3);
    EXPECT_LE(s.size(), 44100u * 20);
    EXPECT_GT(peak(*music), 32767 / 20);
    EXPECT_LT(peak(*music), 32767 / 3);
    // Across the seam the wave bends no more sharply than it does almost anywhere
    // inside: its second difference there is below the 99th percentile of the clip's.
    const long n = static_cast<long>(s.size());
    auto at = [&](long i) { return static_cast<int>(s[static_cast<std::size_t>(((i % n) + n) % n)]); };
    auto bend = [&](long i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    std::vector<int> bends;
    for (long i = 1; i + 1 < n; ++i) bends.push_back(bend(i));
    std::sort(bends.begin(), bends.end());
    const int p99 = bends[bends.size() * 99 / 100];
    EXPECT_LE(bend(0), p99);
    EXPECT_LE(bend(n - 1), p99);
    // And not silent around the seam: the loop really carries on through it.
    int energy = 0;
    for (std::size_t i = s.size() - 2000; i < s.size(); ++i) energy = std::max(energy, std::abs(static_cast<int>(s[i])));
    EXPECT_GT(energy, 300);
}

}  // namespace
