// Hint tips: three a day, each showing an unfound word of today's list with one of
// its letters masked by "#" wherever it occurs.

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Puzzle.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

std::array<Game::TipSlot, 3> Game::tipSlots()
{
    return {{{Owl01, &savegame->tipOwl01, &GamePreferencesManager::SaveTIP01},
             {Owl02, &savegame->tipOwl02, &GamePreferencesManager::SaveTIP02},
             {Owl03, &savegame->tipOwl03, &GamePreferencesManager::SaveTIP03}}};
}

std::vector<int32_t> Game::unfoundWords() const { return parseWords->puzzle().unfound(); }

void Game::ShowPopUpTIPS()
{
    for (const TipSlot& tip : tipSlots()) tip.button->setActive(*tip.available);
    Tips->open();
}

void Game::HideTIPS()
{
    Tips->close();
}

namespace {

void useTip(Game& game, const Game::TipSlot& tip)
{
    tip.button->setActive(false);
    *tip.available = false;
    (game.savegame->*tip.save)();
    game.Tips->close();
    game.start(game.ShowNewWordTIPS());
}

}  // namespace

void Game::OWL01_TIP() { useTip(*this, tipSlots()[0]); }
void Game::OWL02_TIP() { useTip(*this, tipSlots()[1]); }
void Game::OWL03_TIP() { useTip(*this, tipSlots()[2]); }

Routine Game::ShowNewWordTIPS()
{
    std::vector<int32_t> unfound = unfoundWords();
    // An empty entry of the list (a stray comma in the day's record) has no letter to
    // mask: it is passed over while a real word is left to hint at.
    std::erase_if(unfound, [this](int32_t i) { return (*diccionario)[static_cast<std::size_t>(i)].empty(); });
    if (!unfound.empty()) {
        Random& random = *services().random;
        const int a = random.range(0, static_cast<int>(unfound.size()));
        const std::u16string w = (*diccionario)[static_cast<std::size_t>(unfound[static_cast<std::size_t>(a)])];
        const int p = random.range(0, static_cast<int>(w.size()));
        log().info("WORD: " + toUtf8(w));
        const char16_t masked = w[static_cast<std::size_t>(p)];
        std::u16string hint = w;
        std::replace(hint.begin(), hint.end(), masked, u'#');
        nwTips_TXT->setText(hint);
    }
    // The tips menu slides away meanwhile.
    co_await wait(0.2f);
    NewWordTIPS->open();
    const auto slots = tipSlots();
    if (std::none_of(slots.begin(), slots.end(), [](const TipSlot& t) { return *t.available; })) {
        TipsIcon->setActive(false);
        tipsON = false;
    }
}

void Game::HideNewWordTIPS()
{
    NewWordTIPS->close();
}

}  // namespace hexaletra
