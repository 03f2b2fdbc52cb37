/*
 * Bounds the drawing that piles up unfinished: beforeDraw() counts changes of texture, blend mode
 * or clip and, at the set count, flushes the renderer and waits with glFinish where OpenGL draws.
 */
#include "sdl/StateChangePacer.h"

#include <algorithm>
#include <cstring>

namespace hexaletra {

void StateChangePacer::setEvery(int stateChanges)
{
    every_ = std::max(0, stateChanges);
    SDL_RendererInfo info{};
    const bool gl = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                    std::strncmp(info.name, "opengl", 6) == 0;
    glFinish_ = gl ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
}

void StateChangePacer::beforeDraw(SDL_Texture* texture, SDL_BlendMode fillBlend)
{
    if (every_ <= 0) return;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    // Textured draws blend with the texture's own mode, set once when it was made.
    const SDL_BlendMode mode = texture ? SDL_BLENDMODE_INVALID : fillBlend;
    if (texture == texture_ && mode == blend_ && SDL_RectEquals(&clip, &clip_)) return;
    texture_ = texture;
    blend_ = mode;
    clip_ = clip;
    // With every_ at 3, two changes return here and the third flushes.
    if (++changes_ < every_) return;
    changes_ = 0;
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
}

void StateChangePacer::reset()
{
    changes_ = 0;
    texture_ = nullptr;
    // Together with the null texture this matches no ordinary draw, so the next one counts as a
    // change.
    blend_ = SDL_BLENDMODE_INVALID;
    clip_ = {};
}

}  // namespace hexaletra
