/*
 * Sets up the loading, progress and puzzle components under a scene root, then feeds them a day.
 * Call build first: copyDay and setFlags write through the pointers it fills in, which are null
 * until then.
 */
#include "support/PuzzleScene.h"

#include <memory>

#include "engine/SceneObject.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "startup/DayLoader.h"

namespace hexaletra::test {

PuzzleScene PuzzleScene::build(SceneObject& root)
{
    PuzzleScene p;
    SceneObject* loader = root.addChild("Loader");
    // Hidden before DayLoader is added, so the component never sits on an active object here.
    loader->setActive(false);
    p.dayLoader = loader->addComponent<DayLoader>();
    p.savegame = root.addChild("Prefs")->addComponent<GamePreferencesManager>();
    p.parse = root.addChild("Puzzle")->addComponent<ParseWords>();
    p.parse->dayLoader = p.dayLoader;
    p.parse->savegame = p.savegame;
    return p;
}

void PuzzleScene::copyDay(const DayData& d) const
{
    dayLoader->yearDB = d.YEAR;
    dayLoader->historyDB = d.HISTORY;
    dayLoader->mainLetterDB = d.MAINLETTER;
    dayLoader->mainWordDB = d.MAINWORD;
    dayLoader->diccioDB = d.DICCIO;
    dayLoader->yesterdayDB = d.YESTERDAY;
    dayLoader->yesterdayMainDB = d.YESTERDAYMAIN;
    dayLoader->yLetter = d.YLETTER;
}

void PuzzleScene::setFlags(std::vector<int32_t> flags) const
{
    // Swaps in a new array, so a holder of the earlier pointer keeps the old flags.
    savegame->progress.found = std::make_shared<std::vector<int32_t>>(std::move(flags));
}

}  // namespace hexaletra::test
