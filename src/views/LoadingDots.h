#pragma once
// Dots that bounce one after the other, in waves, while the words screen shows.

#include <vector>

#include "engine/Component.h"

namespace hexaletra {

class PlayState;
class SceneObject;

class LoadingDots final : public Component {
public:
    float repeatTime = 1.0f;     // seconds between waves (at least one bounce per dot)
    float bounceTime = 0.25f;    // seconds of one dot's rise and fall
    float bounceHeight = 10.0f;  // world units
    std::vector<SceneObject*> dots;
    PlayState* game = nullptr;

    void firstRun() override;
    void step(float frameTime) override;
    void Animate();

private:
    Routine Repeat();
    bool moving() const;   // a wave would move the dots now
    void askForNextWave();
    double nextWave_ = 0.0;  // scaled engine time of the next call of Animate
};

}  // namespace hexaletra
