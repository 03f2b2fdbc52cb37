#pragma once
// The rules a word of the day's list follows, shared by the game and the content tool:
// how a list text is cut into words, how a word is folded for matching, how long a word
// may be and what it scores.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hexaletra {

struct PuzzleRules {
    static constexpr std::int32_t minLength = 3;        // shorter typed words are too short
    static constexpr std::int32_t maxLetters = 20;      // most letters on the word line
    static constexpr std::int32_t mainWordBonus = 40;   // the day's main word
    static constexpr std::int32_t superWordBonus = 20;  // any other word with all seven letters

    // The entries of a comma-separated list text already upper-cased: every blank (U+0020
    // only) removed, split at each "," with empty entries kept.
    static std::vector<std::u16string> listEntries(const std::u16string& upperText);
    // Whether a list word of `letters` folded letters may be on a day's list: no shorter
    // than the minimum, no longer than the word line holds.
    static bool allowedLength(std::size_t letters)
    {
        return letters >= static_cast<std::size_t>(minLength) && letters <= static_cast<std::size_t>(maxLetters);
    }
    // The form a typed word is compared with: accented and foreign letters folded.
    static std::u16string fold(const std::u16string& word);
    // Whether `word` holds the centre letter and every outer letter, each at least once.
    static bool usesAllLetters(const std::u16string& word, const std::u16string& centre,
                               const std::vector<std::u16string>& outer);
    // A new word's points: its length in 16-bit units, plus the main word's bonus or else
    // the super word's (the two never add up).
    static std::int32_t points(const std::u16string& word, bool mainWord, bool superWord);
};

}  // namespace hexaletra
