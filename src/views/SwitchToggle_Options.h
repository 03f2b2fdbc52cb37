#pragma once
// A settings switch of the options popup (sound, haptics or theme): shows the stored
// setting from its first run, animates its handle and colours, and hands a flip to
// the progress store.

#include <string>

#include "engine/Component.h"
#include "platform/Types.h"

namespace hexaletra {

class GamePreferencesManager;
class SceneObject;
struct Toggle;

class SwitchToggle_Options final : public Component {
public:
    SceneObject* uiHandleRectTransform = nullptr;  // the handle; its parent is the track
    Color backgroundActiveColor{};                 // track colour in the off position
    Color handleActiveColor{};                     // handle colour in the off position
    SceneObject* backgroundImage = nullptr;        // the track (found at creation)
    SceneObject* handleImage = nullptr;            // the handle's image (found at creation)
    Color backgroundDefaultColor{};                // the track's colour at creation: on
    Color handleDefaultColor{};                    // the handle's colour at creation: on
    Toggle* toggle = nullptr;                      // the switch control on this object
    Vec2 handlePosition{};                         // on position; off is its negation
    GamePreferencesManager* saveData = nullptr;
    std::u16string Checker;                        // "Sound", "Haptik" or "Dark"
    bool theSaveData = false;

    void created() override;
    void firstRun() override;
    void ON_OFF_ToggleAdjust(bool switchToggle);
    void soundON_OFF();
    void haptikON_OFF();
    void darkON_OFF();

private:
    void animate(bool on);
    bool adjusting_ = false;  // set while the first run puts the switch in place
};

}  // namespace hexaletra
