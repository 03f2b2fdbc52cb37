#include "startup/ParseWords.h"

#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "records/DayData.h"
#include "startup/DayLoader.h"

namespace hexaletra {

Puzzle ParseWords::puzzle() const { return Puzzle(day_, savegame->progress); }

void ParseWords::initData()
{
    day_ = DayPuzzle::build(dayLoader->record(), *services().text);

    yearData = day_.year;
    infoData = day_.history;
    centerLetter = day_.centre;
    dayWord = day_.mainWord;
    words = day_.folded;
    realWords = day_.display;
    totalWords = day_.size();
    tWords = toU16(totalWords);
    countLetters = static_cast<int32_t>(dayWord.size());
    characters.clear();
    for (char16_t c : dayWord) characters.emplace_back(1, c);
    // The outer letters in the order of the main word; a slot that gets none (a centre
    // letter twice, outside the day's contract) keeps what it held.
    for (std::size_t i = 0; i < day_.outer.size(); ++i) letters[i] = day_.outer[i];

    ywords = day_.yesterday;
    countYesterdayWords = static_cast<int32_t>(ywords.size());
    yesterdayMainWord = day_.yesterdayMainWord;
    yesterdayLetter = day_.yesterdayCentre;

    acertadas = savegame->progress.found;
    sumWords = puzzle().found();
    aciertos = sumWords;
}

void ParseWords::checkTotalDiscovered()
{
    // The progress store's flags are this very array: the count is of what was handed back.
    savegame->progress.found = acertadas;
    sumWords = puzzle().found();
    if (sumWords >= totalWords) dayCompleted = true;
}

}  // namespace hexaletra
