#pragma once
// The eleven ranks, from NOVATO to GENIO, by the share of the day's list found.

#include <array>
#include <cstdint>
#include <string>

namespace hexaletra {

struct Ranks {
    static constexpr std::int32_t count = 11;

    // Words per rank step on a list of `listSize` words: the tenth of it, the remainder dropped.
    static float wordsPerRank(std::int32_t listSize);
    // The rank (0 to 10) of `found` words on a list of `listSize` with `wordsPerRank` words a
    // step. Every row of the rank table that holds sets the rank; a later row overrides an
    // earlier one.
    static std::int32_t rankFor(std::int32_t found, float wordsPerRank, std::int32_t listSize);
    // The fewest words that give each rank on a list of `listSize` words with
    // `wordsPerRank` words a step; -1 for a rank that the list never gives (with fewer
    // than ten words the table jumps from nothing to ÉPICO).
    static std::array<std::int32_t, count> fewestWords(float wordsPerRank, std::int32_t listSize);
    // The words still missing for the next rank that the list gives, or 0 at the top. The
    // ranks go by words found, never by points: this is a count of words.
    static std::int32_t wordsToNext(std::int32_t found, float wordsPerRank, std::int32_t listSize);
    // The name of a rank; a number outside 0 to 10 names the nearest rank.
    static const std::u16string& name(std::int32_t rank);
};

}  // namespace hexaletra
