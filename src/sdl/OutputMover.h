#pragma once
// Moves pixels of a renderer's output by whole rows inside a rectangle (a PixelMove). On the
// window's surface (SDL's software renderer over a window) the rows are moved in memory;
// otherwise they are read back into a texture and copied back, without blending, higher or
// lower (cheap where the output lies in memory, as with a software renderer's surface).

#include "render/DrawList.h"
#include "sdl/TextureCache.h"

namespace hexaletra {

class OutputMover {
public:
    // Queues the move on the renderer; false, having drawn nothing, when it cannot.
    bool move(SDL_Renderer* renderer, const PixelMove& move);
    // Forgets the texture (the renderer lost its textures).
    void reset();

private:
    TexturePtr texture_;
    int width_ = 0, height_ = 0;
};

}  // namespace hexaletra
