#include "sdl/FramePresenter.h"

#include <SDL.h>

namespace hexaletra {

SDL_Renderer* FramePresenter::openOnWindowSurface(SDL_Window* window)
{
    // Read when the window's surface is first made, which the renderer does now.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    window_ = renderer ? window : nullptr;
    return renderer;
}

void FramePresenter::present(SDL_Renderer* renderer, const std::vector<PixelRect>& drawn)
{
    if (!window_) {
        SDL_RenderPresent(renderer);
        return;
    }
    if (drawn.empty()) return;
    // The software renderer runs its queued drawing on a flush; its own present would send
    // the whole surface.
    SDL_RenderFlush(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const PixelRect output{0, 0, w, h};
    std::vector<SDL_Rect> rects;
    rects.reserve(drawn.size());
    for (const PixelRect& area : drawn)
        if (const PixelRect r = area.intersect(output); !r.empty()) rects.push_back({r.x, r.y, r.w, r.h});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace hexaletra
