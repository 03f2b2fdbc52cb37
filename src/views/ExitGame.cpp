/*
 * Quits through the platform's system service if there is one, and logs either way.
 */
#include "views/ExitGame.h"

#include "platform/Log.h"
#include "platform/Services.h"

namespace hexaletra {

void ExitGame::GameExit()
{
    if (System* system = services().system) system->quit();
    log().info("Exit Game");
}

}  // namespace hexaletra
