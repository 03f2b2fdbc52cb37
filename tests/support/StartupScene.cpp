/*
 * Registers a builder for the full game scene and, on each build, collects pointers into it for
 * the tests. A reload runs the builder again, so the handles follow the newest scene; pointers a
 * test copied out earlier do not.
 */
#include "support/StartupScene.h"

#include "app/GameScene.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "views/ShowPopUP.h"
#include "startup/DayLoader.h"
#include "startup/ShowDate.h"
#include "startup/TimeNextDay.h"
#include "support/Doubles.h"
#include <gtest/gtest.h>

namespace hexaletra::test {

int progressLoads(const CapturingLog& log) { return log.countContaining("Total Words: "); }

// Needs a scene that has been built, as game is null before that.
bool playStarted(const StartupScene& scene)
{
    // The real start sets `ready` and fades the cover away.
    return scene.game->cover.ready || !scene.cover->activeSelf();
}

void StartupScene::registerIn(Engine& engine, const std::string& name)
{
    // Captures this, so the StartupScene must stay at the same address for as long as the engine
    // may build the scene.
    engine.registerScene(name, [this](Engine& e, SceneObject& root) {
        ++builds;
        buildGameScene(e, root, {});
        SceneObject* controller = root.find("GameController");
        SceneObject* countdownObject = root.find("TimeNextDay");
        game = controller ? controller->getComponent<Game>() : nullptr;
        countdown = countdownObject ? countdownObject->getComponent<TimeNextDay>() : nullptr;
        // ADD_FAILURE does not stop the test, so the return keeps the lines below from following a
        // null pointer.
        if (!game || !game->dayLoader || !countdown) {
            ADD_FAILURE() << "the game scene lacks its controller, loading component or countdown";
            return;
        }
        savegame = game->savegame;
        dayLoader = game->dayLoader;
        date = dayLoader->getDate;
        newDay = game->dayChange.views.NewDay;
        iText = dayLoader->iText;
        mainClock = date->mainClock;
        timeTXT = countdown->timeTXT;
        cover = game->cover.views.fadeScreenGO;
    });
}

}  // namespace hexaletra::test
