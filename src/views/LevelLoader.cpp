#include "views/LevelLoader.h"

#include "engine/Engine.h"

namespace hexaletra {

void LevelLoader::LoadScreen()
{
    start(LoadLevel());
}

Routine LevelLoader::LoadLevel()
{
    co_await wait(5.0f);
    engine().setTimeScale(1.0f);
    if (transition) transition->setTrigger("Start");
    co_await wait(transitionTime);
    engine().loadScene(sceneName);
}

}  // namespace hexaletra
