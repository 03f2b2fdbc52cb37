#pragma once
// The high-contrast palette, a third choice in the settings beside the light and the
// dark one: the light palette with every colour that carries text or lies under text
// deepened, so that every text reaches 4.5:1 against what is behind it. Kept under its
// own key, "contrast", so "dark" keeps its meaning for the other two.

#include <cstdint>

#include "engine/Component.h"
#include "platform/Types.h"

namespace hexaletra {

class PlayState;
class SceneObject;

class HighContrast final : public Component {
public:
    static constexpr const char* kKey = "contrast";

    PlayState* game = nullptr;
    SceneObject* root = nullptr;    // the scene: everything under it is recoloured
    SceneObject* track = nullptr;   // the switch in the settings (its toggle)
    SceneObject* handle = nullptr;  // the switch's handle
    bool on = false;

    // The high-contrast colour of a colour of the light palette, and back; a colour that
    // needs no change maps to itself. Alpha is kept.
    static Color deepen(Color c);
    static Color restore(Color c);

    void Load();          // the stored choice, before the palette is first applied
    void Set(bool value); // the switch: stores the choice and applies it
    void Apply();         // recolours the scene (the game's palette calls it while on)

private:
    void showSwitch();
    bool adjusting_ = false;
};

}  // namespace hexaletra
