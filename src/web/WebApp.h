#pragma once
// The page's game loop: one frame per animation frame of the browser (at most the
// engine's frame cap), the real frame time, input from the page's script into the
// engine, and the canvas drawn only when the frame differs from the one shown.
//
// Idle is idle, as on the desktop (engine/IdleLoop): after a short run of unchanged frames
// the loop asks for no animation frames and sleeps on a timer until the scene's next change
// by itself; input, a resize or the page coming back wakes it at once. The endless pulses
// rest after a while without input.
//
// The canvas takes the shape of a screen taller than 9:16 (Engine::setCanvasHeight), so a
// phone upright is filled from the top bar to the tab bar.
//
// The page's script calls the exported hexaletra_* functions (WebMain.cpp) with pointer,
// key, text, resize and visibility events; positions arrive in the canvas' real pixels.

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/IdleLoop.h"
#include "web/AccessibleLayer.h"
#include "web/CanvasRenderer.h"

namespace hexaletra {

class WebApp {
public:
    explicit WebApp(Engine& engine);

    // Runs `work` once, in the browser's next task after the first frame is drawn.
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

    // Starts the browser's animation frames; returns at once.
    void run();
    // One frame at `nowMs` (the animation frame's time stamp). False when the loop goes to
    // sleep: no more animation frames until a timer or input wakes it.
    bool frame(double nowMs);
    // Ends a sleep: animation frames again. `onDeadline` when the sleep's timer ran out.
    void wake(bool onDeadline);

    enum class Pointer { Down, Move, Up };
    void pointer(Pointer phase, float x, float y);
    void wheel(float x, float y, float steps);
    void key(Key key);
    void text(const std::u16string& typed);
    void resize(int width, int height, const SafeArea& safe);
    // A press from the page's accessible layer on the object of that id (AccessibleLayer),
    // made in the next frame after the input queued before it.
    void pressObject(double id);
    // The id of the object a press at that point (output pixels) reaches (AccessibleLayer::idAt).
    double objectAt(float x, float y) const { return access_.idAt({x, y}); }
    // Text typed into the page's input element of a field (AccessibleLayer::type).
    void typeInto(double id, const std::u16string& text);
    // The page is hidden or being closed: the game's quit save runs now (the game goes on
    // if the page comes back), so a page closed right after a word keeps it.
    void pageHidden();
    // The page is shown again: frames run for a while.
    void pageShown();

    // Frames drawn so far, and the step+draw times (ms) of the frames stepped lately.
    long framesDrawn() const { return framesDrawn_; }
    long framesStepped() const { return framesStepped_; }
    // The quantile `q` (0..1) of the step+draw times of the frames stepped lately; 0 before any.
    double workQuantile(double q) const;

private:
    Engine& engine_;
    CanvasRenderer renderer_;
    AccessibleLayer access_{engine_, renderer_};
    int width_ = 0, height_ = 0;
    SafeArea safe_;
    double lastMs_ = 0.0;
    double lastStepMs_ = 0.0;
    long framesDrawn_ = 0;
    long framesStepped_ = 0;
    std::vector<float> workTimes_;
    // Presses from the accessible layer wait for the frame's queued input; keys and text that
    // come after one wait behind it, so that input keeps the order it came in (an Enter after
    // a press that moved to another field acts on that field).
    struct Queued {
        double press = 0.0;  // the object pressed, or 0 for a key or a text
        Key key = Key::Enter;
        std::u16string text;
        bool isText = false;
    };
    std::vector<Queued> queued_;
    std::size_t nextWork_ = 0;
    bool pointerDown_ = false;
    IdleLoop idle_;  // times in seconds of emscripten_get_now()
    bool asleep_ = false;
    double sleep_ = 0.0;  // seconds the current sleep lasts at most
    long wakeTimer_ = 0;
    void sleep(double seconds);
    void input();
    std::function<void()> afterFirstFrame_;
};

}  // namespace hexaletra
