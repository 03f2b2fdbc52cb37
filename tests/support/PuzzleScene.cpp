#include "support/PuzzleScene.h"

#include <memory>

#include "engine/SceneObject.h"
#include "game/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "startup/FirestoreManager.h"

namespace hexaletra::test {

PuzzleScene PuzzleScene::build(SceneObject& root)
{
    PuzzleScene p;
    SceneObject* loader = root.addChild("Loader");
    loader->setActive(false);
    p.fire = loader->addComponent<FirestoreManager>();
    p.savegame = root.addChild("Prefs")->addComponent<GamePreferencesManager>();
    p.parse = root.addChild("Puzzle")->addComponent<ParseWords>();
    p.parse->fire = p.fire;
    p.parse->savegame = p.savegame;
    return p;
}

void PuzzleScene::copyDay(const DayData& d) const
{
    fire->yearDB = d.YEAR;
    fire->historyDB = d.HISTORY;
    fire->mainLetterDB = d.MAINLETTER;
    fire->mainWordDB = d.MAINWORD;
    fire->diccioDB = d.DICCIO;
    fire->yesterdayDB = d.YESTERDAY;
    fire->yesterdayMainDB = d.YESTERDAYMAIN;
    fire->yLetter = d.YLETTER;
}

void PuzzleScene::setFlags(std::vector<int32_t> flags) const
{
    savegame->words = std::make_shared<std::vector<int32_t>>(std::move(flags));
}

}  // namespace hexaletra::test
