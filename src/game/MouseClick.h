#pragma once
// A letter tile: a press that starts on it adds its letter to the word line,
// pulses the tile and plays the touch sound.

#include <cstdint>

#include "engine/Component.h"

namespace hexaletra {

class Game;
class SoundManager;
class ButtonScale;

class MouseClick final : public Component {
public:
    int32_t addLetter = 0;  // 0 to 5 for the outer positions (LT01 … LT06), 7 for the centre tile
    Game* game = nullptr;
    SoundManager* playSound = nullptr;
    ButtonScale* buttonScale = nullptr;

    void created() override;  // hooks the press of the tile's object
    void OnMouseDown();
};

}  // namespace hexaletra
