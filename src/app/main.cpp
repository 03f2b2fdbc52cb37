// hexaletra: the desktop game.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/Scenes.h"
#include "app/SoundBank.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "sdl/DesktopApp.h"
#include "services/DesktopLog.h"

using namespace hexaletra;

static std::string getEnvironment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Settings settings = parseCommandLine(args, getEnvironment, "/proc/self/exe");
    if (!settings.error.empty()) {
        std::fprintf(stderr, "hexaletra: %s\n%s", settings.error.c_str(), usageText().c_str());
        return 2;
    }
    if (settings.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (settings.version) {
        std::printf("hexaletra %s\n", HEXALETRA_VERSION);
        return 0;
    }

    DesktopLog log;
    std::error_code ec;
    std::filesystem::create_directories(settings.dataDir, ec);
    if (!log.keepIn((std::filesystem::path(settings.dataDir) / "hexaletra.log").string()))
        log.error("log: cannot write " + settings.dataDir + "/hexaletra.log; the log goes to the terminal only");

    DesktopApp::Options options;
    options.cacheFolder = settings.cacheDir;
    DesktopApp app(log, options);
    SoundBank sounds;
    Random random;

    // The desktop's own services; the others join as they are built.
    Services services;
    services.log = &log;
    services.audio = &app.audio();
    services.system = &app.system();
    services.haptics = &app.haptics();
    services.random = &random;
    Engine engine(services);

    GameAssets assets{&settings, &sounds};
    std::string first = registerGameScenes(engine, assets);
    if (first.empty()) {
        registerDemoScene(engine, sounds);
        first = kDemoScene;
    }

    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr,
                     "hexaletra: cannot open the game window: %s.\n"
                     "Start it from a desktop session, or without a screen under xvfb-run.\n",
                     error.c_str());
        return 1;
    }
    log.info("Hexaletra " HEXALETRA_VERSION ": " + first + ", content " + settings.db);
    engine.loadScene(first);
    return app.run(engine);
}
