#pragma once
// Where the program's scenes are registered with the engine.

#include <string>

#include "app/CommandLine.h"
#include "app/SoundBank.h"
#include "engine/Engine.h"

namespace hexaletra {

class CouchSync;
class LocalDocuments;
class SyncAccount;

struct GameAssets {
    const Settings* settings = nullptr;
    const SoundBank* sounds = nullptr;
    // The sync of the player's progress (--sync), when set.
    CouchSync* sync = nullptr;
    LocalDocuments* syncCopies = nullptr;
    std::string device{};
    // The player's sync account, which AJUSTES signs in and out.
    SyncAccount* account = nullptr;
};

// Registers the game's scenes (the splash loader and "Game"); returns the one to start with.
std::string registerGameScenes(Engine& engine, const GameAssets& assets);

}  // namespace hexaletra
