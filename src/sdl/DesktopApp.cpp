#include "sdl/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/Text.h"
#include "sdl/BackBuffer.h"
#include "sdl/FramePresenter.h"
#include "sdl/SceneRenderer.h"

namespace hexaletra {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int signal) { gStopSignal = signal; }

// SIGTERM and SIGINT end the loop through a flag, restored when the loop ends.
class StopSignals {
public:
    StopSignals()
    {
        gStopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, &oldTerm_);
        sigaction(SIGINT, &sa, &oldInt_);
    }
    ~StopSignals()
    {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

std::optional<Key> keyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

// A GPU the X server or the compositor could give OpenGL: a DRM device or NVIDIA's own.
bool gpuDevicePresent()
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

double seconds(Uint64 counter) { return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

DesktopApp::DesktopApp(Log& log, Options options)
    : log_(log), options_(std::move(options)), audio_(&log), system_(&log, options_.cacheFolder), haptics_(&log)
{
}

DesktopApp::~DesktopApp()
{
    system_.attach(nullptr, {});
    system_.attachEngine(nullptr);
    backBuffer_.reset();
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.close();
    haptics_.close();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool DesktopApp::open(std::string* error)
{
    if (renderer_) return true;
    // The loop handles SIGINT and SIGTERM itself; the screen saver is kept off only when asked.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    video_ = true;
    // Without a screen SDL falls back to drivers that draw nowhere; a game nobody can see is
    // no display, unless those drivers were asked for by name (tests, benchmarks).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        video_ = false;
        if (error) *error = "no display (no X11 or Wayland screen to open a window on)";
        return false;
    }
    int w = std::max(90, options_.width), h = std::max(160, options_.height);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Keep the portrait shape on a display too small for the asked size.
        const double fitScale = std::min({1.0, 0.92 * usable.w / w, 0.92 * usable.h / h});
        w = static_cast<int>(w * fitScale);
        h = static_cast<int>(h * fitScale);
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = std::string("cannot create the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    if (!openRenderer(error)) return false;
    if (const char* full = SDL_getenv("HEXALETRA_FULL_FRAMES"); full && std::strcmp(full, "1") == 0) {
        // For measuring full frames: each changed frame drawn in full, as where the back
        // buffer does not survive the present.
        log_.info("display: every changed frame drawn in full (HEXALETRA_FULL_FRAMES)");
        backBuffer_.reset();
    } else {
        log_.info("display: frames draw only what changed: " + backBuffer_->how());
    }
    if (const char* check = SDL_getenv("HEXALETRA_CHECK_PARTIAL"); check && std::strcmp(check, "1") == 0)
        scene_->setCheckPartialFrames(true);
    if (const char* stats = SDL_getenv("HEXALETRA_FRAME_STATS")) statsFile_ = stats;
    idle_.input(seconds(SDL_GetPerformanceCounter()));
    SDL_StartTextInput();
    // Opening the audio device can take a tenth of a second (more where it has to give up):
    // not before the first frame.
    afterFirstFrame_.push_front([this] {
        if (options_.openAudio) audio_.open();
        if (options_.openHaptics) haptics_.open();
    });
    return true;
}

bool DesktopApp::openRenderer(std::string* error)
{
    // OpenGL on the CPU draws and sends whole frames; the window's own surface costs only
    // the pixels that change. Without a GPU device OpenGL can only be software, and is not
    // even loaded (its rasteriser and compiler take some 50 MB); with one, OpenGL says what
    // serves it. HEXALETRA_RENDERER=opengl keeps OpenGL (to compare the two).
    const char* asked = SDL_getenv("HEXALETRA_RENDERER");
    const bool keepGl = asked && std::strcmp(asked, "opengl") == 0;
    bool onSurface = !keepGl && !gpuDevicePresent();
    if (!onSurface) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_) backBuffer_ = std::make_unique<BackBuffer>(window_, renderer_);
        if (backBuffer_ && backBuffer_->softwareRasteriser() && !keepGl) {
            backBuffer_.reset();
            SDL_DestroyRenderer(renderer_);
            onSurface = true;
        }
    }
    if (onSurface) {
        renderer_ = presenter_.openOnWindowSurface(window_);
        if (!renderer_) log_.error(std::string("display: the window's surface cannot be drawn on (") + SDL_GetError() + ")");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
        return false;
    }
    if (!backBuffer_) backBuffer_ = std::make_unique<BackBuffer>(window_, renderer_);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    log_.info(std::string("display: ") + SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?") +
              (presenter_.onWindowSurface() ? " on the window's surface" : "") + ", " + std::to_string(ow) + "x" +
              std::to_string(oh) + " pixels");
    scene_ = std::make_unique<SceneRenderer>(renderer_, &log_);
    if (backBuffer_->softwareRasteriser()) scene_->setFinishEvery(kFinishEvery);
    // On the window's surface a scroll moves the rows in memory.
    scene_->setMovePixels(presenter_.onWindowSurface());
    return true;
}

void DesktopApp::afterFirstFrame(std::function<void()> work) { afterFirstFrame_.push_back(std::move(work)); }

void DesktopApp::runAfterFirstFrame()
{
    if (presents_ == 0 || afterFirstFrame_.empty()) return;
    std::function<void()> work = std::move(afterFirstFrame_.front());
    afterFirstFrame_.pop_front();
    if (work) work();
}

ScreenFit DesktopApp::fit() const
{
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return ScreenFit::forOutput(w, h);
}

Vec2 DesktopApp::windowToCanvas(float x, float y) const
{
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return fit().windowToCanvas({x, y}, ww, wh);
}

void DesktopApp::attach(Engine& engine)
{
    if (attached_ == &engine) return;
    attached_ = &engine;
    system_.attachEngine(&engine);
    system_.attach(renderer_, [this, &engine] {
        if (scene_) scene_->draw(engine);
    });
    exposed_ = true;
    engine.onDraw = [this, &engine] {
        if (!scene_) return;
        SDL_PumpEvents();
        // A frame like the last one is not presented again: the window keeps showing it.
        // Now and then, and after the window was uncovered, it is presented anyway.
        bool drawn = scene_->update(engine);
        idle_.frameStepped(drawn);
        if (!drawn && (exposed_ || ++stillFrames_ >= kRefreshFrames)) {
            scene_->redrawLast();
            drawn = true;
        }
        if (drawn) {
            system_.setFrameDrawn(true);
            present_ = true;
            exposed_ = false;
            stillFrames_ = 0;
        }
    };
    lastCounter_ = 0;
}

void DesktopApp::handle(const SDL_Event& e, Engine& engine)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
        idle_.input(seconds(SDL_GetPerformanceCounter()));
        break;
    default:
        break;
    }
    switch (e.type) {
    case SDL_QUIT:
        quitEvent_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        SDL_CaptureMouse(SDL_TRUE);
        engine.pointerDown(windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        engine.pointerMove(windowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        engine.pointerUp(windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e, engine);
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float steps = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        // Wheel away from the user moves towards the start of the content.
        if (steps != 0.0f)
            engine.wheel(windowToCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)), -steps);
        break;
    }
    case SDL_KEYDOWN: {
        const auto key = keyOf(e.key.keysym.sym);
        if (!key) break;
        // Held keys repeat only for deleting.
        if (e.key.repeat && *key != Key::Backspace) break;
        engine.keyDown(*key);
        break;
    }
    case SDL_TEXTINPUT:
        engine.textInput(fromUtf8(e.text.text));
        break;
    case SDL_WINDOWEVENT:
        handleWindow(e);
        break;
    case SDL_RENDER_TARGETS_RESET:
        if (scene_) scene_->invalidate(false);
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (scene_) scene_->invalidate(true);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        haptics_.refresh();
        break;
    default:
        break;
    }
}

