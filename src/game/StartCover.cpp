// The start-up cover's fades.

#include "game/StartCover.h"

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "startup/Config.h"

namespace hexaletra {

Routine StartCover::FadeNow()
{
    co_await wait(0.5f);
    // The new-day sequence clears `ready` when it wants the cover to stay.
    if (!ready) co_return;
    host_.tweens().opacity(views.fadeScreen, 0.0f, Config::fadeIn).onComplete(host_.whileAlive([this] { hideFade(); }));
    ready = false;
}

void StartCover::hideFade()
{
    views.fadeScreenGO->setActive(false);
}

void StartCover::fadeBackIn()
{
    ready = false;  // a fade-away of the cover still waiting does nothing now
    if (views.fadeScreenGO) views.fadeScreenGO->setActive(true);
    if (views.fadeScreen) host_.tweens().opacity(views.fadeScreen, 1.0f, Config::fadeIn);
}

bool StartCover::lifted() const
{
    return views.fadeScreenGO && !views.fadeScreenGO->activeInHierarchy();
}

}  // namespace hexaletra
