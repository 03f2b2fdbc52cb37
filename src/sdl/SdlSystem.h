#pragma once
// The desktop's System: screen size and capture from the SDL renderer, the cache folder
// from the settings, the frame cap and quit handed to the desktop loop.

#include <functional>
#include <string>

#include "platform/Log.h"
#include "platform/System.h"

struct SDL_Renderer;

namespace hexaletra {

class Engine;

class SdlSystem final : public System {
public:
    SdlSystem(Log* log, std::string cacheFolder);

    PlatformKind platform() override { return PlatformKind::Other; }
    void setScreenNeverSleeps() override;
    void setFrameCap(int framesPerSecond) override;
    void quit() override;
    // The cache folder, created when missing.
    std::string cacheFolder() override;
    int screenWidthPixels() override;
    int screenHeightPixels() override;
    // The frame drawn last, read before it is presented (or drawn again when it already was).
    RgbImage readScreen() override;
    bool writePng(const RgbImage& image, const std::string& path) override;

    // Desktop loop side -------------------------------------------------------------
    // The renderer to read, and how to draw the scene again when the frame is gone.
    void attach(SDL_Renderer* renderer, std::function<void()> redraw);
    // The frame cap goes to this engine from now on (a cap asked for earlier included).
    void attachEngine(Engine* engine);
    // True between drawing a frame and presenting it: the back buffer holds that frame.
    void setFrameDrawn(bool drawn) { frameDrawn_ = drawn; }
    bool quitRequested() const { return quitRequested_; }
    int requestedFrameCap() const { return frameCap_; }

private:
    Log* log_;
    std::string cacheFolder_;
    SDL_Renderer* renderer_ = nullptr;
    std::function<void()> redraw_;
    Engine* engine_ = nullptr;
    bool frameDrawn_ = false;
    bool quitRequested_ = false;
    int frameCap_ = 0;
};

}  // namespace hexaletra
