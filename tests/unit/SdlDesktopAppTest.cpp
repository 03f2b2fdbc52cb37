// The desktop loop on SDL's "dummy" video driver (a window without a display) and the
// software renderer: input events reach the engine, the loop ends in an orderly way,
// and the screen can be read after drawing.

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/Engine.h"
#include "extras/ShareButton.h"
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "sdl/DesktopApp.h"
#include "sdl/DesktopShareSheet.h"
#include "support/DesktopWindow.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// A component that runs a callback from its frame step.
class StepHook final : public Component {
public:
    std::function<void(StepHook&)> onStep;
    int steps = 0;
    void step(float) override
    {
        ++steps;
        if (onStep) onStep(*this);
    }
};

class DesktopLoop : public ::testing::Test, protected test::DesktopWindow {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(openWindow(360, 640, "hexaletra-desktop-test", &error)) << error;
        engine->onQuit = [this] { ++quits; };
    }
    void TearDown() override
    {
        closeWindow();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Builds a scene: a red background and a 200 x 200 button centred at (540, 960).
    void load(std::function<void(Engine&, SceneObject&)> extra = {})
    {
        engine->registerScene("T", [this, extra](Engine& e, SceneObject& root) {
            SceneObject* bg = root.addChild("Background");
            bg->rect.anchorMin = {0, 0};
            bg->rect.anchorMax = {1, 1};
            bg->rect.sizeDelta = {0, 0};
            Image& img = bg->addImage();
            img.color = Color{1, 0, 0, 1};
            img.raycastTarget = false;
            SceneObject* button = root.addChild("Button");
            button->rect.anchoredPosition = {0, 0};
            button->rect.sizeDelta = {200, 200};
            button->addImage().color = Color{0, 0, 1, 1};
            Clickable& c = button->addClickable();
            c.onDown = [this] { ++downs; };
            c.onClick = [this] { ++clicks; };
            hook = root.addComponent<StepHook>();
            if (extra) extra(e, root);
        });
        engine->loadScene("T");
    }

    // The window point over a canvas point.
    Vec2 windowPoint(Vec2 canvas) const { return app->fit().canvasToOutput(canvas); }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse(Uint32 type, Vec2 canvas)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        const Vec2 w = windowPoint(canvas);
        e.button.x = static_cast<Sint32>(w.x);
        e.button.y = static_cast<Sint32>(w.y);
        push(e);
    }
    void key(SDL_Keycode code, bool repeat = false)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    StepHook* hook = nullptr;
    int downs = 0, clicks = 0, quits = 0;
};

