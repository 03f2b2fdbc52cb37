#pragma once
// Memory surfaces of 32-bit pixels in tests of drawing: what a window receives of a frame,
// and where two surfaces differ.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/DrawList.h"

namespace hexaletra::test {

// Copies the rectangles from one surface to the other, as a present of only those sends them.
inline void copyAreas(SDL_Surface* from, SDL_Surface* to, const std::vector<PixelRect>& areas)
{
    for (const PixelRect& r : areas) {
        SDL_Rect source{r.x, r.y, r.w, r.h}, target = source;
        SDL_BlitSurface(from, &source, to, &target);
    }
}

// Pixels that differ between two surfaces of the same size.
inline long differingPixels(const SDL_Surface* a, const SDL_Surface* b)
{
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* p = static_cast<const std::uint32_t*>(a->pixels) + y * a->pitch / 4;
        const auto* q = static_cast<const std::uint32_t*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x) n += p[x] != q[x];
    }
    return n;
}

}  // namespace hexaletra::test
