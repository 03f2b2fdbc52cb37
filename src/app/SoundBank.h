#pragma once
// The game's sounds, synthesised at start (no sound files): nine short effects and a
// quiet background-music loop, 44.1 kHz mono 16-bit.
//
//   TouchLetter  a soft pluck          ClickButtons  a soft click
//   ShuffleBtn   a whoosh              RemoveBtn     a falling blip
//   OkBtn        a low soft buzz       WinFeedback   a rising two-note chime
//   WinExtra     a bright arpeggio     Remove        a short tick
//   Popup        a rising bloop
// The music is a gentle four-chord progression that loops without a seam.

#include <array>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace hexaletra {

class SoundBank {
public:
    static constexpr int kSampleRate = 44100;
    static const std::array<std::string_view, 9>& effectNames();

    SoundBank();

    // The effect of that name; null for a name that is not one of the nine.
    AudioClipPtr effect(std::string_view name) const;
    const std::vector<AudioClipPtr>& effects() const { return effects_; }
    AudioClipPtr music() const { return music_; }

private:
    std::vector<AudioClipPtr> effects_;
    AudioClipPtr music_;
};

}  // namespace hexaletra
