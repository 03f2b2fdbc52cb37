#pragma once
// Haptics on the desktop: rumble on a game controller or joystick that offers it. A machine
// without one cannot vibrate, and says so (the game then hides its haptics switch).

#include <vector>

#include "platform/Haptics.h"
#include "platform/Log.h"

struct _SDL_Joystick;

namespace hexaletra {

class SdlHaptics final : public Haptics {
public:
    explicit SdlHaptics(Log* log);
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Starts the joystick subsystem and opens the devices that rumble; false without the subsystem.
    bool open();
    void close();
    // Looks at the devices again (after one was plugged in or out).
    void refresh();

    bool canVibrate() override;
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void playWarning() override;
    void playFailure() override;

private:
    void rumble(float low, float high, int milliseconds);

    Log* log_;
    bool subsystem_ = false;
    bool enabled_ = true;
    std::vector<_SDL_Joystick*> devices_;
};

}  // namespace hexaletra
