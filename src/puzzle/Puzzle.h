#pragma once
// The rules of the day over the player's progress: the word check and its eight outcomes
// with their points, taking a verdict into the progress, the count of found words, the
// rank and the day's row of the history. No scene: the game shows what this decides.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SaveFile.h"

namespace hexaletra {

struct DayPuzzle;
struct Progress;

// The outcomes of a check, in the order in which they are tested.
enum class Outcome {
    AlreadyFound,  // listed, and found before
    DayWord,       // listed, new, the main word
    SuperWord,     // listed, new, uses all seven letters
    NewWord,       // listed, new, any other
    Empty,         // nothing typed
    TooShort,      // fewer letters than the rules' minimum
    NoCentre,      // the centre letter is missing
    NotListed,     // otherwise
};

// Short names of the outcomes, for log lines and test messages.
const char* outcomeName(Outcome outcome);

struct Verdict {
    Outcome outcome = Outcome::Empty;
    std::int32_t points = 0;  // what a new word scores; 0 for every other outcome
    std::int32_t index = -1;  // the listed word's index, new or found before; -1 when not listed

    // A new word: the main word, a super word or any other.
    bool isNew() const;
};

class Puzzle {
public:
    Puzzle(const DayPuzzle& day, Progress& progress) : day_(day), progress_(progress) {}

    // The verdict on a typed word (capital letters as the tiles give them). A listed word is
    // judged before any length or centre-letter rule: the list alone decides what counts.
    Verdict check(const std::u16string& typed) const;
    // Takes a new word's verdict: the word's flag set, its points added to today's score and
    // to the total. Any other verdict changes nothing.
    void apply(const Verdict& verdict);
    // A word given away (a watched video): flagged found, no points.
    void reveal(std::int32_t index);

    // Words of the list found.
    std::int32_t found() const;
    // Every word of the list found.
    bool completed() const;
    // The rank of what is found.
    std::int32_t rank() const;
    // Indexes of the words not found yet, ascending; a flag beyond the list, or a word
    // beyond the flags, has nothing to offer.
    std::vector<std::int32_t> unfound() const;
    // The day's row of the history on date `date` ("yyyyMMdd").
    DayResult dayRow(const std::string& date) const;

private:
    const DayPuzzle& day_;
    Progress& progress_;
};

}  // namespace hexaletra
