#include "views/ShowPopUP.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/Services.h"
#include "views/SoundManager.h"

namespace hexaletra {

void ShowPopUP::created()
{
    soundOnOff = services().prefs->getInt("muted");
}

void ShowPopUP::open()
{
    const unsigned long long opening = ++generation_;
    open_ = true;
    object()->setActive(true);
    // Heard while the box slides in: audio pauses only once it has arrived.
    if (openSound) openSound->PlayPopupSFX();

    background->group()->alpha = 0.0f;
    tweens().opacity(background, 1.0f, inSpeed).ease(Ease::Linear);

    // The box rests at 0 and waits one canvas height below it.
    box->setLocalPosition({0.0f, -engine().canvasHeight(), 0.0f});
    tweens().localMoveY(box, 0.0f, inSpeed).ease(Ease::OutExpo).onComplete(whileAlive([this, opening] {
        if (opening == generation_) OnComplete_In();
    }));
}

void ShowPopUP::close()
{
    const unsigned long long closing = ++generation_;
    open_ = false;
    services().ads->hideBanner();
    tweens().opacity(background, 0.0f, outSpeed).ease(Ease::Linear);
    tweens().localMoveY(box, -engine().canvasHeight(), outSpeed).ease(Ease::InExpo).onComplete(whileAlive([this, closing] {
        if (closing == generation_) OnComplete_Out();
    }));
    // Audio comes back as the slide starts, not when it ends.
    services().audio->setPaused(soundOnOff == 1);
    if (onClosed) onClosed();
}

void ShowPopUP::OnComplete_In()
{
    services().audio->setPaused(true);
    services().ads->showBanner();
}

void ShowPopUP::OnComplete_Out()
{
    services().ads->hideBanner();
    object()->setActive(false);
}

}  // namespace hexaletra
