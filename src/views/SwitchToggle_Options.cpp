/*
 * Keeps a settings switch, its look and its stored value in step. Creation records the position
 * and colours of the on state, and the first run loads the setting and places the switch. Later
 * flips go through the handler for their setting, which stores the new state and then animates.
 */
#include "views/SwitchToggle_Options.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"
#include "progress/GamePreferencesManager.h"

namespace hexaletra {

void SwitchToggle_Options::created()
{
    toggle = object()->toggle();
    // Without a handle the image pointers stay null, and animate then has nothing to move or tint.
    if (!uiHandleRectTransform) return;
    handlePosition = uiHandleRectTransform->rect.anchoredPosition;
    backgroundImage = uiHandleRectTransform->parent();
    handleImage = uiHandleRectTransform;
    if (backgroundImage && backgroundImage->image()) backgroundDefaultColor = backgroundImage->image()->color;
    if (handleImage->image()) handleDefaultColor = handleImage->image()->color;
}

void SwitchToggle_Options::firstRun()
{
    if (saveData) {
        if (Checker == u"Sound")
            theSaveData = saveData->SoundActive;
        else if (Checker == u"Haptik")
            theSaveData = saveData->HaptikActive;
        else if (Checker == u"Dark")
            theSaveData = saveData->DarkActive;
    }
    // With no store or an unknown Checker, the field's current value is used, false by default.
    ON_OFF_ToggleAdjust(theSaveData);
}

void SwitchToggle_Options::ON_OFF_ToggleAdjust(bool switchToggle)
{
    // The control's value-changed handlers are bound to the flip handlers below;
    // putting the switch in place must not store what was just loaded.
    adjusting_ = true;
    if (toggle) toggle->setIsOn(switchToggle);
    adjusting_ = false;
    // The flip handlers return early while adjusting, so the animation is started here.
    animate(switchToggle);
}

// The recorded position means on, so a handle found at (18, 0) goes to 18 for on and -18 for off.
void SwitchToggle_Options::animate(bool on)
{
    if (uiHandleRectTransform)
        tweens().anchorMove(uiHandleRectTransform, on ? handlePosition : -handlePosition, 0.4f).ease(Ease::InOutBack);
    if (backgroundImage) tweens().color(backgroundImage, on ? backgroundDefaultColor : backgroundActiveColor, 0.6f);
    if (handleImage) tweens().color(handleImage, on ? handleDefaultColor : handleActiveColor, 0.4f);
}

// Reads the state from the control itself, so it must run after the toggle has changed.
void SwitchToggle_Options::soundON_OFF()
{
    if (adjusting_ || !toggle) return;
    const bool state = toggle->isOn;
    if (saveData) saveData->setSound(state);
    animate(state);
}

void SwitchToggle_Options::haptikON_OFF()
{
    if (adjusting_ || !toggle) return;
    const bool state = toggle->isOn;
    if (saveData) saveData->setHaptik(state);
    animate(state);
}

void SwitchToggle_Options::darkON_OFF()
{
    if (adjusting_ || !toggle) return;
    const bool state = toggle->isOn;
    if (saveData) saveData->setDark(state);
    animate(state);
    log().info(state ? ">>>> DARK MODE: TRUE" : ">>>> DARK MODE: FALSE");
}

}  // namespace hexaletra
