/*
 * Synthesizes the game's sound effects and its looping music from sine waves and noise. Each
 * recipe creates a Mix, adds voices to it at chosen start times and calls clip last, which scales
 * the sum and turns it into 16-bit samples. A voice is a function of the time since its own start
 * and of its length, called once per sample in order. The SoundBank constructor renders everything
 * up front, and effect then finds a finished clip by its name.
 */
#include "app/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace hexaletra {

namespace {

constexpr float kRate = static_cast<float>(SoundBank::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;

// Equal temperament around note 69 at 440 Hz: 12 notes up double the frequency, so 81 gives 880.
float midi(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

// A float buffer that voices add into; with `wrap`, what runs past the end continues at
// the start, so a loop made this way has no seam.
struct Mix {
    std::vector<float> samples;
    bool wrap = false;

    explicit Mix(float seconds, bool loops = false)
        : samples(static_cast<std::size_t>(seconds * kRate), 0.0f), wrap(loops)
    {
    }

    template <class Voice>
    void add(float start, float length, Voice voice)
    {
        const long n = static_cast<long>(samples.size());
        const long first = static_cast<long>(start * kRate);
        const long count = static_cast<long>(length * kRate);
        for (long i = 0; i < count; ++i) {
            long at = first + i;
            if (wrap) at %= n;
            // Without wrap, the part of a voice that runs past the end is cut off here.
            if (at < 0 || at >= n) continue;
            samples[static_cast<std::size_t>(at)] += voice(static_cast<float>(i) / kRate, length);
        }
    }

    AudioClipPtr clip(const std::string& name, float peak) const
    {
        float top = 0.0f;
        for (float s : samples) top = std::max(top, std::fabs(s));
        // The loudest sample sets the level, so the voices' own volumes matter only relative to
        // each other: a top of 1.5 with a peak of 0.45 gives a gain of 0.3. A silent buffer gets
        // gain 0, which avoids dividing by zero.
        const float gain = top > 0.0f ? peak / top : 0.0f;
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->sampleRate = SoundBank::kSampleRate;
        c->samples.reserve(samples.size());
        for (float s : samples)
            c->samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f)));
        return c;
    }
};

// Attack, exponential decay, and a short fade to silence at the very end.
float envelope(float t, float length, float attack, float decay)
{
    const float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float d = decay > 0.0f ? std::exp(-std::max(0.0f, t - attack) / decay) : 1.0f;
    // Over the last 6 ms the level falls in a straight line, to half at 3 ms from the end, so a
    // sound that is still ringing stops without a click.
    const float tail = std::clamp((length - t) / 0.006f, 0.0f, 1.0f);
    return a * d * tail;
}

// A sine gliding from f0 to f1 over the length, phase kept continuous.
auto glide(float f0, float f1, float attack, float decay, float harmonic = 0.0f)
{
    return [=, phase = 0.0f](float t, float length) mutable {
        const float f = f0 + (f1 - f0) * (t / length);
        // Adding up the phase step by step keeps the wave continuous while f changes. It also
        // gives the voice a state, so it must be called once per sample, in order, and start from
        // a fresh copy.
        phase += kTwoPi * f / kRate;
        // Taking off a whole turn keeps the float small and precise, and does not disturb the
        // harmonic at twice the phase.
        if (phase > kTwoPi) phase -= kTwoPi;
        const float s = std::sin(phase) + harmonic * std::sin(2.0f * phase);
        return s * envelope(t, length, attack, decay);
    };
}

// A bell: a fundamental with quickly fading upper partials.
auto bell(float f, float decay)
{
    return [=](float t, float length) {
        const float w = kTwoPi * f * t;
        const float body = std::sin(w) * envelope(t, length, 0.003f, decay);
        // The partials die away in 0.4 and 0.25 of the body's decay time, so the strike is bright
        // and the ring nearly pure.
        const float shimmer = 0.35f * std::sin(2.0f * w) * envelope(t, length, 0.002f, decay * 0.4f) +
                              0.15f * std::sin(3.01f * w) * envelope(t, length, 0.002f, decay * 0.25f);
        return body + shimmer;
    };
}

// Noise through a band-pass whose centre follows `centre(t)`, shaped by `shape(t)`.
template <class Centre, class Shape>
auto filteredNoise(unsigned seed, Centre centre, Shape shape)
{
    // The fixed seed gives the same noise on every run; low and band are the filter's memory
    // between samples.
    return [=, rng = std::mt19937(seed), low = 0.0f, band = 0.0f](float t, float length) mutable {
        std::uniform_real_distribution<float> white(-1.0f, 1.0f);
        // The centre in Hz becomes the filter's step per sample; the cap at 0.9 keeps the feedback
        // from running away at high centres.
        const float f = std::clamp(2.0f * std::sin(3.14159265f * centre(t / length) / kRate), 0.0f, 0.9f);
        const float q = 0.35f;
        // high comes from the previous sample's low and band, then band and low are updated in
        // that order; swapping the steps changes the filter.
        const float high = white(rng) - low - q * band;
        band += f * high;
        low += f * band;
        return band * shape(t / length) * std::min(1.0f, t / 0.002f) * std::clamp((length - t) / 0.006f, 0.0f, 1.0f);
    };
}

AudioClipPtr touchLetter()
{
    Mix m(0.09f);
    m.add(0.0f, 0.09f, glide(1320.0f, 1180.0f, 0.002f, 0.02f, 0.15f));
    return m.clip("TouchLetter", 0.45f);
}

