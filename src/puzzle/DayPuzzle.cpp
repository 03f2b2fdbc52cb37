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
    for (const std::u16string& word : day.display) day.folded.push_back(PuzzleRules::fold(word));

    for (char16_t c : day.mainWord) {
        std::u16string letter(1, c);
        if (letter == day.centre) continue;
        if (day.outer.size() == outerLetters) break;
        day.outer.push_back(std::move(letter));
    }

    day.yesterday = PuzzleRules::listEntries(text.toUpper(record.YESTERDAY));
    day.yesterdayMainWord = text.toUpper(record.YESTERDAYMAIN);
    day.yesterdayCentre = text.toUpper(record.YLETTER);
    return day;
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
