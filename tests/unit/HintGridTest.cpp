// The hint grid's counts: today's unfound words by first letter and length with totals,
// and their two-letter beginnings, against the list they come from.

#include <gtest/gtest.h>

#include "platform/Text.h"
#include "render/TextLayout.h"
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

// Laid out in the popup's width, however the lines fall, a beginning and its count stay on
// one line.
TEST(HintGrid, EachBeginningStaysWithItsCountOnItsLine)
{
    struct FixedGlyphs final : TextMeasure {
        bool available() const override { return true; }
        TextExtent measure(const std::u16string& text, bool, int px) override
        {
            return {static_cast<int>(text.size()) * px * 6 / 10, px};
        }
        int lineHeight(bool, int px) override { return px; }
        int lineSkip(bool, int px) override { return px * 5 / 4; }
    } glyphs;
    std::vector<std::u16string> words;
    for (const char16_t* w : {u"MUSA", u"MUNDO", u"MUDO", u"CASA", u"CAMA", u"COSA", u"NADA", u"NIDO", u"SOMA",
                              u"SUMA", u"TOMA", u"TEMA", u"RAMA", u"ROMA", u"LAMA", u"LIMA", u"PUMA", u"DAMA"})
        words.push_back(w);
    const HintGrid::Counts c = HintGrid::count(words, std::vector<int32_t>(words.size(), 0));
    for (float width : {300.0f, 420.0f, 537.0f, 880.0f}) {
        SCOPED_TRACE(width);
        TextLabel label;
        label.text = HintGrid::beginningsText(c);
        label.size = 34;
        label.wrap = true;
        const TextLayout layout = layoutText(label, 0.5f, width * 0.5f, 2000.0f, glyphs);
        ASSERT_GT(layout.lines, 1);
        for (const TextPiece& piece : layout.pieces) {
            const std::size_t first = piece.text.find_first_not_of(u" \u00A0");
            ASSERT_NE(first, std::u16string::npos);
            EXPECT_FALSE(piece.text[first] >= u'0' && piece.text[first] <= u'9')
                << "a line starts with a count: " << toUtf8(piece.text);
        }
    }
}
