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
