#include "sdl/OutputMover.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace hexaletra {

namespace {

// SDL's software renderer over a window draws into the window's surface: the rows move
// there, in memory. False for any other renderer.
bool moveInWindowSurface(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_Rect& to)
{
    SDL_RendererInfo info{};
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strcmp(info.name, "software") != 0)
        return false;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || SDL_MUSTLOCK(s) || from.x < 0 || from.x + from.w > s->w || std::min(from.y, to.y) < 0 ||
        std::max(from.y, to.y) + from.h > s->h)
        return false;
    SDL_RenderFlush(renderer);  // what is queued lands first
    const int bpp = s->format->BytesPerPixel;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    const bool down = to.y > from.y;  // then from the bottom row up, so no row is overwritten before it moves
    for (int i = 0; i < from.h; ++i) {
        const int row = down ? from.h - 1 - i : i;
        std::memmove(pixels + (to.y + row) * s->pitch + to.x * bpp, pixels + (from.y + row) * s->pitch + from.x * bpp,
                     static_cast<std::size_t>(from.w * bpp));
    }
    return true;
}

}  // namespace

bool OutputMover::move(SDL_Renderer* renderer, const PixelMove& move)
{
    const PixelRect& a = move.area;
    const int rows = a.h - std::abs(move.dy);
    if (rows <= 0) return true;
    const SDL_Rect from{a.x, move.dy > 0 ? a.y : a.y - move.dy, a.w, rows};
    const SDL_Rect to{a.x, from.y + move.dy, a.w, rows};
    if (moveInWindowSurface(renderer, from, to)) return true;
    if (!texture_ || width_ < a.w || height_ < rows) {
        texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, a.w, a.h));
        width_ = a.w;
        height_ = a.h;
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, a.w, rows};
    if (SDL_LockTexture(texture_.get(), &part, &pixels, &pitch) != 0) return false;
    // Reading runs the drawing queued so far.
    const bool read = SDL_RenderReadPixels(renderer, &from, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(texture_.get());
    return read && SDL_RenderCopy(renderer, texture_.get(), &part, &to) == 0;
}

void OutputMover::reset()
{
    texture_.reset();
    width_ = height_ = 0;
}

}  // namespace hexaletra
