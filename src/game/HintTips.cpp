// Hint tips: three a day, each showing an unfound word of today's list with one of
// its letters masked by "#" wherever it occurs.

#include "game/HintTips.h"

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

std::array<HintTips::TipSlot, 3> HintTips::tipSlots()
{
    std::array<bool, 3>& left = game_.savegame->progress.tips;
    return {{{views.Owl01, &left[0], &GamePreferencesManager::SaveTIP01},
             {views.Owl02, &left[1], &GamePreferencesManager::SaveTIP02},
             {views.Owl03, &left[2], &GamePreferencesManager::SaveTIP03}}};
}

std::vector<int32_t> HintTips::unfoundWords() const
{
    return game_.parseWords->puzzle().unfound();
}

// Stored hints ------------------------------------------------------------------------------
// "pistas" holds the texts joined by ",", "pistasPalabras" their words' indexes and
// "pistasDia" the date and list they were drawn on: a hint of another day or list is
// not shown.

std::u16string HintTips::hintsDay() const
{
    if (!game_.dayLoader || !game_.pad.diccionario || game_.pad.diccionario->empty()) return {};
    const std::u16string& date =
        game_.dayLoader->todayDateNumber.empty() ? game_.dayLoader->todayNumber : game_.dayLoader->todayDateNumber;
    return date + u"/" + game_.dayLoader->dayDocument + u"/" + game_.pad.diccionario->front();
}

std::vector<HintTips::RevealedHint> HintTips::revealedHints() const
{
    std::vector<RevealedHint> hints;
    SaveFile& save = *game_.services().save;
    const std::u16string day = hintsDay();
    if (day.empty() || !save.exists("pistas") || save.loadString("pistasDia") != day) return hints;
    const std::vector<std::u16string> texts = split(save.loadString("pistas"), u',');
    const IntArray indexes = save.loadIntArray("pistasPalabras");
    const std::vector<int32_t>& flags = *game_.parseWords->acertadas();
    for (std::size_t i = 0; i < std::min(texts.size(), indexes.size()); ++i) {
        const int32_t word = indexes[i];
        if (word < 0 || static_cast<std::size_t>(word) >= std::min(flags.size(), game_.pad.diccionario->size()))
            continue;
        const std::u16string& folded = (*game_.pad.diccionario)[static_cast<std::size_t>(word)];
        const std::u16string& text = texts[i];
        // A hint that does not fit its word (a changed list) is not that word's hint.
        bool fits = text.size() == folded.size() && !text.empty();
        for (std::size_t c = 0; fits && c < text.size(); ++c) fits = text[c] == u'#' || text[c] == folded[c];
        if (!fits) {
            game_.log().error("A stored hint does not fit word " + std::to_string(word) +
                              " of today's list: not shown");
            continue;
        }
        if (flags[static_cast<std::size_t>(word)] == 0) hints.push_back({word, text});
    }
    return hints;
}

void HintTips::keepHint(int32_t word, const std::u16string& text)
{
    std::vector<RevealedHint> hints = revealedHints();
    hints.push_back({word, text});
    std::u16string texts;
    IntArray indexes;
    for (const RevealedHint& h : hints) {
        texts += (texts.empty() ? u"" : u",") + h.text;
        indexes.push_back(h.word);
    }
    SaveFile& save = *game_.services().save;
    const std::u16string day = hintsDay();
    save.transaction([&] {
        save.saveString("pistasDia", day);
        save.saveString("pistas", texts);
        save.saveIntArray("pistasPalabras", indexes);
    });
}

void HintTips::ShowPopUpTIPS()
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
    for (std::size_t i = 0; i < views.tipHints.size(); ++i) {
        if (!views.tipHints[i]) continue;
        views.tipHints[i]->owner->setActive(i < hints.size());
        if (i < hints.size()) views.tipHints[i]->setText(hints[i].text);
    }
    views.Tips->open();
}

void HintTips::HideTIPS()
{
    views.Tips->close();
}

void HintTips::useTip(const TipSlot& tip)
{
    tip.button->setActive(false);
    *tip.available = false;
    (game_.savegame->*tip.save)();
    views.Tips->close();
    game_.start(ShowNewWordTIPS());
}

void HintTips::OWL01_TIP()
{
    useTip(tipSlots()[0]);
}
void HintTips::OWL02_TIP()
{
    useTip(tipSlots()[1]);
}
void HintTips::OWL03_TIP()
{
    useTip(tipSlots()[2]);
}

void HintTips::refill()
{
    for (const TipSlot& tip : tipSlots()) {
        tip.button->setActive(true);
        *tip.available = true;
        (game_.savegame->*tip.save)();
    }
    views.TipsIcon->setActive(true);
    tipsON = true;
}

Routine HintTips::ShowNewWordTIPS()
{
    std::vector<int32_t> unfound = unfoundWords();
    // An empty entry of the list (a stray comma in the day's record) has no letter to
    // mask: it is passed over while a real word is left to hint at.
    std::erase_if(unfound, [this](int32_t i) { return (*game_.pad.diccionario)[static_cast<std::size_t>(i)].empty(); });
    if (!unfound.empty()) {
        Random& random = *game_.services().random;
        const int a = random.range(0, static_cast<int>(unfound.size()));
        const int32_t word = unfound[static_cast<std::size_t>(a)];
        const std::u16string w = (*game_.pad.diccionario)[static_cast<std::size_t>(word)];
        const int p = random.range(0, static_cast<int>(w.size()));
        game_.log().info("WORD: " + toUtf8(w));
        const char16_t masked = w[static_cast<std::size_t>(p)];
        std::u16string hint = w;
        std::replace(hint.begin(), hint.end(), masked, u'#');
        views.nwTips_TXT->setText(hint);
        keepHint(word, hint);
        if (game_.savegame) game_.savegame->progress.hints.push_back(hint);
    }
    // The tips menu slides away meanwhile.
    co_await wait(0.2f);
    views.NewWordTIPS->open();
    const auto slots = tipSlots();
    if (std::none_of(slots.begin(), slots.end(), [](const TipSlot& t) { return *t.available; })) {
        views.TipsIcon->setActive(false);
        tipsON = false;
    }
}

void HintTips::HideNewWordTIPS()
{
    views.NewWordTIPS->close();
}

}  // namespace hexaletra
