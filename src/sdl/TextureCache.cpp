#include "sdl/TextureCache.h"

namespace hexaletra {

TexturePtr makeTexture(SDL_Renderer* renderer, int width, int height, const void* rgba, int pitch)
{
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t.get(), nullptr, rgba, pitch) != 0) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

}  // namespace hexaletra
