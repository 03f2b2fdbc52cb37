/*
 * Vibrates the device through navigator.vibrate, doing nothing when haptics are switched off or
 * the browser has no such function.
 */
#include "web/WebHaptics.h"

#include <emscripten.h>

namespace hexaletra {

namespace {

EM_JS(int, hx_can_vibrate, (), { return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0; });
// A pattern of on/off milliseconds: "on" for a single pulse.
EM_JS(void, hx_vibrate, (int first, int pause, int second), {
    try {
        navigator.vibrate(second > 0 ? [first, pause, second] : first);
    } catch (e) {
    }
});

}  // namespace

bool WebHaptics::canVibrate() { return hx_can_vibrate() != 0; }

void WebHaptics::playWarning()
{
    // Two pulses of 40 ms with 60 ms between them.
    if (enabled_ && canVibrate()) hx_vibrate(40, 60, 40);
}

void WebHaptics::playFailure()
{
    // With a second pulse of 0, hx_vibrate passes the plain number: one pulse of 200 ms.
    if (enabled_ && canVibrate()) hx_vibrate(200, 0, 0);
}

}  // namespace hexaletra