// Sets an environment variable for one scope (unset when `value` is null).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DesktopNoDisplay, OpenFailsWithAReasonInsteadOfDrawingNowhere)
{
    struct Case {
        const char* what;
        const char* driver;
    };
    // No usable driver at all; and no screen, where SDL would fall back to an invisible one.
    const Case cases[] = {{"unknown driver", "no-such-display"}, {"no screen", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        ScopedEnv display("DISPLAY", nullptr);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        test::CapturingLog log;
        DesktopApp app(log, {});
        std::string error;
        EXPECT_FALSE(app.open(&error));
        EXPECT_FALSE(app.isOpen());
        EXPECT_NE(error.find("no display"), std::string::npos) << error;
    }
}

// The window shows its first frame before the audio device opens (it can take a tenth of
// a second) and before the work the first scene does not need; that work then runs one
// piece a frame, in order.
TEST(DesktopStart, AudioAndLaterWorkWaitForTheFirstFrameOnTheScreen)
{
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
    test::TestServices ts;
    DesktopApp::Options o;
    o.width = 360;
    o.height = 640;
    o.openHaptics = false;
    DesktopApp app(ts.log, o);
    ts.services.system = &app.system();
    ts.services.audio = &app.audio();
    Engine engine(ts.services);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;
    engine.registerScene("T", [](Engine&, SceneObject& root) { root.addChild("Page")->addImage(); });
    engine.loadScene("T");
    std::vector<std::string> done;
    bool audioOpenForTheWork = false;
    app.afterFirstFrame([&] {
        done.push_back("first");
        audioOpenForTheWork = app.sdlAudio().isOpen();
    });
    app.afterFirstFrame([&] { done.push_back("second"); });
    EXPECT_FALSE(app.sdlAudio().isOpen());
    ASSERT_TRUE(app.frame(engine));  // presented, then the audio opens
    EXPECT_TRUE(app.sdlAudio().isOpen());
    EXPECT_TRUE(done.empty());
    ASSERT_TRUE(app.frame(engine));
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(audioOpenForTheWork);
    ASSERT_TRUE(app.frame(engine));
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    ASSERT_TRUE(app.frame(engine));
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(DesktopLoop, MouseAndFingerPressesReachTheObjectUnderThem)
{
    load();
    mouse(SDL_MOUSEBUTTONDOWN, {540, 960});
    mouse(SDL_MOUSEBUTTONUP, {540, 960});
    frames(2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    // A press beside the button reaches nothing.
    mouse(SDL_MOUSEBUTTONDOWN, {540, 1200});
    mouse(SDL_MOUSEBUTTONUP, {540, 1200});
    frames(1);
    EXPECT_EQ(clicks, 1);
    // Touch: window-relative finger positions.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    push(f);
    f.type = SDL_FINGERUP;
    push(f);
    frames(1);
    EXPECT_EQ(clicks, 2);
    // Mouse events that SDL makes up from touches are not counted twice.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    push(synthetic);
    synthetic.type = SDL_MOUSEBUTTONUP;
    push(synthetic);
    frames(1);
    EXPECT_EQ(downs, 2);
}

TEST_F(DesktopLoop, KeysAndTextReachTheEngineHooks)
{
    load();
    std::vector<Key> keys;
    std::u16string typed;
    engine->onKey = [&](Key k) { keys.push_back(k); };
    engine->onText = [&](const std::u16string& t) { typed += t; };
    key(SDLK_RETURN);
    key(SDLK_KP_ENTER);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE, true);  // held: repeats
    key(SDLK_RETURN, true);     // held: does not
    key(SDLK_SPACE);
    key(SDLK_ESCAPE);
    key(SDLK_a);  // letters come as text
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "ñá", sizeof(t.text.text));
    push(t);
    frames(1);
    const std::vector<Key> expected{Key::Enter, Key::Enter, Key::Backspace, Key::Backspace, Key::Space, Key::Escape};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(typed, u"ñá");  // as typed: no upper-casing here
}

TEST_F(DesktopLoop, WheelScrollsTheAreaUnderThePointer)
{
    SceneObject* content = nullptr;
    load([&](Engine&, SceneObject& root) {
        SceneObject* area = root.addChild("Area");
        area->rect.anchoredPosition = {0, 500};
        area->rect.sizeDelta = {600, 300};
        content = area->addChild("Content");
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        content->rect.sizeDelta = {0, 2000};
        area->addScroll().content = content;
    });
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -1;
    w.wheel.preciseY = -1.0f;  // towards the user: on through the list
    const Vec2 p = windowPoint({540, 1460});
    w.wheel.mouseX = static_cast<Sint32>(p.x);
    w.wheel.mouseY = static_cast<Sint32>(p.y);
    push(w);
    frames(1);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 60.0f);
    w.wheel.y = 1;
    w.wheel.preciseY = 1.0f;
    push(w);
    frames(1);
    EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0.0f);
}

TEST_F(DesktopLoop, FramesGetRealFrameTimesUnderTheCap)
{
    load();
    const auto start = std::chrono::steady_clock::now();
    frames(13);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Twelve intervals at no more than 60 frames a second; game time is measured time.
    EXPECT_GE(wall, 12.0 / 60.0 * 0.9);
    EXPECT_GT(engine->time(), 12.0 / 60.0 * 0.9);
    EXPECT_LE(engine->time(), wall + 1.0 / 60.0 + 0.01);
    EXPECT_EQ(hook->steps, 13);
}

TEST_F(DesktopLoop, SystemCapsFramesThroughTheEngine)
{
    load();
    app->system().setFrameCap(30);
    frames(1);
    EXPECT_EQ(engine->frameCap(), 30);
}

