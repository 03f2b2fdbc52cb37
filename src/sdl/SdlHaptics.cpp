/*
 * Keeps the joysticks that can rumble open in one list and sends every warning or failure to all
 * of them as a timed rumble. open() starts the SDL subsystem and fills the list through refresh();
 * close() empties it before the subsystem quits, while the handles are still valid.
 */
#include "sdl/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace hexaletra {

SdlHaptics::SdlHaptics(Log* log) : log_(log) {}

SdlHaptics::~SdlHaptics() { close(); }

bool SdlHaptics::open()
{
    if (subsystem_) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        if (log_) log_->info(std::string("haptics: no joystick support (") + SDL_GetError() + ")");
        return false;
    }
    subsystem_ = true;
    refresh();
    return true;
}

void SdlHaptics::close()
{
    for (SDL_Joystick* j : devices_) SDL_JoystickClose(j);
    devices_.clear();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        subsystem_ = false;
    }
}

void SdlHaptics::refresh()
{
    // The old handles go before the new scan, so a device that stayed plugged in is listed once.
    for (SDL_Joystick* j : devices_) SDL_JoystickClose(j);
    devices_.clear();
    if (!subsystem_) return;
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (!j) continue;
        if (SDL_JoystickHasRumble(j))
            devices_.push_back(j);
        else
            SDL_JoystickClose(j);
    }
}

bool SdlHaptics::canVibrate() { return !devices_.empty(); }

void SdlHaptics::rumble(float low, float high, int milliseconds)
{
    if (!enabled_) return;
    // Clamped before the conversion, since a float outside the range of Uint16 has no defined
    // result; 0.25 becomes 16383 and 1.0 becomes 65535.
    auto level = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    for (SDL_Joystick* j : devices_) SDL_JoystickRumble(j, level(low), level(high), static_cast<Uint32>(milliseconds));
}

void SdlHaptics::playWarning() { rumble(0.25f, 0.55f, 120); }

void SdlHaptics::playFailure() { rumble(0.7f, 0.9f, 260); }

}  // namespace hexaletra
