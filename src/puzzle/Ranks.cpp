/*
 * Turns a count of found words into a rank by testing it against a table of ranges, and derives
 * the reverse from that same test. fewestWords() runs rankFor() over every count the list allows
 * and wordsToNext() reads the result, so a change to the ranges in rankFor() carries through to
 * both. The step passed in should come from wordsPerRank() for the same list size, or the ranges
 * no longer fit the list.
 */
#include "puzzle/Ranks.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace hexaletra {

namespace {

const std::array<std::u16string, Ranks::count> kNames{u"NOVATO",    u"PRINCIPIANTE", u"APRENDIZ", u"PROMEDIO",
                                                      u"BUENO",     u"SÓLIDO",       u"EXPERTO",  u"FANTÁSTICO",
                                                      u"INCREÍBLE", u"ÉPICO",        u"GENIO"};

}  // namespace

float Ranks::wordsPerRank(std::int32_t listSize) { return static_cast<float>(listSize / 10); }

std::int32_t Ranks::rankFor(std::int32_t found, float wordsPerRank, std::int32_t listSize)
{
    const float f = static_cast<float>(found);
    const float n = wordsPerRank;
    const float total = static_cast<float>(listSize);
    // With 87 words the step is 8: row 0 holds below 8, row 3 from 24 to 31, row 9 from 72 to 86
    // because it runs up to the whole list, and row 10 from 87.
    auto holds = [&](std::int32_t row) {
        if (row == 0) return f < n;
        if (row == count - 1) return f >= total;
        const float upper = row == count - 2 ? total : static_cast<float>(row + 1) * n;
        return static_cast<float>(row) * n <= f && f < upper;
    };
    std::int32_t rank = 0;
    for (std::int32_t row = 0; row < count; ++row)
        if (holds(row)) rank = row;
    return rank;
}

std::array<std::int32_t, Ranks::count> Ranks::fewestWords(float wordsPerRank, std::int32_t listSize)
{
    std::array<std::int32_t, count> first;
    // Ranks that no count reaches keep this -1; the loop counts down so that the last write for a
    // rank is its smallest count.
    first.fill(-1);
    // The rank of every count of words on the list, the fewest words of each kept.
    for (std::int32_t f = std::max(listSize, 0); f >= 0; --f)
        first[static_cast<std::size_t>(rankFor(f, wordsPerRank, listSize))] = f;
    return first;
}

std::int32_t Ranks::wordsToNext(std::int32_t found, float wordsPerRank, std::int32_t listSize)
{
    const std::int32_t rank = rankFor(found, wordsPerRank, listSize);
    const auto first = fewestWords(wordsPerRank, listSize);
    // The -1 of an unreachable rank is never above `found`, so such ranks are passed over. With 30
    // of 87 found the rank is 3, rank 4 starts at 32, and the answer is 2.
    for (std::int32_t r = rank + 1; r < count; ++r)
        if (first[static_cast<std::size_t>(r)] > found) return first[static_cast<std::size_t>(r)] - found;
    return 0;
}

const std::u16string& Ranks::name(std::int32_t rank)
{
    return kNames[static_cast<std::size_t>(std::clamp(rank, 0, count - 1))];
}

}  // namespace hexaletra
