#pragma once
// Textures of the SDL renderer, owned by a smart pointer and kept in a FrameCache.

#include <SDL.h>

#include <memory>

#include "render/FrameCache.h"

namespace hexaletra {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const
    {
        if (t) SDL_DestroyTexture(t);
    }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A static RGBA32 texture with linear filtering and alpha blending; null on failure.
TexturePtr makeTexture(SDL_Renderer* renderer, int width, int height, const void* rgba, int pitch);

}  // namespace hexaletra
