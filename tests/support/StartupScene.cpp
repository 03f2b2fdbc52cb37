#include "support/StartupScene.h"

#include "app/StartupWiring.h"
#include "game/Game.h"
#include "progress/GamePreferencesManager.h"
#include "screens/ShowPopUP.h"
#include "startup/FirestoreManager.h"
#include "startup/ShowDate.h"
#include "startup/TimeNextDay.h"
#include "support/Doubles.h"
#include "support/StandIns.h"

namespace hexaletra::test {

int progressLoads(const CapturingLog& log) { return log.countContaining("Total Words: "); }

bool playStarted(const StartupScene& scene)
{
    if (standInActive("InitGame")) return standInCalls("InitGame") > 0;
    // The real start sets `ready` and fades the cover away.
    return scene.game->ready || !scene.cover->activeSelf();
}

void StartupScene::registerIn(Engine& engine, const std::string& name)
{
    engine.registerScene(name, [this](Engine&, SceneObject& root) {
        ++builds;
        SceneObject* loading = root.addChild("LoadingText");
        loading->addLabel().setText(kLoadingText);
        SceneObject* header = root.addChild("Header");
        header->addLabel();
        SceneObject* timer = root.addChild("TimeText");
        timer->addLabel().setText(kCountdownText);

        cover = root.addChild("FadeScreen");
        cover->addGroup().alpha = 1.0f;
        cover->addImage();

        SceneObject* popup = root.addChild("NewDayPopup");
        SceneObject* box = popup->addChild("Box");
        SceneObject* backdrop = popup->addChild("Backdrop");
        backdrop->addGroup().alpha = 0.0f;
        box->rect.anchoredPosition = {0.0f, -Engine::kCanvasHeight};
        newDay = popup->addComponent<ShowPopUP>();
        newDay->box = box;
        newDay->background = backdrop;

        SceneObject* managers = root.addChild("Managers");
        savegame = managers->addComponent<GamePreferencesManager>();
        game = managers->addComponent<Game>();
        savegame->game = game;
        game->savegame = savegame;
        game->fadeScreen = cover;
        game->fadeScreenGO = cover;
        game->NewDay = newDay;

        const wiring::StartupComponents parts = wiring::startup({loading, header, timer, game, savegame});
        fire = parts.fire;
        date = parts.date;
        countdown = parts.countdown;
        iText = loading->label();
        mainClock = header->label();
        timeTXT = timer->label();
    });
}

}  // namespace hexaletra::test
