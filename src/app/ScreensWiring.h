#pragma once
// The screens' components on the objects of the game scene: the tab row, the three
// settings switches, and the decorations and keyboard play. The scene builder calls
// these once every object exists, before the components' creation moment.

#include <array>
#include <vector>

#include "game/Palette.h"
#include "platform/Types.h"

namespace hexaletra {

class Game;
class GamePreferencesManager;
class SceneObject;

namespace wiring {

// A settings switch's look in the off position (the scene's colours are the on look).
inline constexpr Color kSwitchTrackOff = Color::bytes(190, 196, 192);
inline constexpr Color kSwitchHandleOff = Color::bytes(244, 244, 244);

// SwitchToggle on each tab "<name>", with its children "<name> Handle", "<name> Icon"
// and "<name> Highlight".
void tabs(const std::array<SceneObject*, 4>& tabs, Game* game);

// SwitchToggle_Options on each switch (an object with a Toggle and its track image, whose
// first child is the handle, placed in the on position), bound to its flip handler.
void settingsSwitches(SceneObject* sound, SceneObject* haptik, SceneObject* dark, GamePreferencesManager* saveData);

struct Decorations {
    Game* game = nullptr;
    Palette::Views* palette = nullptr;  // the palette's views: the backdrop's cells follow it
    SceneObject* systems = nullptr;    // always shown: holds the dots' and keyboard's objects
    SceneObject* templates = nullptr;  // hidden: holds the background tile
    SceneObject* backdrop = nullptr;   // behind the screens: the tiles go here
    std::vector<SceneObject*> loadingDots;  // world objects of the words screen
    float worldUnit = 1.0f;                 // canvas units per world unit of the scene's camera
    std::vector<SceneObject*> letterTiles;  // the seven tiles, each with its letter label
};
// LoadingDots, the tiled background, CreativeButtons on the letter tiles, keyboard play.
void decorations(const Decorations& d);

}  // namespace wiring
}  // namespace hexaletra
