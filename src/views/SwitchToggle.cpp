/*
 * Ties a toggle's state to its graphics and to the screen shown. Creation records the resting
 * handle position before anything moves, then listens; each change runs OnSwitch, which animates
 * and, when on, requests the screen.
 */
#include "views/SwitchToggle.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "views/PlayState.h"
#include "platform/Text.h"

namespace hexaletra {

void SwitchToggle::created()
{
    toggle = object()->toggle();
    if (uiHandleRectTransform) handlePosition = uiHandleRectTransform->rect.anchoredPosition;
    if (toggle) listenerId_ = toggle->addListener([this](bool on) { OnSwitch(on); });
    if (uiButtonImage) tweens().opacity(uiButtonImage, 0.0f, 0.0f);
    // A toggle that starts on is handled by hand, which also requests its screen.
    if (toggle && toggle->isOn) OnSwitch(true);
}

void SwitchToggle::destroyed()
{
    // The listener captures this object, so it must not outlive it.
    if (toggle && listenerId_ != 0) toggle->removeListener(listenerId_);
    listenerId_ = 0;
}

void SwitchToggle::OnSwitch(bool on)
{
    const Vec2 destination = on ? -handlePosition : handlePosition;
    if (uiHandleRectTransform)
        tweens().anchorMove(uiHandleRectTransform, destination, 0.2f).ease(Ease::InOutBack);
    if (uiButtonRectTransform)
        tweens().anchorMove(uiButtonRectTransform, destination, 0.2f).ease(Ease::InOutBack);
    if (uiButtonImage) tweens().opacity(uiButtonImage, on ? 1.0f : 0.0f, 0.4f);
    if (on && game) game->ChangeScreen(fromUtf8(object()->name));
}

}  // namespace hexaletra
