#pragma once
// The desktop game loop: a portrait window with the canvas fitted into it, input into
// the engine, a capped frame rate with real frame times, and an orderly end.
//
//   DesktopApp app(log, {.cacheFolder = settings.cacheDir});
//   services.audio = &app.audio(); services.system = &app.system(); services.haptics = &app.haptics();
//   Engine engine(services);
//   if (!app.open(&error)) { ...no display... }
//   engine.loadScene("Game");
//   return app.run(engine);
//
// A frame that changes nothing is not presented. After a short run of such frames the loop
// sleeps until the next input or the next moment the scene changes by itself, instead of
// stepping at the frame cap; the endless decorative tweens (pulses) rest while nobody plays
// (engine/IdleLoop).
//
// Where the platform keeps the back buffer across a present (BackBuffer), a frame draws
// only what changed; HEXALETRA_CHECK_PARTIAL=1 compares each such frame with a full redraw
// and logs the pixels that differ.
//
// With HEXALETRA_FRAME_STATS naming a file, the loop writes its counts there about once a
// second ("frames N presents M pixels P", P the pixels of the rectangles drawn), for the
// frame-cost benchmark.
//
// The loop ends when the window is closed, on SIGTERM or SIGINT, on System::quit, or when
// the engine has a quit request. In the first three cases it runs Engine::quit() first,
// so the game's quit save runs before the process ends.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/IdleLoop.h"
#include "render/ScreenFit.h"
#include "sdl/FramePresenter.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlHaptics.h"
#include "sdl/SdlSystem.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace hexaletra {

class BackBuffer;
class SceneRenderer;

class DesktopApp {
public:
    struct Options {
        std::string title = "Hexaletra";
        int width = 540;   // window size in screen points; shrunk to fit a smaller display
        int height = 960;
        std::string cacheFolder;
        bool openAudio = true;
        bool openHaptics = true;
    };

    DesktopApp(Log& log, Options options);
    // A message in a window of its own, for what stops the game before its window opens
    // (SDL's message box; nothing when no display can show it). The caller logs it too.
    static void showErrorBox(const std::string& title, const std::string& message);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The services it serves; usable before open().
    Audio& audio() { return audio_; }
    System& system() { return system_; }
    Haptics& haptics() { return haptics_; }
    SdlAudio& sdlAudio() { return audio_; }
    SdlSystem& sdlSystem() { return system_; }

    // Opens the window and its renderer (accelerated when there is one, else software).
    // False with a reason when there is no display. Audio and haptics, which never fail
    // the game, open once the first frame is on the screen.
    bool open(std::string* error);
    bool isOpen() const { return renderer_ != nullptr; }

    // Runs `work` once the first frame has been presented, one piece of work a frame, after
    // the opening of audio and haptics: what the first scene does not need waits for it, so
    // the window shows its first frame sooner and the work runs inside that scene's time.
    void afterFirstFrame(std::function<void()> work);
    // The player left the window: it lost the focus, or was minimised or hidden.
    std::function<void()> onAway;

    // Runs frames until the end; returns the exit status (0).
    int run(Engine& engine);
    // One frame: events, engine step with the real frame time, draw, present, wait for the
    // frame cap. False once the loop should end (Engine::quit has run when it should).
    bool frame(Engine& engine);
    // Puts one SDL event into the engine (pointer, wheel, keys, text) or notes a quit.
    void handle(const SDL_Event& event, Engine& engine);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SceneRenderer* sceneRenderer() const { return scene_.get(); }
    ScreenFit fit() const;
    // A window point to canvas units, with the letterbox of the current window.
    Vec2 windowToCanvas(float x, float y) const;

private:
    bool openRenderer(std::string* error);
    void attach(Engine& engine);
    void handleFinger(const SDL_Event& event, Engine& engine);
    void handleWindow(const SDL_Event& event);
    void endFrameWait(Engine& engine, int frameCap);

    Log& log_;
    Options options_;
    SdlAudio audio_;
    SdlSystem system_;
    SdlHaptics haptics_;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<BackBuffer> backBuffer_;
    FramePresenter presenter_;
    Engine* attached_ = nullptr;
    bool quitEvent_ = false;
    bool mouseDown_ = false;
    long long finger_ = -1;
    bool haveFinger_ = false;
    static constexpr int kRefreshFrames = 60;  // a still window is presented again after 60 frames
    // Under Mesa's software rasterisers a frame waits for its drawing after this many
    // changes of state, which keeps their copies of the state to about a megabyte.
    static constexpr int kFinishEvery = 32;
    void updateDecorations(Engine& engine, double now);
    void idleOrFrameWait(Engine& engine);
    void writeStats(double now);
    bool exposed_ = true;
    bool present_ = false;
    int stillFrames_ = 0;
    IdleLoop idle_;  // times on the performance counter, in seconds
    bool focused_ = true;
    bool hidden_ = false;
    std::deque<std::function<void()>> afterFirstFrame_;
    void runAfterFirstFrame();
    std::string statsFile_;
    double statsWritten_ = 0.0;
    unsigned long long frames_ = 0, presents_ = 0, pixels_ = 0;  // pixels: of the rectangles drawn
    unsigned long long lastCounter_ = 0;
    double deadline_ = 0.0;  // seconds on the performance counter
};

}  // namespace hexaletra