AudioClipPtr clickButtons()
{
    Mix m(0.06f);
    m.add(0.0f, 0.06f, glide(950.0f, 720.0f, 0.001f, 0.012f));
    m.add(0.0f, 0.012f, filteredNoise(7, [](float) { return 3200.0f; }, [](float u) { return 0.6f * (1.0f - u); }));
    return m.clip("ClickButtons", 0.4f);
}

AudioClipPtr shuffleBtn()
{
    Mix m(0.42f);
    m.add(0.0f, 0.42f, filteredNoise(11, [](float u) { return 500.0f + 2600.0f * std::sin(3.14159265f * u); },
                                     [](float u) {
                                         const float s = std::sin(3.14159265f * u);
                                         return s * s;
                                     }));
    return m.clip("ShuffleBtn", 0.4f);
}

AudioClipPtr removeBtn()
{
    Mix m(0.14f);
    m.add(0.0f, 0.14f, glide(660.0f, 330.0f, 0.003f, 0.05f, 0.1f));
    return m.clip("RemoveBtn", 0.4f);
}

AudioClipPtr okBtn()
{
    Mix m(0.28f);
    m.add(0.0f, 0.28f, [](float t, float length) {
        const float w = kTwoPi * 140.0f * t;
        // A softened square: odd harmonics, gently rolled off, with a slow wobble.
        const float s = std::sin(w) + std::sin(3.0f * w) / 4.0f + std::sin(5.0f * w) / 9.0f;
        // Swings between 0.6 and 1.0, 22 times a second.
        const float wobble = 0.8f + 0.2f * std::sin(kTwoPi * 22.0f * t);
        return s * wobble * envelope(t, length, 0.012f, 0.12f);
    });
    return m.clip("OkBtn", 0.35f);
}

AudioClipPtr winFeedback()
{
    Mix m(0.7f);
    m.add(0.0f, 0.5f, bell(midi(88), 0.16f));   // E6
    m.add(0.11f, 0.59f, bell(midi(93), 0.2f));  // A6
    return m.clip("WinFeedback", 0.45f);
}

AudioClipPtr winExtra()
{
    Mix m(1.0f);
    const int notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) {
        const float start = 0.075f * static_cast<float>(i);
        // Each note lasts until the clip's end: the fifth starts at 0.3 s and has 0.7 s left, with
        // a longer decay.
        m.add(start, 1.0f - start, bell(midi(notes[i]), i == 4 ? 0.3f : 0.18f));
    }
    return m.clip("WinExtra", 0.5f);
}

AudioClipPtr removeChar()
{
    Mix m(0.08f);
    m.add(0.0f, 0.08f, glide(520.0f, 380.0f, 0.002f, 0.022f));
    return m.clip("Remove", 0.38f);
}

AudioClipPtr popup()
{
    Mix m(0.18f);
    m.add(0.0f, 0.18f, glide(380.0f, 760.0f, 0.005f, 0.07f, 0.12f));
    return m.clip("Popup", 0.4f);
}

// Cmaj7, Am7, Fmaj7, G6: two seconds each, soft pads with a quiet plucked pattern.
AudioClipPtr backgroundLoop()
{
    constexpr float kChord = 2.0f;
    const int chords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    const int roots[4] = {48, 45, 41, 43};
    // Eight seconds, wrapped: the last pad starts at 6 s, runs to 8.8 and so lands on the first
    // 0.8 s of the loop.
    Mix m(4 * kChord, true);
    for (int c = 0; c < 4; ++c) {
        const float start = kChord * static_cast<float>(c);
        for (int note : chords[c]) {
            const float f = midi(note);
            // The pad overlaps the next chord a little; the last one runs on into the first.
            m.add(start, kChord + 0.8f, [f](float t, float length) {
                const float w = kTwoPi * f * t;
                const float swell = std::min(1.0f, t / 0.6f) * std::clamp((length - t) / 0.8f, 0.0f, 1.0f);
                return (std::sin(w) + 0.25f * std::sin(2.0f * w)) * swell * 0.22f;
            });
        }
        const float fr = midi(roots[c]);
        m.add(start, kChord + 0.5f, [fr](float t, float length) {
            const float swell = std::min(1.0f, t / 0.3f) * std::clamp((length - t) / 0.5f, 0.0f, 1.0f);
            return std::sin(kTwoPi * fr * t) * swell * 0.35f;
        });
        // Positions within the chord, played an octave up: the first chord gives notes 72, 79, 76,
        // 83.
        const int pattern[4] = {0, 2, 1, 3};
        for (int beat = 0; beat < 4; ++beat) {
            const float f = midi(chords[c][pattern[beat]] + 12);
            m.add(start + 0.5f * static_cast<float>(beat), 0.9f, bell(f, 0.25f));
        }
    }
    return m.clip("Music", 0.2f);
}

}  // namespace

// These must match the names that the recipes give their clips, since effect compares against
// those.
const std::array<std::string_view, 9>& SoundBank::effectNames()
{
    static const std::array<std::string_view, 9> names{"TouchLetter", "ClickButtons", "ShuffleBtn", "RemoveBtn", "OkBtn",
                                                       "WinFeedback", "WinExtra",     "Remove",     "Popup"};
    return names;
}

SoundBank::SoundBank()
    : effects_{touchLetter(), clickButtons(), shuffleBtn(), removeBtn(), okBtn(),
               winFeedback(), winExtra(),     removeChar(), popup()},
      music_(backgroundLoop())
{
}

AudioClipPtr SoundBank::effect(std::string_view name) const
{
    for (const AudioClipPtr& c : effects_)
        if (c->name == name) return c;
    // The music is held apart from the effects, so asking for "Music" here gives null too.
    return nullptr;
}

}  // namespace hexaletra
