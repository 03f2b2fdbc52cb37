// The hint grid's counts: today's unfound words by first letter and length with totals,
// and their two-letter beginnings, against the list they come from.

#include <gtest/gtest.h>

#include "views/HintGrid.h"

using namespace hexaletra;

TEST(HintGrid, CountsTheUnfoundWordsByFirstLetterAndLength)
{
    // CANTERO and NOTA are found; Ñ sorts after N.
    const std::vector<std::u16string> words = {u"CANTERO", u"CONCENTRA", u"NOTA", u"TREN", u"TACON",
                                               u"CANTO",   u"RECTA",     u"ÑATO", u"TORO", u"NACER"};
    const std::vector<int32_t> found = {1, 0, 1, 0, 0, 0, 0, 0, 0};  // one flag short: NACER counts as unfound
    const HintGrid::Counts c = HintGrid::count(words, found);
    EXPECT_EQ(c.letters, (std::vector<char16_t>{u'C', u'N', u'\u00D1', u'R', u'T'}));
    EXPECT_EQ(c.lengths, (std::vector<int32_t>{4, 5, 9}));
    EXPECT_EQ(c.cell(u'C', 9), 1);
    EXPECT_EQ(c.cell(u'C', 5), 1);
    EXPECT_EQ(c.cell(u'T', 4), 2);  // TREN, TORO
    EXPECT_EQ(c.cell(u'T', 5), 1);
    EXPECT_EQ(c.cell(u'N', 5), 1);
    EXPECT_EQ(c.cell(u'N', 4), 0) << "NOTA is found";
    EXPECT_EQ(c.letterTotals.at(u'T'), 3);
    EXPECT_EQ(c.lengthTotals.at(5), 4);  // TACON, CANTO, RECTA, NACER
    EXPECT_EQ(c.total, 8);
    const std::vector<std::pair<std::u16string, int32_t>> beginnings = {
        {u"CA", 1}, {u"CO", 1}, {u"NA", 1}, {u"\u00D1A", 1}, {u"RE", 1}, {u"TA", 1}, {u"TO", 1}, {u"TR", 1}};
    EXPECT_EQ(c.beginnings, beginnings);
}

TEST(HintGrid, AllFoundLeavesNothingToCount)
{
    const HintGrid::Counts c = HintGrid::count({u"NOTA", u"TREN"}, {1, 1});
    EXPECT_EQ(c.total, 0);
    EXPECT_TRUE(c.letters.empty());
    EXPECT_TRUE(c.beginnings.empty());
}
