// The rank ladder's figures: the fewest words of each rank on lists of 9, 10, 19 and 90
// words, as the rank table gives them, and the words left to the next rank.

#include <gtest/gtest.h>

#include "views/RankLadder.h"

using namespace hexaletra;

namespace {

// nivel as the game controller computes it at start: the list's size divided by 10.
float wordsPerRank(int32_t listSize) { return static_cast<float>(listSize / 10); }

}  // namespace

TEST(RankLadder, TheFewestWordsOfEachRankFollowTheRankTable)
{
    using Ladder = std::array<int32_t, RankLadder::kRanks>;
    struct Case {
        int32_t listSize;
        Ladder first;
    };
    const Case cases[] = {
        // Fewer than ten words: ÉPICO from nothing, GENIO with all; the ranks between never come.
        {9, {-1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 9}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // One word a step; ÉPICO holds from 9 to 18.
        {19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}},
        {90, {0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listSize);
        EXPECT_EQ(RankLadder::wordsForRanks(wordsPerRank(c.listSize), c.listSize), c.first);
    }
}

TEST(RankLadder, WordsToTheNextRank)
{
    struct Case {
        int32_t listSize, found, left;
    };
    const Case cases[] = {
        {90, 0, 9},  {90, 8, 1},  {90, 9, 9},  {90, 80, 1}, {90, 81, 9}, {90, 89, 1}, {90, 90, 0},
        {9, 0, 9},   {9, 8, 1},   {9, 9, 0},   {10, 9, 1},  {19, 9, 10}, {19, 18, 1}, {19, 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.found) + " of " + std::to_string(c.listSize));
        EXPECT_EQ(RankLadder::wordsToNextRank(c.found, wordsPerRank(c.listSize), c.listSize), c.left);
    }
}
