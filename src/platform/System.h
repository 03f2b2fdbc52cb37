#pragma once
// What the device offers beyond the other services.

#include <string>
#include <vector>

#include "platform/Types.h"

namespace hexaletra {

enum class PlatformKind { Android, IOS, Other };

class System {
public:
    virtual ~System() = default;
    virtual PlatformKind platform() = 0;
    virtual void setScreenNeverSleeps() = 0;
    virtual void setFrameCap(int framesPerSecond) = 0;
    virtual void quit() = 0;
    // False where the game cannot close itself (a page cannot close its browser tab).
    virtual bool canQuit() const { return true; }
    // The folder for the files the game makes (the share picture), made when it is missing.
    virtual std::string cacheFolder() = 0;
    // Window size in real pixels (the capture size).
    virtual int screenWidthPixels() = 0;
    virtual int screenHeightPixels() = 0;
    // Reads the frame drawn last, window-sized, RGB without alpha. Empty image on failure.
    virtual RgbImage readScreen() = 0;
    // Encodes as a 24-bit RGB PNG and writes it, replacing the file; false on failure.
    virtual bool writePng(const RgbImage& image, const std::string& path) = 0;
};

}  // namespace hexaletra
