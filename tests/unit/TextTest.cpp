#include <gtest/gtest.h>

#include "platform/Text.h"

using namespace hexaletra;

TEST(TextTest, Utf8RoundTripsSpanishAndOtherScripts)
{
    const std::string s = "ÑANDÚ pingüino ЖЩ 𝄞";
    const std::u16string u = fromUtf8(s);
    EXPECT_EQ(u.substr(0, 5), u"ÑANDÚ");
    EXPECT_EQ(toUtf8(u), s);
}

TEST(TextTest, MalformedUtf8BecomesReplacementCharacters)
{
    const std::string bad = std::string("A") + char(0xC3) + "B" + char(0xFF) + char(0xE2) + char(0x82);
    const std::u16string u = fromUtf8(bad);
    EXPECT_EQ(u, u"A\uFFFDB\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(TextTest, SplitKeepsEmptyEntries)
{
    EXPECT_EQ(split(u"A,,B,", u','), (std::vector<std::u16string>{u"A", u"", u"B", u""}));
    EXPECT_EQ(split(u"", u','), (std::vector<std::u16string>{u""}));
    EXPECT_EQ(removeAll(u" A , B ", u' '), u"A,B");
    EXPECT_EQ(replaceAll(u"CASAS", u"A", u"#"), u"C#S#S");
}

// Decomposed text (a letter and a combining mark, as some editors save it) is composed
// into the letters of the tiles and of the lists; what the table does not know is kept.
TEST(TextTest, DecomposedLatinLettersAreComposed)
{
    const struct {
        std::u16string in, out;
    } cases[] = {
        {u"N\u0303", u"Ñ"},
        {u"n\u0303and\u00fa", u"ñandú"},
        {u"CONVOCO", u"CONVOCO"},
        {u"camio\u0301n", u"camión"},
        {u"A\u0301E\u0301I\u0301O\u0301U\u0301U\u0308", u"ÁÉÍÓÚÜ"},
        {u"pingu\u0308ino", u"pingüino"},
        {u"C\u0327a\u0300e\u0302o\u0303a\u030As\u030Cz\u030C", u"Çàêõåšž"},
        {u"\u0301a", u"\u0301a"},                    // a mark with no letter before it
        {u"a\u0301\u0301", u"á\u0301"},             // a second mark stays
        {u"q\u0301", u"q\u0301"},                    // no such letter
        {u"\u00e1rbol", u"\u00e1rbol"},              // already composed
        {u"\u0391\u0301", u"\u0391\u0301"},        // outside the Latin letters
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(composeLatin(c.in), c.out) << toUtf8(c.in);
}
