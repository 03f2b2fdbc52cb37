#pragma once
// A small scene that shows what the desktop backend draws and hears until the game's
// own scenes are wired: a header with a progress bar, a word line, seven hexagonal
// letter tiles, three buttons and a scrolling list. Tiles, buttons and the keyboard
// (letters, Backspace, Enter, Space) work; nothing moves until touched.

#include "app/SoundBank.h"
#include "engine/Engine.h"

namespace hexaletra {

inline constexpr const char* kDemoScene = "Demo";

void registerDemoScene(Engine& engine, const SoundBank& sounds);

}  // namespace hexaletra
