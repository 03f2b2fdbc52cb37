#pragma once
// Shows a drawn frame in the window. An accelerated renderer presents its back buffer
// whole (SDL_RenderPresent). Where OpenGL is only one of Mesa's software rasterisers, the
// game draws instead with SDL's software renderer straight into the window's surface (an
// X11 shared-memory image: SDL_FRAMEBUFFER_ACCELERATION=0 keeps SDL from putting that
// surface in an OpenGL texture), and a present sends the window only the rectangles that
// were drawn (SDL_UpdateWindowSurfaceRects): a frame costs the pixels it changes.

#include <vector>

#include "render/DrawList.h"

struct SDL_Renderer;
struct SDL_Window;

namespace hexaletra {

class FramePresenter {
public:
    // SDL's software renderer over the window's surface; null with SDL's error.
    SDL_Renderer* openOnWindowSurface(SDL_Window* window);
    bool onWindowSurface() const { return window_ != nullptr; }

    // Presents what `renderer` drew: on the window surface, the rectangles `drawn` only
    // (nothing when there are none); otherwise the whole back buffer.
    void present(SDL_Renderer* renderer, const std::vector<PixelRect>& drawn);

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace hexaletra
