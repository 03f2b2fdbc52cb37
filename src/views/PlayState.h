#pragma once
// What the views read of the day in play and ask of the screens: the screen shown and the
// change to another, today's rank standing, the palette. The game controller (game/Game)
// answers; the views hold it through this and nothing more of it.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace hexaletra {

struct TextLabel;

// Where the player stands on today's ranks.
struct RankStanding {
    int32_t found = 0;           // words found today
    int32_t listSize = 0;        // words of today's list
    float wordsPerRank = 0.0f;   // the list's size divided by ten, as the ranks are cut
    int32_t rank = 0;            // the rank reached (Ranks::rankFor of the three above)
};

class PlayState {
public:
    virtual ~PlayState() = default;

    // The screen shown: 1 home, 2 play, 3 words, 4 profile.
    virtual int32_t activeScreen() const = 0;
    // Shows the screen named after its tab ("Button Home", ...).
    virtual void ChangeScreen(const std::u16string& activeScreen) = 0;
    virtual RankStanding rankStanding() const = 0;
    // The body text's colour that the palette painted last.
    virtual Color bodyText() const = 0;
    // Paints the palette chosen in the settings anew.
    virtual void repaint() = 0;
    // The captions that are black on teal in the light palette (share, rate).
    virtual std::array<TextLabel*, 2> captionsOnTeal() const = 0;
};

}  // namespace hexaletra
