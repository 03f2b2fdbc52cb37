/*
 * Answers the game's system calls from what the desktop loop attaches: a renderer for size and
 * capture, a redraw callback and an engine for the frame cap. Until a renderer is attached, sizes
 * are zero and readScreen() returns an empty image. The frameDrawn_ flag decides whether a capture
 * must draw first.
 */
#include "sdl/SdlSystem.h"

#include <SDL.h>

#include <filesystem>

#include "engine/Engine.h"
#include "services/PngWriter.h"

namespace hexaletra {

SdlSystem::SdlSystem(Log* log, std::string cacheFolder) : log_(log), cacheFolder_(std::move(cacheFolder)) {}

void SdlSystem::setScreenNeverSleeps()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

void SdlSystem::setFrameCap(int framesPerSecond)
{
    // Kept even without an engine, so that attachEngine() can pass it on; zero or less is stored
    // but leaves the engine's cap as it was.
    frameCap_ = framesPerSecond;
    if (engine_ && framesPerSecond > 0) engine_->setFrameCap(framesPerSecond);
}

void SdlSystem::quit()
{
    quitRequested_ = true;
    // The flag alone serves a loop that polls it; the event also wakes one waiting in SDL for
    // events.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}

std::string SdlSystem::cacheFolder()
{
    std::error_code ec;
    if (!cacheFolder_.empty() && !std::filesystem::is_directory(cacheFolder_, ec)) {
        std::filesystem::create_directories(cacheFolder_, ec);
        if (ec && log_) log_->error("cache: cannot create " + cacheFolder_ + ": " + ec.message());
    }
    return cacheFolder_;
}

int SdlSystem::screenWidthPixels()
{
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlSystem::screenHeightPixels()
{
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

RgbImage SdlSystem::readScreen()
{
    RgbImage image;
    if (!renderer_) {
        if (log_) log_->error("screen: no window to read");
        return image;
    }
    // SDL does not promise the back buffer's content after a present, so the frame is drawn again;
    // the flag then spares a second read the redraw.
    if (!frameDrawn_ && redraw_) {
        redraw_();
        frameDrawn_ = true;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return image;
    // Three bytes a pixel and rows without padding, hence the pitch of w * 3.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), w * 3) != 0) {
        if (log_) log_->error(std::string("screen: cannot read the frame: ") + SDL_GetError());
        return image;
    }
    image.width = w;
    image.height = h;
    image.rgb = std::move(pixels);
    return image;
}

bool SdlSystem::writePng(const RgbImage& image, const std::string& path) { return writeRgbPng(image, path, log_); }

void SdlSystem::attach(SDL_Renderer* renderer, std::function<void()> redraw)
{
    renderer_ = renderer;
    redraw_ = std::move(redraw);
    frameDrawn_ = false;
}

void SdlSystem::attachEngine(Engine* engine)
{
    engine_ = engine;
    if (engine_ && frameCap_ > 0) engine_->setFrameCap(frameCap_);
}

}  // namespace hexaletra
