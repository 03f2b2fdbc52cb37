#pragma once
// Loads another scene after a pause and a transition animation.

#include <string>

#include "engine/Component.h"

namespace hexaletra {

struct Animator;

class LevelLoader final : public Component {
public:
    Animator* transition = nullptr;  // triggered with "Start"
    float transitionTime = 0.5f;     // seconds the transition plays before the load
    std::string sceneName;

    void LoadScreen();
    // The player does not wait for the pause: the transition starts at once (once; a
    // transition already playing goes on as it is).
    void Skip();

private:
    Routine LoadLevel();
    Routine Transition();
    bool transitioning_ = false;
};

}  // namespace hexaletra
