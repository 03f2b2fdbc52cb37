/*
 * Both requests only queue their answer, so no callback runs inside the show call, only from
 * poll().
 */
#include "overlays/NoAdverts.h"

namespace hexaletra {

void NoAdverts::showInterstitial(std::function<void()> closed)
{
    answers_.post(std::move(closed));
}

void NoAdverts::showRewarded(std::function<void(bool)> done)
{
    answers_.post(std::move(done), false);
}

void NoAdverts::poll(float) { answers_.deliver(); }

}  // namespace hexaletra
