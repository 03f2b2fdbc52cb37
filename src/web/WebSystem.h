#pragma once
// The browser's System: the canvas' size and pixels, the Wake Lock while playing, the
// frame cap for the page's loop; a page is not closed by the game.

#include <string>

#include "platform/System.h"

namespace hexaletra {

class Engine;
class Log;

class WebSystem final : public System {
public:
    explicit WebSystem(Log& log) : log_(log) {}

    PlatformKind platform() override { return PlatformKind::Other; }
    // Asks for a screen Wake Lock, and again whenever the page comes back into view.
    void setScreenNeverSleeps() override;
    void setFrameCap(int framesPerSecond) override;
    void quit() override;
    bool canQuit() const override { return false; }
    std::string cacheFolder() override { return "/cache"; }
    int screenWidthPixels() override;
    int screenHeightPixels() override;
    RgbImage readScreen() override;
    // Keeps the picture in the page under `path`, for the share sheet to send.
    bool writePng(const RgbImage& image, const std::string& path) override;

    // The frame cap goes to this engine (a cap asked for earlier included).
    void attachEngine(Engine* engine);

private:
    Log& log_;
    Engine* engine_ = nullptr;
    int frameCap_ = 0;
};

}  // namespace hexaletra
