/*
 * Keeps the points line and the next-rank line in step with the day's figures. Each step calls
 * Show, which compares the current figures with those last written and touches the labels only
 * when one differs.
 */
#include "views/PlayStanding.h"

#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Ranks.h"
#include "views/PlayState.h"

namespace hexaletra {

std::u16string PlayStanding::pointsText(int32_t points)
{
    return toU16(points) + (points == 1 ? u" PUNTO" : u" PUNTOS");
}

std::u16string PlayStanding::nextRankText(int32_t found, float wordsPerRank, int32_t listSize)
{
    if (listSize <= 0) return u"";
    const int32_t left = Ranks::wordsToNext(found, wordsPerRank, listSize);
    if (left <= 0) return u"¡HAS LLEGADO A LO MÁS ALTO!";
    // found + left is the count at which the next rank begins, so with 5 found and 2 left the name
    // is that of the rank for 7.
    const std::u16string& next = Ranks::name(Ranks::rankFor(found + left, wordsPerRank, listSize));
    if (left == 1) return u"FALTA 1 PALABRA PARA " + next;
    return u"FALTAN " + toU16(left) + u" PALABRAS PARA " + next;
}

void PlayStanding::step(float) { Show(); }

void PlayStanding::Show()
{
    if (!game || !savegame) return;
    const RankStanding now = game->rankStanding();
    const int32_t points = savegame->progress.todayScore;
    // The stored figures start at -1, so a day still at zero is written too.
    if (now.found == shownFound_ && now.listSize == shownList_ && points == shownPoints_) return;
    shownFound_ = now.found;
    shownList_ = now.listSize;
    shownPoints_ = points;
    if (pointsTXT) pointsTXT->setText(now.listSize > 0 ? pointsText(points) : u"");
    if (nextTXT) nextTXT->setText(nextRankText(now.found, now.wordsPerRank, now.listSize));
}

}  // namespace hexaletra