TEST_F(DesktopLoop, ClosingTheWindowRunsTheQuitOnceAndEndsTheLoop)
{
    load();
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    EXPECT_EQ(app->run(*engine), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(DesktopLoop, SigtermEndsTheLoopThroughTheQuit)
{
    load();
    hook->onStep = [](StepHook& h) {
        if (h.steps == 3) std::raise(SIGTERM);
    };
    EXPECT_EQ(app->run(*engine), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(hook->steps, 3);
    EXPECT_EQ(ts.log.countContaining("signal 15: quitting"), 1);
}

TEST_F(DesktopLoop, SystemQuitAndEngineQuitEndTheLoop)
{
    load();
    hook->onStep = [this](StepHook& h) {
        if (h.steps == 2) ts.services.system->quit();
    };
    EXPECT_EQ(app->run(*engine), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(hook->steps, 2);
}

TEST_F(DesktopLoop, AComponentsQuitEndsTheLoopAfterItsFrame)
{
    load();
    hook->onStep = [](StepHook& h) {
        if (h.steps == 2) h.engine().quit();
    };
    EXPECT_EQ(app->run(*engine), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(hook->steps, 2);
}

// Reads the screen the way sharing does: after the frame has been drawn.
class Capture final : public Component {
public:
    RgbImage image;
    Routine Shot()
    {
        co_await endOfFrame();
        image = services().system->readScreen();
    }
};

TEST_F(DesktopLoop, ReadScreenAfterDrawingGivesThatFrameAtTheWindowsPixelSize)
{
    Capture* capture = nullptr;
    load([&](Engine&, SceneObject& root) { capture = root.addComponent<Capture>(); });
    frames(1);
    engine->find("Button")->setActive(false);
    capture->start(capture->Shot());
    frames(1);
    const RgbImage& img = capture->image;
    ASSERT_EQ(img.width, ts.services.system->screenWidthPixels());
    ASSERT_EQ(img.height, ts.services.system->screenHeightPixels());
    ASSERT_EQ(img.width, 360);
    ASSERT_EQ(img.height, 640);
    ASSERT_EQ(img.rgb.size(), static_cast<std::size_t>(360 * 640 * 3));
    // The centre is the background now that the button is hidden: the frame just drawn.
    const std::size_t centre = (static_cast<std::size_t>(320) * 360 + 180) * 3;
    EXPECT_EQ(img.rgb[centre], 255);
    EXPECT_EQ(img.rgb[centre + 1], 0);
    EXPECT_EQ(img.rgb[centre + 2], 0);

    // Between frames the last frame is drawn again for the read.
    engine->find("Button")->setActive(true);
    const RgbImage between = ts.services.system->readScreen();
    ASSERT_EQ(between.rgb.size(), img.rgb.size());
    EXPECT_EQ(between.rgb[centre], 0);
    EXPECT_EQ(between.rgb[centre + 2], 255);

    // And it goes into a PNG in the cache folder.
    const std::string folder = ts.services.system->cacheFolder();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    const std::string path = folder + "/Hexaletra.png";
    EXPECT_TRUE(ts.services.system->writePng(img, path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove_all(folder);
}

// The real screen, and the pictures that sharing writes kept in memory.
class KeepsPictures final : public System {
public:
    explicit KeepsPictures(System& real) : real_(real) {}
    std::vector<RgbImage> written;
    PlatformKind platform() override { return real_.platform(); }
    void setScreenNeverSleeps() override { real_.setScreenNeverSleeps(); }
    void setFrameCap(int fps) override { real_.setFrameCap(fps); }
    void quit() override { real_.quit(); }
    std::string cacheFolder() override { return real_.cacheFolder(); }
    int screenWidthPixels() override { return real_.screenWidthPixels(); }
    int screenHeightPixels() override { return real_.screenHeightPixels(); }
    RgbImage readScreen() override { return real_.readScreen(); }
    bool writePng(const RgbImage& image, const std::string&) override
    {
        written.push_back(image);
        return true;
    }

private:
    System& real_;
};

TEST_F(DesktopLoop, ASharesPictureNeverHoldsTheNoticeOfTheShareBefore)
{
    KeepsPictures pictures(app->system());
    ts.services.system = &pictures;
    DesktopShareSheet sheet(*engine, ts.log, 4.0f);
    ts.services.share = &sheet;
    ShareButton* share = nullptr;
    load([&](Engine&, SceneObject& root) {
        SceneObject* controller = root.addChild("Controller");
        controller->setActive(false);
        SceneObject* screen = root.addChild("shareScreen");
        screen->rect.anchorMin = {0, 0};
        screen->rect.anchorMax = {1, 1};
        screen->rect.sizeDelta = {0, 0};
        screen->addImage().color = Color::bytes(39, 190, 177);
        screen->setActive(false);
        share = root.addChild("ShareButton")->addComponent<ShareButton>();
        share->game = controller->addComponent<Game>();
        share->savegame = controller->addComponent<GamePreferencesManager>();
        share->shareScreen = screen;
        share->scoreText = &screen->addChild("scoreText")->addLabel();
        share->scoreText->color = Color::bytes(255, 255, 255);
    });
    // The notice is dark grey; the share screen has none of it.
    auto darkPixels = [](const RgbImage& img) {
        int n = 0;
        for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3)
            if (img.rgb[i] < 100 && img.rgb[i + 1] < 100 && img.rgb[i + 2] < 100) ++n;
        return n;
    };
    frames(1);
    share->ShareScreen();
    frames(2);
    ASSERT_NE(engine->find(DesktopShareSheet::kNoticeName), nullptr) << "the first share's notice is up";
    frames(30);
    share->ShareScreen();  // half a second later: the notice is still up
    frames(2);
    ASSERT_EQ(pictures.written.size(), 2u);
    EXPECT_EQ(darkPixels(pictures.written[0]), 0);
    EXPECT_EQ(darkPixels(pictures.written[1]), 0) << "the notice is in the picture";
    ts.services.system = &app->system();
    ts.services.share = &ts.share;
}

}  // namespace
