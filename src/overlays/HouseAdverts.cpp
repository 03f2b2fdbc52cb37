/*
 * Shows the game's own adverts as panels built under the engine's root: a banner, an interstitial
 * and a rewarded video. The two full-screen kinds each have a slot with a loading countdown that
 * starts at initialize() and again after each show, and neither can open while the other is up.
 * poll() has to run each frame: it advances loading and the video, notices panels that were
 * destroyed from outside, and delivers the answers to requests that could not be met. Closing a
 * show ends its slot first and calls the caller's callback afterwards.
 */
#include "overlays/HouseAdverts.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "platform/Text.h"
#include "overlays/OverlayPanels.h"

namespace hexaletra {

HouseAdverts::HouseAdverts(Engine& engine) : HouseAdverts(engine, Timing{}) {}

HouseAdverts::HouseAdverts(Engine& engine, Timing timing) : engine_(engine), timing_(timing), answers_(engine) {}

// Later calls return early so that a scene restart does not set a half-finished load back to its
// full time.
void HouseAdverts::initialize()
{
    // Every start of the game scene asks again; the first call starts the loading.
    if (initialised_) return;
    initialised_ = true;
    interstitial_.loadLeft = timing_.loadSeconds;
    rewarded_.loadLeft = timing_.loadSeconds;
}

// These three return null as soon as the object is no longer live, even before poll() has cleared
// the record.
SceneObject* HouseAdverts::banner() const { return banner_.live() ? banner_.object : nullptr; }
SceneObject* HouseAdverts::interstitial() const { return interstitial_.shown.live() ? interstitial_.shown.object : nullptr; }
SceneObject* HouseAdverts::rewarded() const { return rewarded_.shown.live() ? rewarded_.shown.object : nullptr; }

// Rounded up, so the dial still says 1 during the last fraction of a second: 4.2 s left reads 5.
// The clamp keeps an overrun from giving a negative number.
int HouseAdverts::secondsShown() const
{
    return rewarded() ? static_cast<int>(std::ceil(std::max(0.0f, videoLeft_))) : 0;
}

// Anchors at opposite corners with a zero size difference make the panel fill the root at any
// screen size.
SceneObject* HouseAdverts::showPanel(const char* name)
{
    SceneObject* panel = engine_.root().addChild(name);
    panel->rect.anchorMin = {0.0f, 0.0f};
    panel->rect.anchorMax = {1.0f, 1.0f};
    panel->rect.sizeDelta = {0.0f, 0.0f};
    return panel;
}

// Banner ---------------------------------------------------------------------------------

void HouseAdverts::showBanner()
{
    if (banner_.live()) return;
    SceneObject* strip = overlay::box(engine_.root(), kBannerName, {0.5f, 0.0f}, {0.0f, 90.0f}, {1000.0f, 150.0f},
                                      overlay::kAccent, 24.0f);
    // The strip is a notice only: presses pass through to the popup above which it sits.
    strip->image()->raycastTarget = false;
    overlay::text(*strip, "HouseBannerText", u"Hexaletra · juega cada día", 54.0f, overlay::kPaper, true);
    // The strip's image is listed as an accent, so paint() recolours it; its text is in no list
    // and keeps its own colour.
    banner_ = {strip, strip->token(), nextSerial_++, {}, {}, {strip->image()}, {}};
    paint(banner_);
}

// The record is cleared even when the object has already gone, but destroy() is called just for a
// live one.
void HouseAdverts::hideBanner()
{
    if (banner_.live()) engine_.destroy(banner_.object);
    banner_ = {};
}

// Interstitial ---------------------------------------------------------------------------------

bool HouseAdverts::interstitialAvailable()
{
    return initialised_ && interstitial_.ready() && !rewarded_.shown.live();
}

// When no advert can be shown, the callback is queued for poll() instead of being called from
// inside this method, so the caller gets its answer after its own code has finished. Otherwise it
// is held in closed_ until the close button is pressed.
void HouseAdverts::showInterstitial(std::function<void()> closed)
{
    if (!interstitialAvailable()) {
        answers_.post(std::move(closed));
        return;
    }
    SceneObject* panel = showPanel(kInterstitialName);
    overlay::cover(*panel, "HouseInterstitialShade", overlay::kShade);
    SceneObject* card = overlay::box(*panel, "HouseInterstitialCard", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1100.0f},
                                     overlay::kPaper);
    SceneObject* title = overlay::box(*card, "HouseInterstitialTitle", {0.5f, 1.0f}, {0.0f, -200.0f},
                                      {800.0f, 200.0f}, overlay::kPaper);
    TextLabel& titleText = overlay::text(*title, "HouseInterstitialTitleText", u"HEXALETRA", 110.0f, overlay::kAccent, true);
    SceneObject* body = overlay::box(*card, "HouseInterstitialBody", {0.5f, 0.5f}, {0.0f, 40.0f}, {800.0f, 420.0f},
                                     overlay::kPaper);
    TextLabel& bodyText = overlay::text(*body, "HouseInterstitialBodyText",
                  u"Siete letras, una palabra escondida y un reto nuevo cada día. ¡Juega el de hoy!", 60.0f,
                  overlay::kInk);
    SceneObject* close = overlay::box(*card, kInterstitialCloseName, {0.5f, 0.0f}, {0.0f, 160.0f}, {520.0f, 160.0f},
                                      overlay::kAccent);
    overlay::text(*close, "HouseInterstitialCloseText", u"Cerrar", 64.0f, overlay::kPaper, true);
    // The button remembers the serial of the show it belongs to. A press from show 3 that arrives
    // when show 4 is up fails the comparison in closeInterstitial() and closes nothing.
    const unsigned serial = nextSerial_++;
    close->addClickable().onClick = [this, serial] { closeInterstitial(serial); };
    interstitial_.shown = {panel, panel->token(), serial, {}, {}, {close->image()}, {&titleText}};
    closed_ = std::move(closed);
    interstitial_.shown.cards = {card->image(), title->image(), body->image()};
    interstitial_.shown.texts = {&bodyText};
    paint(interstitial_.shown);
}