void DesktopApp::handleFinger(const SDL_Event& e, Engine& engine)
{
    // One finger is the pointer; others are ignored until it lifts.
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 p = windowToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
    if (e.type == SDL_FINGERDOWN) {
        if (haveFinger_) return;
        haveFinger_ = true;
        finger_ = e.tfinger.fingerId;
        engine.pointerDown(p);
    } else if (haveFinger_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
            engine.pointerMove(p);
        } else {
            haveFinger_ = false;
            engine.pointerUp(p);
        }
    }
}

void DesktopApp::handleWindow(const SDL_Event& e)
{
    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        exposed_ = true;
        hidden_ = false;
        idle_.woken();
    }
    if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) hidden_ = true;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
    if ((e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
         e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) && onAway)
        onAway();
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
}

void DesktopApp::endFrameWait(Engine& engine, int frameCap)
{
    const double period = 1.0 / static_cast<double>(frameCap > 0 ? frameCap : 60);
    const double now = seconds(SDL_GetPerformanceCounter());
    deadline_ += period;
    if (deadline_ < now - period || deadline_ > now + period) deadline_ = now + period;  // fell behind, or first frame
    // The wait takes events as they come. The window system's key events are read into
    // characters only when the event queue is pumped, against the keyboard map of that
    // moment; a tool or an input method that maps a key for one press only (a typed Ñ)
    // has unmapped it again by the next frame, and the character would be lost.
    // One wait to the deadline, rounded up to the millisecond: each wait pumps the queue
    // twice and asks the X server, so waking early to wait the rest again cost more than
    // the frame's own drawing. The next deadline follows this one, so the rate holds.
    for (;;) {
        const double wait = deadline_ - seconds(SDL_GetPerformanceCounter());
        if (wait <= 0.0) break;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000.0))) == 0) break;
        handle(e, engine);
    }
}

