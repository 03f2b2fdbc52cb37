#pragma once
// The word check: the puzzle model's verdict on the word line, the new word taken and
// saved at once, and the verdict shown (message panel, colour, sound, haptic pattern).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace hexaletra {

class Game;
class SceneObject;
class Tween;
struct ParticleEffect;
struct TextLabel;

class WordCheck {
public:
    struct Views {
        SceneObject* voidCanvas = nullptr;  // message panel (group opacity)
        SceneObject* voidGO = nullptr;      // message panel object, its image takes the outcome's colour
        TextLabel* voidMsg = nullptr;
        ParticleEffect* ps = nullptr;
    };

    explicit WordCheck(Game& game) : game_(game) {}

    Views views;
    bool checking = false;
    int32_t positionInArray = 0;

    void CheckWord();
    Routine showMessage(std::u16string textMSG);
    void hideMSG();  // hides the message panel: when its fade-out ends, and at the start
    void resetCheck();

private:
    Game& game_;
    unsigned messageSerial_ = 0;        // counts the messages shown: the latest owns the panel
    std::weak_ptr<Tween> messageFade_;  // the fade-out of the message shown last, while it runs
};

}  // namespace hexaletra
