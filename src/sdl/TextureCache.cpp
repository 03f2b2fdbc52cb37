/*
 * Builds a static texture from RGBA bytes, reordering the pixels first for the software renderer.
 * When a later step fails, the smart pointer frees the texture already created.
 */
#include "sdl/TextureCache.h"

#include <cstring>
#include <vector>

namespace hexaletra {

namespace {

// SDL's software renderer blends from its own pixel order (ARGB) into the window fastest;
// the others take the bytes as they are.
bool software(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

}  // namespace

TexturePtr makeTexture(SDL_Renderer* renderer, int width, int height, const void* rgba, int pitch)
{
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    const bool argb = software(renderer);
    const Uint32 format = argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    TexturePtr t(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!t) return nullptr;
    // Declared outside the branch because `rgba` may point into it until SDL_UpdateTexture has
    // read the pixels.
    std::vector<Uint8> converted;
    if (argb) {
        // The converted rows are packed without padding, so the caller's pitch gives way to width
        // * 4: a 3x2 picture takes 24 bytes at pitch 12.
        converted.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format, converted.data(), width * 4) != 0)
            return nullptr;
        rgba = converted.data();
        pitch = width * 4;
    }
    if (SDL_UpdateTexture(t.get(), nullptr, rgba, pitch) != 0) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

}  // namespace hexaletra
