/*
 * Turns one day's record into upper-cased texts and two parallel word lists, then answers lookups
 * against them. A typed word has to be folded before the lookup, because it is compared unchanged
 * with the folded list; the index that comes back also selects the display form.
 */
#include "puzzle/DayPuzzle.h"

#include "platform/Text.h"
#include "puzzle/PuzzleRules.h"
#include "records/DayData.h"

namespace hexaletra {

DayPuzzle DayPuzzle::build(const DayData& record, TextCase& text)
{
    DayPuzzle day;
    day.year = text.toUpper(record.YEAR);
    day.history = record.HISTORY;
    day.centre = text.toUpper(record.MAINLETTER);
    day.mainWord = text.toUpper(record.MAINWORD);

    day.display = PuzzleRules::listEntries(text.toUpper(day.mainWord + u"," + record.DICCIO));
    day.folded.reserve(day.display.size());
    // Folding entry by entry in display order gives both lists the same length and keeps an index
    // on the same word in each.
    for (const std::u16string& word : day.display) day.folded.push_back(PuzzleRules::fold(word));

    day.outer = outerOf(day.mainWord, day.centre);

    day.yesterday = PuzzleRules::listEntries(text.toUpper(record.YESTERDAY));
    day.yesterdayMainWord = text.toUpper(record.YESTERDAYMAIN);
    day.yesterdayCentre = text.toUpper(record.YLETTER);
    return day;
}

std::vector<std::u16string> DayPuzzle::outerOf(const std::u16string& mainWord, const std::u16string& centre)
{
    std::vector<std::u16string> outer;
    for (char16_t c : mainWord) {
        std::u16string letter(1, c);
        // Each occurrence of the centre letter is skipped, while other repeats stay: CASTLES
        // around A gives C, S, T, L, E, S.
        if (letter == centre) continue;
        if (outer.size() == outerLetters) break;
        outer.push_back(std::move(letter));
    }
    return outer;
}

std::int32_t DayPuzzle::indexOf(const std::u16string& typed) const
{
    for (std::size_t i = 0; i < folded.size(); ++i)
        if (folded[i] == typed) return static_cast<std::int32_t>(i);
    return -1;
}

bool DayPuzzle::usesAllLetters(const std::u16string& word) const
{
    return PuzzleRules::usesAllLetters(word, centre, outer);
}

}  // namespace hexaletra