// The callback is moved out and the slot reset before the call, so a callback that asks for
// another advert finds this show over and its own new callback is not overwritten. A second press
// finds no live show, so the callback runs once.
void HouseAdverts::closeInterstitial(unsigned serial)
{
    if (!interstitial_.shown.live() || interstitial_.shown.serial != serial) return;
    auto closed = std::move(closed_);
    closed_ = nullptr;
    endShow(interstitial_);
    if (closed) closed();
}

// Rewarded video -------------------------------------------------------------------------------

bool HouseAdverts::rewardedAvailable()
{
    return initialised_ && rewarded_.ready() && !interstitial_.shown.live();
}

// The answer tells whether the video ran to its end. It is false for a skip and also, through the
// queue, when no video can be shown.
void HouseAdverts::showRewarded(std::function<void(bool)> done)
{
    if (!rewardedAvailable()) {
        answers_.post(std::move(done), false);
        return;
    }
    SceneObject* panel = showPanel(kRewardedName);
    overlay::cover(*panel, "HouseRewardedShade", overlay::kShade);
    SceneObject* card = overlay::box(*panel, "HouseRewardedCard", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1100.0f},
                                     overlay::kPaper);
    SceneObject* title = overlay::box(*card, "HouseRewardedTitle", {0.5f, 1.0f}, {0.0f, -180.0f}, {800.0f, 200.0f},
                                      overlay::kPaper);
    TextLabel& titleText = overlay::text(*title, "HouseRewardedTitleText", u"Vídeo de Hexaletra", 80.0f, overlay::kAccent, true);
    SceneObject* dial = overlay::box(*card, "HouseRewardedDial", {0.5f, 0.5f}, {0.0f, 60.0f}, {360.0f, 360.0f},
                                     overlay::kAccent, 180.0f);
    dial->image()->shape = Shape::Circle;
    // Created empty; refreshCountdown() finds it by name and fills it in.
    overlay::text(*dial, kRewardedCountdownName, u"", 160.0f, overlay::kPaper, true);
    SceneObject* note = overlay::box(*card, "HouseRewardedNote", {0.5f, 0.0f}, {0.0f, 330.0f}, {800.0f, 140.0f},
                                     overlay::kPaper);
    TextLabel& noteText = overlay::text(*note, "HouseRewardedNoteText", u"Mira el vídeo hasta el final para ganar tu premio", 48.0f,
                  overlay::kInk);
    SceneObject* skip = overlay::box(*card, kRewardedSkipName, {0.5f, 0.0f}, {0.0f, 140.0f}, {520.0f, 150.0f},
                                     overlay::kInk);
    overlay::text(*skip, "HouseRewardedSkipText", u"Saltar", 60.0f, overlay::kPaper, true);
    const unsigned serial = nextSerial_++;
    skip->addClickable().onClick = [this, serial] { finishRewarded(serial, false); };
    rewarded_.shown = {panel, panel->token(), serial, {}, {}, {dial->image()}, {&titleText}};
    done_ = std::move(done);
    rewarded_.shown.cards = {card->image(), title->image(), note->image()};
    rewarded_.shown.texts = {&noteText};
    paint(rewarded_.shown);
    // Set before the first refreshCountdown(), which prints the seconds from it; the record above
    // must be in place too, since the count is zero without a live show.
    videoLeft_ = timing_.videoSeconds;
    refreshCountdown();
}

