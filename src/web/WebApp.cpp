#include "web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>


namespace hexaletra {

namespace {

constexpr std::size_t kWorkTimesKept = 600;

EM_BOOL onAnimationFrame(double nowMs, void* user) { return static_cast<WebApp*>(user)->frame(nowMs) ? EM_TRUE : EM_FALSE; }

void onWakeTimer(void* user) { static_cast<WebApp*>(user)->wake(true); }

double nowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

WebApp::WebApp(Engine& engine) : engine_(engine)
{
    engine_.onDraw = [this] {
        const bool drawn = renderer_.update(engine_, width_, height_, safe_);
        if (drawn) ++framesDrawn_;
        access_.frameStepped(nowSeconds(), drawn);
        idle_.frameStepped(drawn);
    };
    idle_.input(nowSeconds());
}

void WebApp::run() { emscripten_request_animation_frame_loop(&onAnimationFrame, this); }

bool WebApp::frame(double nowMs)
{
    const int cap = engine_.frameCap() > 0 ? engine_.frameCap() : 60;
    // A cap below the display's rate skips animation frames (with a little slack for jitter).
    if (lastStepMs_ > 0.0 && nowMs - lastStepMs_ < 1000.0 / cap - 2.0) return true;
    float dt = lastMs_ > 0.0 ? static_cast<float>((nowMs - lastMs_) / 1000.0) : 1.0f / static_cast<float>(cap);
    dt = std::clamp(dt, 0.0f, idle_.maxFrameTime());
    lastMs_ = nowMs;
    lastStepMs_ = nowMs;
    const double start = emscripten_get_now();
    idle_.updateDecorations(engine_, start / 1000.0, false, true);
    engine_.step(dt);
    if (!queued_.empty()) {
        // After the frame's queued input, so that keys typed before a press land first; the
        // keys and text that came after a press go to the engine after it, for the next frame.
        for (const Queued& q : queued_) {
            if (q.press > 0.0)
                access_.press(q.press);
            else if (q.isText)
                engine_.textInput(q.text);
            else
                engine_.keyDown(q.key);
        }
        queued_.clear();
        idle_.input(nowSeconds());
    }
    const float spent = static_cast<float>(emscripten_get_now() - start);
    if (afterFirstFrame_ && framesDrawn_ > 0) {
        emscripten_async_call(
            [](void* work) {
                auto* job = static_cast<std::function<void()>*>(work);
                (*job)();
                delete job;
            },
            new std::function<void()>(std::move(afterFirstFrame_)), 0);
        afterFirstFrame_ = nullptr;
    }
    ++framesStepped_;
    if (workTimes_.size() < kWorkTimesKept) {
        workTimes_.push_back(spent);
    } else {
        workTimes_[nextWork_] = spent;
        nextWork_ = (nextWork_ + 1) % kWorkTimesKept;
    }
    const double wait = afterFirstFrame_ ? 0.0 : idle_.sleepAfterFrame(engine_);
    if (wait <= 0.0) return true;
    access_.settle();
    sleep(wait);
    return false;
}

void WebApp::sleep(double seconds)
{
    asleep_ = true;
    sleep_ = seconds;
    // Rounded up, so that the deadline has passed on waking.
    wakeTimer_ = emscripten_set_timeout(&onWakeTimer, std::ceil(seconds * 1000.0) + 1.0, this);
}

void WebApp::wake(bool onDeadline)
{
    if (!asleep_) return;
    asleep_ = false;
    if (!onDeadline) emscripten_clear_timeout(wakeTimer_);
    idle_.slept(sleep_, onDeadline);
    emscripten_request_animation_frame_loop(&onAnimationFrame, this);
}

void WebApp::input()
{
    idle_.input(nowSeconds());
    wake(false);
}

double WebApp::workQuantile(double q) const
{
    if (workTimes_.empty()) return 0.0;
    std::vector<float> times = workTimes_;
    // Sorted by insertion: the window holds a few hundred frames and the bench reads it now
    // and then, where std::sort's code for floats was 1.3 KB of the page's program.
    for (std::size_t i = 1; i < times.size(); ++i)
        for (std::size_t j = i; j > 0 && times[j - 1] > times[j]; --j) std::swap(times[j - 1], times[j]);
    const auto last = times.size() - 1;
    return times[std::min(last, static_cast<std::size_t>(q * static_cast<double>(last) + 0.5))];
}

void WebApp::pointer(Pointer phase, float x, float y)
{
    input();
    const Vec2 p = renderer_.toCanvasUnits({x, y});
    switch (phase) {
    case Pointer::Down:
        if (pointerDown_) return;  // one pointer at a time
        pointerDown_ = true;
        engine_.pointerDown(p);
        break;
    case Pointer::Move:
        if (pointerDown_) engine_.pointerMove(p);
        break;
    case Pointer::Up:
        if (!pointerDown_) return;
        pointerDown_ = false;
        engine_.pointerUp(p);
        break;
    }
}

void WebApp::pressObject(double id)
{
    input();
    queued_.push_back({id, Key::Enter, {}, false});
}

void WebApp::wheel(float x, float y, float steps)
{
    input();
    engine_.wheel(renderer_.toCanvasUnits({x, y}), steps);
}

void WebApp::key(Key k)
{
    input();
    if (queued_.empty())
        engine_.keyDown(k);
    else
        queued_.push_back({0.0, k, {}, false});
}

void WebApp::text(const std::u16string& typed)
{
    input();
    if (queued_.empty())
        engine_.textInput(typed);
    else
        queued_.push_back({0.0, Key::Enter, typed, true});
}

void WebApp::typeInto(double id, const std::u16string& text)
{
    input();
    access_.type(id, text);
}

void WebApp::pageHidden()
{
    if (engine_.onQuit) engine_.onQuit();
}

void WebApp::pageShown()
{
    idle_.woken();
    wake(false);
}

void WebApp::resize(int width, int height, const SafeArea& safe)
{
    width_ = width;
    height_ = height;
    safe_ = safe;
    // A screen taller than 9:16 (a phone upright) gets a canvas of its shape: the bars keep
    // to its edges and the cards take the height between. Wider ones keep the bands.
    const int w = width - safe.left - safe.right, h = height - safe.top - safe.bottom;
    if (w > 0 && h > 0) engine_.setCanvasHeight(Engine::kCanvasWidth * static_cast<float>(h) / static_cast<float>(w));
    renderer_.invalidate();
    idle_.woken();
    wake(false);
}

}  // namespace hexaletra
