#pragma once
// Mesa's software rasterisers keep a copy of the whole pipeline state (some 36 kB) for
// every change of texture, blend mode or clip in a frame until the frame is rasterised: a
// full frame of a few hundred changes holds about ten megabytes at its peak. The pacer
// counts those changes from draw to draw and, every `every` of them, finishes the drawing
// queued so far (glFinish), which bounds that memory. Off (every 0) it does nothing.

#include <SDL.h>

namespace hexaletra {

class StateChangePacer {
public:
    explicit StateChangePacer(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A count above zero turns it on; only an OpenGL renderer has a context to finish.
    void setEvery(int stateChanges);
    // Before each draw: `texture` (null for fills) and the blend mode of fills.
    void beforeDraw(SDL_Texture* texture, SDL_BlendMode fillBlend);
    // A texture's sampling changed: the next draw with it is a change of state.
    void forgetTexture() { texture_ = nullptr; }
    // A new frame starts with nothing queued.
    void reset();

private:
    SDL_Renderer* renderer_;
    int every_ = 0, changes_ = 0;
    void (*glFinish_)() = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_INVALID;
    SDL_Rect clip_{};
};

}  // namespace hexaletra