void HouseAdverts::refreshCountdown()
{
    if (!rewarded_.shown.live()) return;
    if (SceneObject* label = rewarded_.shown.object->find(kRewardedCountdownName))
        label->label()->setText(toU16(secondsShown()));
}

// Called with true by poll() when the time is up and with false by the skip button. Whichever
// comes first ends the show, and the other then fails the check on the live panel or its serial.
void HouseAdverts::finishRewarded(unsigned serial, bool completed)
{
    if (!rewarded_.shown.live() || rewarded_.shown.serial != serial) return;
    auto done = std::move(done_);
    done_ = nullptr;
    endShow(rewarded_);
    if (done) done(completed);
}

// Shared ---------------------------------------------------------------------------------------

void HouseAdverts::setColours(Color panel, Color text, Color accent)
{
    panel_ = panel;
    text_ = text;
    accent_ = accent;
    for (Shown* shown : {&banner_, &interstitial_.shown, &rewarded_.shown})
        if (shown->live()) paint(*shown);
}

// Follows the lists in the record without null checks, so it must be called just for a live show,
// whose images and labels still exist.
void HouseAdverts::paint(const Shown& shown) const
{
    for (Image* card : shown.cards) card->color = panel_;
    for (TextLabel* text : shown.texts) text->color = text_;
    for (Image* accent : shown.accents) accent->color = accent_;
    for (TextLabel* text : shown.accentTexts) text->color = accent_;
}


// Destroys the panel and starts the next load. Callers check that the show is live first.
void HouseAdverts::endShow(Slot& slot)
{
    engine_.destroy(slot.shown.object);
    slot.shown = {};
    slot.loadLeft = timing_.loadSeconds;
}

void HouseAdverts::forget(Slot& slot)
{
    // Its panel went with its scene: nobody is left to tell, so the callback is dropped.
    slot.shown = {};
    slot.loadLeft = timing_.loadSeconds;
}

// Records of vanished panels are cleared first, so that the steps below do not work on a dead show
// and its slot starts loading again in this same frame.
void HouseAdverts::poll(float frameTime)
{
    if (interstitial_.shown.object && !interstitial_.shown.live()) {
        forget(interstitial_);
        closed_ = nullptr;
    }
    if (rewarded_.shown.object && !rewarded_.shown.live()) {
        forget(rewarded_);
        done_ = nullptr;
    }
    if (banner_.object && !banner_.live()) banner_ = {};

    if (initialised_) {
        // Loading stands still while the slot's own advert is up. With 2 s to load and frames of
        // 0.5 s, the countdown reaches zero on the fourth poll.
        for (Slot* slot : {&interstitial_, &rewarded_})
            if (!slot->shown.live() && slot->loadLeft > 0.0f) slot->loadLeft -= frameTime;
    }
    if (rewarded_.shown.live()) {
        videoLeft_ -= frameTime;
        // The serial passed is that of the current show, so the check in finishRewarded() holds.
        // The countdown is redrawn just while time remains, as finishing destroys its label.
        if (videoLeft_ <= kSlack)
            finishRewarded(rewarded_.shown.serial, true);
        else
            refreshCountdown();
    }
    // Queued answers go out last, once this frame's shows and slots are settled.
    answers_.deliver();
}

}  // namespace hexaletra
