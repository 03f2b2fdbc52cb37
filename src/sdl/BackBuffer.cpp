/*
 * Decides whether the back buffer still holds the last frame after a present, so that a caller can
 * tell if its old pixels are there. The constructor sorts the renderer into a kind once;
 * keptAfterPresent answers from that kind, asking GLX anew each time when the answer depends on
 * buffer age.
 */
#include "sdl/BackBuffer.h"

#include <SDL.h>

#include <cstring>

namespace hexaletra {

namespace {

constexpr int kGlxBackBufferAge = 0x20F4;  // GLX_BACK_BUFFER_AGE_EXT
constexpr unsigned kGlRenderer = 0x1F01;   // GL_RENDERER

bool contains(const char* text, const char* word) { return text && std::strstr(text, word) != nullptr; }

}  // namespace

BackBuffer::BackBuffer(SDL_Window* window, SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
    if (std::strcmp(info.name, "software") == 0) {
        kind_ = Kind::Always;
        how_ = "software renderer";
        return;
    }
    const char* video = SDL_GetCurrentVideoDriver();
    // The GLX calls below make sense only for an OpenGL renderer on X11; others leave here with
    // kind_ as it was initialised.
    if (std::strcmp(info.name, "opengl") != 0 || !video || std::strcmp(video, "x11") != 0 || !window) return;
    // The renderer's context is current here.
    using QueryExtensions = const char* (*)(void*, int);
    using GetString = const unsigned char* (*)(unsigned);
    getDisplay_ = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    getDrawable_ = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    queryDrawable_ = reinterpret_cast<QueryDrawable>(SDL_GL_GetProcAddress("glXQueryDrawable"));
    auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* glRenderer = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    softwareRasteriser_ = contains(glRenderer, "llvmpipe") || contains(glRenderer, "softpipe");
    void* display = getDisplay_ ? getDisplay_() : nullptr;
    // Buffer age is preferred even on a software rasteriser, as it reports the actual state of
    // each frame. The extension string is checked because an entry point alone does not prove
    // support.
    if (display && queryExtensions && queryDrawable_ && getDrawable_ &&
        contains(queryExtensions(display, 0), "GLX_EXT_buffer_age")) {
        kind_ = Kind::BufferAge;
        how_ = "buffer age";
        return;
    }
    if (softwareRasteriser_) {
        kind_ = Kind::Always;
        how_ = "Mesa software swap";
    }
}

bool BackBuffer::keptAfterPresent()
{
    switch (kind_) {
    case Kind::No:
        return false;
    case Kind::Always:
        return true;
    case Kind::BufferAge: {
        void* display = getDisplay_();
        const unsigned long drawable = getDrawable_();
        // Without a current display and drawable there is nothing to query, so the contents count
        // as lost.
        if (!display || !drawable) return false;
        unsigned int age = 0;
        queryDrawable_(display, drawable, kGlxBackBufferAge, &age);
        // An age of 1 means the buffer holds the frame just presented; 2 would be the frame before
        // that, and 0 means undefined contents. `age` starts at 0, so a query that writes nothing
        // also gives false.
        return age == 1;
    }
    }
    return false;
}

}  // namespace hexaletra
