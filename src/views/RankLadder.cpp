/*
 * Turns the game's current standing into the ladder's labels, marks and closing sentence. Show
 * refills before opening, so the panel reflects the standing at that moment, and nothing is
 * updated while it stays open.
 */
#include "views/RankLadder.h"

#include "engine/SceneObject.h"
#include "views/PlayState.h"
#include "platform/Text.h"
#include "puzzle/Ranks.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

void RankLadder::Fill()
{
    if (!game) return;
    const RankStanding now = game->rankStanding();
    const Color body = game->bodyText();
    const auto first = Ranks::fewestWords(now.wordsPerRank, now.listSize);
    for (int r = 0; r < kRanks; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (names[i]) names[i]->setText(Ranks::name(r));
        const int32_t n = first[i];
        // A negative count shows a dash instead of a number; 1 takes the singular.
        if (needs[i]) needs[i]->setText(n < 0 ? u"—" : n == 1 ? u"1 palabra" : toU16(n) + u" palabras");
        const bool marked = r == now.rank;
        if (marks[i]) marks[i]->setActive(marked);
        for (TextLabel* label : {names[i], needs[i]})
            if (label) label->color = marked ? onMark : body;
    }
    const int32_t left = Ranks::wordsToNext(now.found, now.wordsPerRank, now.listSize);
    if (!nextTXT) return;
    // Zero left means there is no higher rank to name, so the sentence changes.
    if (left == 0) {
        nextTXT->setText(u"¡Has llegado a lo más alto!");
        return;
    }
    // The next rank is looked up by word count, not taken as rank + 1: with 12 found and 3 left,
    // it is the rank for 15.
    const int32_t next = Ranks::rankFor(now.found + left, now.wordsPerRank, now.listSize);
    nextTXT->setText(u"Te " + std::u16string(left == 1 ? u"falta 1 palabra" : u"faltan " + toU16(left) + u" palabras") +
                     u" para " + Ranks::name(next) + u".");
}

void RankLadder::Show()
{
    Fill();
    if (panel) panel->open();
}

void RankLadder::Hide()
{
    if (panel) panel->close();
}

}  // namespace hexaletra
