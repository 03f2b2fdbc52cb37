#pragma once
// The advertising service. Callbacks run once, on the main thread.

#include <functional>

#include "platform/Types.h"

namespace hexaletra {

class Adverts {
public:
    virtual ~Adverts() = default;
    virtual void initialize() = 0;
    virtual void showBanner() = 0;                 // standard banner at the bottom
    virtual void hideBanner() = 0;                 // nothing shown: nothing happens
    virtual bool interstitialAvailable() = 0;
    virtual void showInterstitial(std::function<void()> closed) = 0;
    virtual bool rewardedAvailable() = 0;
    virtual void showRewarded(std::function<void(bool completed)> done) = 0;
    virtual void poll(float frameTime) { (void)frameTime; }
    // An interstitial or a rewarded video is on show, over the whole game.
    virtual bool onShow() const { return false; }
    // The colours of the game's palette for adverts drawn by the game: panel, text, and
    // the accent of the banner strip, the titles and the buttons (under white text).
    virtual void setColours(Color panel, Color text, Color accent)
    {
        (void)panel;
        (void)text;
        (void)accent;
    }
};

}  // namespace hexaletra
