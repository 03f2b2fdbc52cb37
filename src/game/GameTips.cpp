// Hint tips: three a day, each showing an unfound word of today's list with one of
// its letters masked by "#" wherever it occurs.

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "platform/SaveFile.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Puzzle.h"
#include "startup/DayLoader.h"
#include "startup/ParseWords.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

std::array<Game::TipSlot, 3> Game::tipSlots()
{
    return {{{Owl01, &savegame->tipOwl01, &GamePreferencesManager::SaveTIP01},
             {Owl02, &savegame->tipOwl02, &GamePreferencesManager::SaveTIP02},
             {Owl03, &savegame->tipOwl03, &GamePreferencesManager::SaveTIP03}}};
}

std::vector<int32_t> Game::unfoundWords() const { return parseWords->puzzle().unfound(); }

// Stored hints ------------------------------------------------------------------------------
// "pistas" holds the texts joined by ",", "pistasPalabras" their words' indexes and
// "pistasDia" the date and list they were drawn on: a hint of another day or list is
// not shown.

std::u16string Game::hintsDay() const
{
    if (!dayLoader || !diccionario || diccionario->empty()) return {};
    const std::u16string& date = dayLoader->todayDateNumber.empty() ? dayLoader->todayNumber : dayLoader->todayDateNumber;
    return date + u"/" + dayLoader->dayDocument + u"/" + diccionario->front();
}

std::vector<Game::RevealedHint> Game::revealedHints() const
{
    std::vector<RevealedHint> hints;
    SaveFile& save = *services().save;
    const std::u16string day = hintsDay();
    if (day.empty() || !save.exists("pistas") || save.loadString("pistasDia") != day) return hints;
    const std::vector<std::u16string> texts = split(save.loadString("pistas"), u',');
    const IntArray indexes = save.loadIntArray("pistasPalabras");
    const std::vector<int32_t>& flags = *parseWords->acertadas;
    for (std::size_t i = 0; i < std::min(texts.size(), indexes.size()); ++i) {
        const int32_t word = indexes[i];
        if (word < 0 || static_cast<std::size_t>(word) >= std::min(flags.size(), diccionario->size())) continue;
        const std::u16string& folded = (*diccionario)[static_cast<std::size_t>(word)];
        const std::u16string& text = texts[i];
        // A hint that does not fit its word (a changed list) is not that word's hint.
        bool fits = text.size() == folded.size() && !text.empty();
        for (std::size_t c = 0; fits && c < text.size(); ++c) fits = text[c] == u'#' || text[c] == folded[c];
        if (!fits) {
            log().error("A stored hint does not fit word " + std::to_string(word) + " of today's list: not shown");
            continue;
        }
        if (flags[static_cast<std::size_t>(word)] == 0) hints.push_back({word, text});
    }
    return hints;
}

void Game::keepHint(int32_t word, const std::u16string& text)
{
    std::vector<RevealedHint> hints = revealedHints();
    hints.push_back({word, text});
    std::u16string texts;
    IntArray indexes;
    for (const RevealedHint& h : hints) {
        texts += (texts.empty() ? u"" : u",") + h.text;
        indexes.push_back(h.word);
    }
    SaveFile& save = *services().save;
    const std::u16string day = hintsDay();
    save.transaction([&] {
        save.saveString("pistasDia", day);
        save.saveString("pistas", texts);
        save.saveIntArray("pistasPalabras", indexes);
    });
}

void Game::ShowPopUpTIPS()
{
    // The buttons left sit side by side around the middle.
    int left = 0;
    for (const TipSlot& tip : tipSlots()) left += *tip.available ? 1 : 0;
    float x = -130.0f * static_cast<float>(left - 1);
    for (const TipSlot& tip : tipSlots()) {
        tip.button->setActive(*tip.available);
        if (!*tip.available) continue;
        tip.button->rect.anchoredPosition.x = x;
        x += 260.0f;
    }
    const std::vector<RevealedHint> hints = revealedHints();
    for (std::size_t i = 0; i < tipHints.size(); ++i) {
        if (!tipHints[i]) continue;
        tipHints[i]->owner->setActive(i < hints.size());
        if (i < hints.size()) tipHints[i]->setText(hints[i].text);
    }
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
        const int32_t word = unfound[static_cast<std::size_t>(a)];
        const std::u16string w = (*diccionario)[static_cast<std::size_t>(word)];
        const int p = random.range(0, static_cast<int>(w.size()));
        log().info("WORD: " + toUtf8(w));
        const char16_t masked = w[static_cast<std::size_t>(p)];
        std::u16string hint = w;
        std::replace(hint.begin(), hint.end(), masked, u'#');
        nwTips_TXT->setText(hint);
        keepHint(word, hint);
        if (savegame) savegame->progress.hints.push_back(hint);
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
