/*
 * Judges a typed word against the day's list and the player's progress, and changes that progress
 * in a separate step. check() only reads and returns a Verdict; apply() takes that verdict, sets
 * the word's flag and adds the score, while reveal() sets the flag without a score. The flags
 * share their indexes with the day's list, and the count, the rank and the unfound words are
 * worked out from them on each call. Day and progress are held by reference, so both must outlive
 * the Puzzle.
 */
#include "puzzle/Puzzle.h"

#include <algorithm>

#include "platform/Text.h"
#include "puzzle/DayPuzzle.h"
#include "puzzle/Progress.h"
#include "puzzle/Ranks.h"
#include "puzzle/PuzzleRules.h"

namespace hexaletra {

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::AlreadyFound: return "already found";
    case Outcome::DayWord: return "main word";
    case Outcome::SuperWord: return "super word";
    case Outcome::NewWord: return "new word";
    case Outcome::Empty: return "empty";
    case Outcome::TooShort: return "too short";
    case Outcome::NoCentre: return "no centre letter";
    case Outcome::NotListed: return "not listed";
    }
    return "?";
}

bool Verdict::isNew() const
{
    return outcome == Outcome::DayWord || outcome == Outcome::SuperWord || outcome == Outcome::NewWord;
}

Verdict Puzzle::check(const std::u16string& typed) const
{
    Verdict v;
    v.index = day_.indexOf(typed);
    if (v.index >= 0) {
        if (progress_.isFound(v.index)) {
            v.outcome = Outcome::AlreadyFound;
            return v;
        }
        const bool main = typed == day_.mainWord;
        const bool super = day_.usesAllLetters(typed);
        v.outcome = main ? Outcome::DayWord : super ? Outcome::SuperWord : Outcome::NewWord;
        v.points = PuzzleRules::points(typed, main, super);
        return v;
    }
    // The first rule that fails names the outcome: with a minimum of 3, a two-letter word without
    // the centre letter is TooShort, not NoCentre.
    if (typed.empty())
        v.outcome = Outcome::Empty;
    else if (typed.size() < static_cast<std::size_t>(PuzzleRules::minLength))
        v.outcome = Outcome::TooShort;
    else if (!contains(typed, day_.centre))
        v.outcome = Outcome::NoCentre;
    else
        v.outcome = Outcome::NotListed;
    return v;
}

// Adds the points without looking at the word's flag again, so a verdict is to be applied once,
// before the progress changes.
void Puzzle::apply(const Verdict& verdict)
{
    if (!verdict.isNew()) return;
    progress_.markFound(verdict.index, day_.size());
    progress_.todayScore += verdict.points;
    progress_.totalScore += verdict.points;
}

// The flag makes a later check() answer AlreadyFound, so the word can no longer score, yet it
// still counts towards the rank.
void Puzzle::reveal(std::int32_t index)
{
    if (index < 0 || progress_.isFound(index)) return;
    progress_.markFound(index, day_.size());
    progress_.revealed.push_back(index);
}

std::int32_t Puzzle::found() const { return progress_.foundAmong(day_.size()); }

bool Puzzle::completed() const { return found() >= day_.size(); }

std::int32_t Puzzle::rank() const { return Ranks::rankFor(found(), Ranks::wordsPerRank(day_.size()), day_.size()); }

std::vector<std::int32_t> Puzzle::unfound() const
{
    std::vector<std::int32_t> indexes;
    // With no flags at all the result is empty, not the whole list.
    const std::size_t flags = progress_.found ? progress_.found->size() : 0;
    const std::size_t n = std::min(flags, day_.folded.size());
    for (std::size_t i = 0; i < n; ++i)
        if ((*progress_.found)[i] == 0) indexes.push_back(static_cast<std::int32_t>(i));
    return indexes;
}

DayResult Puzzle::dayRow(const std::string& date) const
{
    DayResult row;
    row.date = date;
    row.found = found();
    row.total = day_.size();
    row.points = std::max(0, progress_.todayScore);
    row.rank = rank();
    // Index 0 is read as the main word's place in the list.
    row.mainWordFound = progress_.isFound(0);
    return row;
}

}  // namespace hexaletra
