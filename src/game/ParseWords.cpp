#include "game/ParseWords.h"

#include <algorithm>
#include <cstddef>

#include "puzzle/Strings.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "startup/DayLoader.h"

namespace hexaletra {

namespace {

// Non-zero flags among the first `total` entries; an array shorter than the list
// counts only the entries it has.
int32_t countFound(const std::shared_ptr<std::vector<int32_t>>& flags, int32_t total)
{
    if (!flags || total <= 0) return 0;
    const std::size_t n = std::min(flags->size(), static_cast<std::size_t>(total));
    return static_cast<int32_t>(std::count_if(flags->begin(), flags->begin() + static_cast<std::ptrdiff_t>(n),
                                              [](int32_t f) { return f != 0; }));
}

}  // namespace

void ParseWords::initData()
{
    TextCase& text = *services().text;

    yearData = text.toUpper(dayLoader->yearDB);
    infoData = dayLoader->historyDB;
    centerLetter = text.toUpper(dayLoader->mainLetterDB);
    dayWord = text.toUpper(dayLoader->mainWordDB);

    allTheWords = dayWord + u"," + dayLoader->diccioDB;

    // Yesterday's list is shown as written: upper case, no blanks, never folded.
    yesterdayWords = removeAll(text.toUpper(dayLoader->yesterdayDB), u' ');
    ywords = split(yesterdayWords, u',');
    countYesterdayWords = static_cast<int32_t>(ywords.size());
    yesterdayMainWord = text.toUpper(dayLoader->yesterdayMainDB);
    yesterdayLetter = text.toUpper(dayLoader->yLetter);

    allTheWords = removeAll(text.toUpper(allTheWords), u' ');
    words = split(allTheWords, u',');
    realWords = words;
    totalWords = static_cast<int32_t>(words.size());
    tWords = toU16(totalWords);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = Strings::RemoveDiacritics(realWords[i]);

    countLetters = static_cast<int32_t>(dayWord.size());
    characters.clear();
    for (char16_t c : dayWord) characters.emplace_back(1, c);

    // The outer letters in the order of the main word. A main word outside the day
    // contract can yield more than six: the first six are kept.
    std::size_t slot = 0;
    for (const std::u16string& c : characters) {
        if (c == centerLetter) continue;
        if (slot == letters.size()) break;
        letters[slot++] = c;
    }

    acertadas = savegame->words;
    sumWords = countFound(acertadas, totalWords);
    aciertos = sumWords;
}

void ParseWords::checkTotalDiscovered()
{
    sumWords = countFound(acertadas, totalWords);
    if (sumWords >= totalWords) dayCompleted = true;
    savegame->words = acertadas;
}

}  // namespace hexaletra
