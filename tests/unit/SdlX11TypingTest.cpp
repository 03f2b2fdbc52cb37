// Typing into the real desktop loop on an X11 display (run under Xvfb by ctest).
//
// A character that the keyboard map does not hold is typed, by tools and input methods
// alike, by mapping it onto a spare key for one press and unmapping it right after. The
// window system hands over the key, not the character: the game finds the character
// only when it reads the key event, against the map of that moment. These tests type that
// way while the game is busy inside a frame and unmap before the next frame, as a quick
// typist's next key does.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "platform/Text.h"
#include "sdl/DesktopApp.h"
#include "support/DesktopWindow.h"

// Last: Xlib's macros (None, True, Bool, ...) would clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

using namespace hexaletra;

namespace {

// Runs a callback from its frame step: the key comes while the game is in a frame.
class MidFrame final : public Component {
public:
    std::function<void()> action;
    void step(float) override
    {
        if (action) action();
        action = nullptr;
    }
};

// A second connection to the display that maps and presses keys, as a typing tool does.
class Typist {
public:
    explicit Typist(Window target) : display_(XOpenDisplay(nullptr)), target_(target)
    {
        if (!display_) return;
        XDisplayKeycodes(display_, &minCode_, &maxCode_);
        int perCode = 0;
        KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(minCode_), maxCode_ - minCode_ + 1, &perCode);
        // The spare key: the highest one with nothing on it.
        for (int code = maxCode_; code >= minCode_ && spare_ == 0; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                if (map[(code - minCode_) * perCode + i] != NoSymbol) empty = false;
            if (empty) spare_ = code;
        }
        XFree(map);
    }
    ~Typist()
    {
        if (display_) XCloseDisplay(display_);
    }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    bool ready() const { return display_ && spare_ != 0; }

    // Maps `symbol` onto the spare key, presses and releases it on the window.
    void type(KeySym symbol)
    {
        map(symbol);
        send(KeyPress);
        send(KeyRelease);
        XSync(display_, False);
    }
    // The spare key holds nothing again.
    void unmap() { map(NoSymbol); }

private:
    void map(KeySym symbol)
    {
        KeySym syms[2] = {symbol, symbol};
        XChangeKeyboardMapping(display_, spare_, 2, syms, 1);
        XSync(display_, False);
    }
    void send(int type)
    {
        XKeyEvent e{};
        e.type = type;
        e.display = display_;
        e.window = target_;
        e.root = DefaultRootWindow(display_);
        e.subwindow = None;
        e.time = CurrentTime;
        e.x = e.y = e.x_root = e.y_root = 1;
        e.same_screen = True;
        e.keycode = static_cast<unsigned>(spare_);
        e.state = 0;
        XEvent event{};
        event.xkey = e;
        XSendEvent(display_, target_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }

    Display* display_;
    Window target_;
    int minCode_ = 0, maxCode_ = 0, spare_ = 0;
};

class X11Typing : public ::testing::Test, protected test::DesktopWindow {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!display || !*display || (driver && *driver))
            GTEST_SKIP() << "needs an X11 display (ctest runs this under an Xvfb of its own)";
        std::string error;
        ASSERT_TRUE(openWindow(270, 480, "hexaletra-x11-test", &error)) << error;
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        engine->registerScene("T", [this](Engine&, SceneObject& root) { midFrame = root.addComponent<MidFrame>(); });
        engine->loadScene("T");
        engine->onText = [this](const std::u16string& text) { typed += text; };

        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(app->window(), &info)) << SDL_GetError();
        typist = std::make_unique<Typist>(info.info.x11.window);
        ASSERT_TRUE(typist->ready()) << "no spare key on this display";
        frames(5);  // the window is mapped and its first events are read
    }
    void TearDown() override
    {
        typist.reset();
        closeWindow();
    }

    std::unique_ptr<Typist> typist;
    MidFrame* midFrame = nullptr;
    std::u16string typed;
};

}  // namespace

TEST_F(X11Typing, AKeyMappedForOnePressDuringAFrameArrivesAsItsCharacter)
{
    const KeySym symbols[] = {XK_ntilde, XK_Ntilde, XK_ntilde};
    std::u16string expected;
    for (KeySym symbol : symbols) {
        midFrame->action = [this, symbol] { typist->type(symbol); };
        frames(1);
        typist->unmap();  // the next key of a quick typist
        frames(2);
        expected += symbol == XK_ntilde ? u"ñ" : u"Ñ";
        EXPECT_EQ(toUtf8(typed), toUtf8(expected));
    }
}
