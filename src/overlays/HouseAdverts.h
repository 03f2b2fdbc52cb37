#pragma once
// The game's own adverts, drawn as panels over the scene: a banner strip at the
// bottom, an interstitial with a close control, and a rewarded "video" (a countdown
// panel the player may watch to the end or skip).
//
// Each kind is ready a short load time after initialise() and again after each show;
// poll(frameTime) advances the load and the countdown in real (unscaled) time.
// Every callback runs once, on the main thread: a closed interstitial calls `closed`,
// a finished video calls `done(true)`, a skipped one `done(false)`. A show request
// that cannot be served (nothing ready) is answered in the next poll, `closed()` or
// `done(false)`, so no caller waits for ever.
//
// The panels are objects of the scene that is current when they are shown. A scene
// reload destroys them; the callback of an advert on show then belongs to a scene
// that is gone and is dropped, and that kind starts loading again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Adverts.h"
#include "overlays/OverlayPanels.h"
#include "overlays/SceneCallbacks.h"

namespace hexaletra {

class Engine;
class SceneObject;

class HouseAdverts final : public Adverts {
public:
    struct Timing {
        float loadSeconds = 2.0f;   // from initialise, or the end of a show, until the next is ready
        float videoSeconds = 5.0f;  // length of the rewarded countdown
    };

    explicit HouseAdverts(Engine& engine);
    HouseAdverts(Engine& engine, Timing timing);

    void initialize() override;
    void showBanner() override;
    void hideBanner() override;
    bool interstitialAvailable() override;
    void showInterstitial(std::function<void()> closed) override;
    bool rewardedAvailable() override;
    void showRewarded(std::function<void(bool completed)> done) override;
    void poll(float frameTime) override;
    bool onShow() const override { return interstitial_.shown.live() || rewarded_.shown.live(); }
    // The cards and their texts take these; a panel on show is repainted.
    void setColours(Color panel, Color text, Color accent) override;

    // What is on show, or null (tests, and whoever drives the window).
    SceneObject* banner() const;
    SceneObject* interstitial() const;
    SceneObject* rewarded() const;
    // Whole seconds the countdown still shows.
    int secondsShown() const;

    static constexpr const char* kBannerName = "HouseBanner";
    static constexpr const char* kInterstitialName = "HouseInterstitial";
    static constexpr const char* kInterstitialCloseName = "HouseInterstitialClose";
    static constexpr const char* kRewardedName = "HouseRewarded";
    static constexpr const char* kRewardedSkipName = "HouseRewardedSkip";
    static constexpr const char* kRewardedCountdownName = "HouseRewardedCountdown";

private:
    // Frame times add up with rounding; a load or countdown this close to its end is over.
    static constexpr float kSlack = 1e-4f;

    // One panel on show: its object, whether it still exists, and which show it is.
    struct Shown {
        SceneObject* object = nullptr;
        std::weak_ptr<bool> alive;
        unsigned serial = 0;
        std::vector<Image*> cards;      // in the palette's panel colour
        std::vector<TextLabel*> texts;  // in its text colour
        std::vector<Image*> accents;    // in the accent colour
        std::vector<TextLabel*> accentTexts;
        bool live() const { return object && !alive.expired(); }
    };
    void paint(const Shown& shown) const;
    // One kind of full-screen advert: its load and what is on show.
    struct Slot {
        float loadLeft = 0.0f;
        Shown shown;
        bool ready() const { return loadLeft <= kSlack && !shown.live(); }
    };

    void closeInterstitial(unsigned serial);
    void finishRewarded(unsigned serial, bool completed);
    void endShow(Slot& slot);
    void refreshCountdown();
    void forget(Slot& slot);
    SceneObject* showPanel(const char* name);

    Engine& engine_;
    Timing timing_;
    bool initialised_ = false;
    unsigned nextSerial_ = 1;
    Shown banner_;
    Slot interstitial_;
    std::function<void()> closed_;
    Slot rewarded_;
    std::function<void(bool)> done_;
    float videoLeft_ = 0.0f;
    Color panel_ = overlay::kPaper;  // the cards
    Color text_ = overlay::kInk;     // the texts on the cards
    Color accent_ = overlay::kAccent;  // the strip, the titles, the buttons
    SceneCallbacks answers_;
};

}  // namespace hexaletra