bool DesktopApp::frame(Engine& engine)
{
    attach(engine);
    const Uint64 now = SDL_GetPerformanceCounter();
    const int cap = engine.frameCap() > 0 ? engine.frameCap() : 60;
    float dt = 1.0f / static_cast<float>(cap);
    if (lastCounter_ != 0) dt = static_cast<float>(seconds(now - lastCounter_));
    lastCounter_ = now;
    // A stall (a dragged window) is not a leap in game time; a sleep of the idle loop is time
    // that passed.
    dt = std::clamp(dt, 0.0f, idle_.maxFrameTime());
    ++frames_;

    // The wait that ended the last frame has just pumped the queue: take what it holds.
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e, engine);
    updateDecorations(engine, seconds(now));
    if (quitEvent_ || gStopSignal != 0 || system_.quitRequested()) {
        if (gStopSignal != 0) log_.info("signal " + std::to_string(static_cast<int>(gStopSignal)) + ": quitting");
        engine.quit();
        return false;
    }
    if (engine.quitRequested()) return false;

    system_.setFrameDrawn(false);
    present_ = false;
    engine.step(dt);
    if (renderer_ && present_) {
        const std::vector<PixelRect> drawn = scene_ ? scene_->takeDrawnAreas() : std::vector<PixelRect>{};
        for (const PixelRect& r : drawn) pixels_ += static_cast<unsigned long long>(r.area());
        presenter_.present(renderer_, drawn);
        ++presents_;
        if (scene_ && backBuffer_) scene_->setBackBufferKept(backBuffer_->keptAfterPresent());
    }
    system_.setFrameDrawn(false);
    if (engine.quitRequested() || system_.quitRequested()) {
        engine.quit();
        return false;
    }
    runAfterFirstFrame();
    audio_.sleepWhileSilent();
    if (!statsFile_.empty()) writeStats(seconds(now));
    idleOrFrameWait(engine);
    return true;
}

void DesktopApp::updateDecorations(Engine& engine, double now)
{
    idle_.updateDecorations(engine, now, hidden_, focused_);
}

void DesktopApp::idleOrFrameWait(Engine& engine)
{
    if (const double wait = afterFirstFrame_.empty() ? idle_.sleepAfterFrame(engine) : 0.0; wait > 0.0) {
        // Input wakes the loop at once; the event stays queued for the next frame. The
        // timeout is rounded up so that the deadline has passed on waking.
        idle_.slept(wait, SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)) + 1) == 0);
        deadline_ = 0.0;
        return;
    }
    endFrameWait(engine, engine.frameCap());
}

void DesktopApp::writeStats(double now)
{
    if (now - statsWritten_ < 1.0) return;
    statsWritten_ = now;
    const std::string part = statsFile_ + ".part";
    if (FILE* f = std::fopen(part.c_str(), "w")) {
        std::fprintf(f, "frames %llu presents %llu pixels %llu\n", frames_, presents_, pixels_);
        std::fclose(f);
        std::rename(part.c_str(), statsFile_.c_str());
    }
}

int DesktopApp::run(Engine& engine)
{
    StopSignals signals;
    while (frame(engine)) {
    }
    return 0;
}

void DesktopApp::showErrorBox(const std::string& title, const std::string& message)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace hexaletra
