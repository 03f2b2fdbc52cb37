// Stand-in for the progress store's switch setters until they exist: each sets its flag,
// applies it and stores it, as the switches rely on.
#include "game/Game.h"
#include "platform/Services.h"
#include "progress/GamePreferencesManager.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("setSound"), true);

void GamePreferencesManager::setSound(bool onOff)
{
    (void)registered;
    SoundActive = onOff;
    services().audio->setMasterVolume(onOff ? 1.0f : 0.0f);
    services().save->saveBool("sound", onOff);
}
void GamePreferencesManager::setHaptik(bool onOff)
{
    HaptikActive = onOff;
    services().haptics->setEnabled(onOff);
    services().save->saveBool("haptik", onOff);
}
void GamePreferencesManager::setDark(bool onOff)
{
    DarkActive = onOff;
    services().save->saveBool("dark", onOff);
    if (game) game->DarkModeONOFF(onOff);
}

}  // namespace hexaletra
