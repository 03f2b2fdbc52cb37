/*
 * Cuts a list text into words, folds a word for comparison, and tests and scores it, keeping no
 * state between calls.
 */
#include "puzzle/PuzzleRules.h"

#include "platform/Text.h"
#include "puzzle/Strings.h"

namespace hexaletra {

std::vector<std::u16string> PuzzleRules::listEntries(const std::u16string& upperText)
{
    // Blanks go before the split, so "AB, C D" gives "AB" and "CD".
    return split(removeAll(upperText, u' '), u',');
}

std::u16string PuzzleRules::fold(const std::u16string& word) { return Strings::RemoveDiacritics(word); }

bool PuzzleRules::usesAllLetters(const std::u16string& word, const std::u16string& centre,
                               const std::vector<std::u16string>& outer)
{
    if (!contains(word, centre)) return false;
    for (const std::u16string& letter : outer)
        if (!contains(word, letter)) return false;
    return true;
}

// A seven-letter word scores 7 plain, 27 as a super word and 47 as the main word, even when both
// flags are set.
std::int32_t PuzzleRules::points(const std::u16string& word, bool mainWord, bool superWord)
{
    auto points = static_cast<std::int32_t>(word.size());
    if (mainWord)
        points += mainWordBonus;
    else if (superWord)
        points += superWordBonus;
    return points;
}

}  // namespace hexaletra
