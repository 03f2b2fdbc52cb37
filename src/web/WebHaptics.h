#pragma once
// Haptics in the browser: navigator.vibrate where the device has it (phones' Chrome);
// elsewhere the game hides its haptics switch.

#include "platform/Haptics.h"

namespace hexaletra {

class WebHaptics final : public Haptics {
public:
    bool canVibrate() override;
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    void playWarning() override;
    void playFailure() override;

private:
    bool enabled_ = true;
};

}  // namespace hexaletra
