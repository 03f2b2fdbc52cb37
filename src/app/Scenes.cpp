#include "app/Scenes.h"

namespace hexaletra {

std::string registerGameScenes(Engine& engine, const GameAssets& assets)
{
    (void)engine;
    (void)assets;
    // The game's scenes ("Game" and the splash loader) are registered here once they exist.
    return {};
}

}  // namespace hexaletra
