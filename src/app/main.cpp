// hexaletra: the desktop game.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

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
    std::printf("Hexaletra %s: the game window is not built yet.\n"
                "Content: %s\nSite: %s\nData folder: %s\n",
                HEXALETRA_VERSION, settings.db.c_str(), settings.site.c_str(), settings.dataDir.c_str());
    return 0;
}
