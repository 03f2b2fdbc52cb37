#pragma once
// A navigation tab: a toggle with a moving handle and a highlight. Switched on, it
// asks the game controller for the screen named after its own scene object.

#include "engine/Component.h"
#include "platform/Types.h"

namespace hexaletra {

class PlayState;
class SceneObject;
struct Toggle;

class SwitchToggle final : public Component {
public:
    SceneObject* uiHandleRectTransform = nullptr;  // the moving handle
    SceneObject* uiButtonRectTransform = nullptr;  // the button graphic, moved with the handle
    SceneObject* uiButtonImage = nullptr;          // highlight: opaque while on
    Toggle* toggle = nullptr;                      // the toggle on this object (found at creation)
    Vec2 handlePosition{};                         // off position; on is its negation
    PlayState* game = nullptr;

    void created() override;
    void destroyed() override;
    void OnSwitch(bool on);

private:
    int listenerId_ = 0;
};

}  // namespace hexaletra
