/*
 * Starts the transition after five seconds, or at once on Skip, and loads the scene when its time
 * is up.
 */
#include "views/LevelLoader.h"

#include "engine/Engine.h"

namespace hexaletra {

void LevelLoader::LoadScreen()
{
    start("LoadLevel", LoadLevel());
}

void LevelLoader::Skip()
{
    if (transitioning_) return;
    // Without this the pending pause would later start a second transition.
    stop("LoadLevel");
    start(Transition());
}

Routine LevelLoader::LoadLevel()
{
    co_await wait(5.0f);
    start(Transition());
}

Routine LevelLoader::Transition()
{
    transitioning_ = true;
    engine().setTimeScale(1.0f);
    if (transition) transition->setTrigger("Start");
    co_await wait(transitionTime);
    engine().loadScene(sceneName);
}

}  // namespace hexaletra
