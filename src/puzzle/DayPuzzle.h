#pragma once
// The day's puzzle, built from the day record's texts: the word list in display and
// folded form (main word first; a word's index is its identity everywhere), the centre
// and outer letters, and yesterday's list. It does not change once built.

#include <cstdint>
#include <string>
#include <vector>

namespace hexaletra {

struct DayData;
class TextCase;

struct DayPuzzle {
    std::u16string year;      // YEAR upper-cased
    std::u16string history;   // HISTORY as written
    std::u16string centre;    // MAINLETTER upper-cased
    std::u16string mainWord;  // MAINWORD upper-cased (blanks kept)
    std::vector<std::u16string> display;  // the day's words: upper case, accents kept
    std::vector<std::u16string> folded;   // the same words folded, at the same indexes
    // The outer letters, one character each, in the order in which they stand in the main
    // word: every character that is not the centre letter, at most six (a main word outside
    // the day's contract may have more).
    std::vector<std::u16string> outer;
    std::vector<std::u16string> yesterday;  // yesterday's other words: upper case, never folded
    std::u16string yesterdayMainWord;
    std::u16string yesterdayCentre;

    static constexpr std::size_t outerLetters = 6;

    // The puzzle of `record`, upper-cased through `text`.
    static DayPuzzle build(const DayData& record, TextCase& text);
    // The outer letters of a main word around its centre letter, as `outer` holds them.
    static std::vector<std::u16string> outerOf(const std::u16string& mainWord, const std::u16string& centre);

    std::int32_t size() const { return static_cast<std::int32_t>(folded.size()); }
    // The first index whose folded word equals `typed` exactly; -1 when none does.
    std::int32_t indexOf(const std::u16string& typed) const;
    // Whether `word` uses all seven letters, each at least once.
    bool usesAllLetters(const std::u16string& word) const;
};

}  // namespace hexaletra
