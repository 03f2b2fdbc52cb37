#pragma once
// The start-up cover: opaque over the screens while the day loads, faded away once play
// starts, and faded back in before the scene reloads for a new day.

#include "engine/Routine.h"

namespace hexaletra {

class Component;
class SceneObject;

class StartCover {
public:
    struct Views {
        SceneObject* fadeScreen = nullptr;    // the cover (with group opacity), opaque at start
        SceneObject* fadeScreenGO = nullptr;  // the cover's object
    };

    // `host`: the component whose services, tweens and routines it uses, and whose life its
    // callbacks end with.
    explicit StartCover(Component& host) : host_(host) {}

    Views views;
    bool ready = false;  // the cover may fade away

    Routine FadeNow();
    void hideFade();
    // Shows the cover and fades it in; a fade-away still waiting does nothing after this.
    void fadeBackIn();
    // The cover no longer takes the presses.
    bool lifted() const;

private:
    Component& host_;
};

}  // namespace hexaletra
