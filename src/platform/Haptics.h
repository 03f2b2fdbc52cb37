#pragma once
// Haptic feedback: patterns fall back to a plain vibration on devices without them.

namespace hexaletra {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool canVibrate() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void playWarning() = 0;
    virtual void playFailure() = 0;
};

}  // namespace hexaletra
