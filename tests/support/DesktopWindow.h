#pragma once
// The real desktop window and loop over the test doubles, for the tests of the SDL
// backend: no audio, no haptics, the pictures of a share in a temporary folder of the
// test's own. A fixture derives from it and opens the window in its SetUp.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "sdl/DesktopApp.h"
#include "support/Doubles.h"

namespace hexaletra::test {

class DesktopWindow {
protected:
    // A window of `width` x `height` pixels with the engine over it; false with the
    // reason in `error` where SDL opens none.
    bool openWindow(int width, int height, const std::string& cacheName, std::string* error)
    {
        DesktopApp::Options o;
        o.width = width;
        o.height = height;
        o.openAudio = false;
        o.openHaptics = false;
        o.cacheFolder = (std::filesystem::temp_directory_path() / cacheName).string();
        app = std::make_unique<DesktopApp>(ts.log, o);
        ts.services.system = &app->system();
        ts.services.audio = &app->audio();
        engine = std::make_unique<Engine>(ts.services);
        return app->open(error);
    }
    // The engine goes before the window it draws in.
    void closeWindow()
    {
        engine.reset();
        app.reset();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(*engine));
    }

    TestServices ts;
    std::unique_ptr<DesktopApp> app;
    std::unique_ptr<Engine> engine;
};

}  // namespace hexaletra::test
