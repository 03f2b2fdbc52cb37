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

// Registers the game's scenes (the splash loader and "Game"); returns the one to start with.
std::string registerGameScenes(Engine& engine, const GameAssets& assets);

}  // namespace hexaletra
