#pragma once
// Whether what the renderer drew survives SDL_RenderPresent, so that the next frame can
// draw only what changed. SDL's software renderer draws into the window's surface, which
// stays. For OpenGL under X11 the buffer age of the window (GLX_EXT_buffer_age) says it
// after each present; without that extension, Mesa's software rasterisers (llvmpipe,
// softpipe) are known to copy the back buffer to the window and keep it. Anything else is
// drawn in full.

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace hexaletra {

class BackBuffer {
public:
    BackBuffer(SDL_Window* window, SDL_Renderer* renderer);

    // After a present: true when the back buffer now holds the frame just presented.
    bool keptAfterPresent();
    // How it knows, for the log ("buffer age", "Mesa software swap", "software renderer", "no").
    const std::string& how() const { return how_; }
    // Whether OpenGL is served by one of Mesa's software rasterisers (llvmpipe, softpipe).
    bool softwareRasteriser() const { return softwareRasteriser_; }

private:
    enum class Kind { No, Always, BufferAge };
    Kind kind_ = Kind::No;
    std::string how_ = "no";
    bool softwareRasteriser_ = false;
    using GetDisplay = void* (*)();
    using GetDrawable = unsigned long (*)();
    using QueryDrawable = void (*)(void*, unsigned long, int, unsigned int*);
    GetDisplay getDisplay_ = nullptr;
    GetDrawable getDrawable_ = nullptr;
    QueryDrawable queryDrawable_ = nullptr;
};

}  // namespace hexaletra
