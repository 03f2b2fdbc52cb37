#include "sdl/OutputMover.h"

#include <cstdlib>

namespace hexaletra {

bool OutputMover::move(SDL_Renderer* renderer, const PixelMove& move)
{
    const PixelRect& a = move.area;
    const int rows = a.h - std::abs(move.dy);
    if (rows <= 0) return true;
    const SDL_Rect from{a.x, move.dy > 0 ? a.y : a.y - move.dy, a.w, rows};
    const SDL_Rect to{a.x, from.y + move.dy, a.w, rows};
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
