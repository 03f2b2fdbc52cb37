#pragma once
// Where the program's scenes are registered with the engine.

#include <string>

#include "app/CommandLine.h"
#include "app/SoundBank.h"
#include "engine/Engine.h"

namespace hexaletra {

struct GameAssets {
    const Settings* settings = nullptr;
    const SoundBank* sounds = nullptr;
};

// Registers the game's scenes; returns the name of the scene to start with, or an empty
// name while the game has none (the program then shows the demo scene).
std::string registerGameScenes(Engine& engine, const GameAssets& assets);

}  // namespace hexaletra
