#pragma once
// `--ads none`: no advert is ever available and nothing is ever shown.
//
// A show request still gets its answer, because its caller relies on one: in the
// next poll an interstitial request is told `closed()` (there was nothing to close)
// and a rewarded request `done(false)` (no video watched, no reward). The answers
// go only to the scene that asked; a scene reload in between drops them.

#include <functional>

#include "platform/Adverts.h"
#include "overlays/SceneCallbacks.h"

namespace hexaletra {

class Engine;

class NoAdverts final : public Adverts {
public:
    explicit NoAdverts(Engine& engine) : answers_(engine) {}

    void initialize() override {}
    void showBanner() override {}
    void hideBanner() override {}
    bool interstitialAvailable() override { return false; }
    void showInterstitial(std::function<void()> closed) override;
    bool rewardedAvailable() override { return false; }
    void showRewarded(std::function<void(bool completed)> done) override;
    void poll(float frameTime) override;

private:
    SceneCallbacks answers_;
};

}  // namespace hexaletra
