#pragma once
// The game's fixed tuning values. Set once, never changed by a scene or a document.
// The puzzle's own (the longest word line, the bonuses) are PuzzleRules'.

#include <string>

#include "engine/Component.h"

namespace hexaletra {

class Config final : public Component {
public:
    static constexpr float scrTransition = 0.1f;   // screen cross-fade, s
    static constexpr float shuffleFadeOff = 0.3f;  // each fade of the tiles around a deal, s
    static constexpr float messageFadeOff = 0.3f;  // message panel and score box fades, s
    static constexpr float fadeIn = 1.0f;          // start-up cover fade, s
    static constexpr int hora = 0;                 // countdown moment of the new day: hours,
    static constexpr int mins = 0;                 // minutes
    static constexpr int secs = 0;                 // and seconds left

    // This app's store pages (settings).
    static const std::string GP;
    static const std::string APPLE;

    // The connectivity-check address: the site followed by "/GAMES/HEXALETRA/iTest.txt",
    // fixed at first use from the site setting.
    static const std::string& checkInternetURL();
    // The web site (before the first use of checkInternetURL; later calls change nothing there).
    static void setSite(const std::string& siteUrl);
    static const std::string& site();
};

}  // namespace hexaletra
