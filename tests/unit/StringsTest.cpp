#include <set>

#include <gtest/gtest.h>

#include "puzzle/Strings.h"

using namespace hexaletra;

namespace {

// The table as written for the game: key length and replacement of each entry, in order.
struct Shape {
    std::size_t keyLength;
    std::u16string replacement;
};
const Shape kShape[] = {
    {3, u"ae"}, {2, u"oe"}, {1, u"ue"}, {1, u"Ae"}, {1, u"Ue"}, {1, u"Oe"}, {25, u"A"}, {26, u"a"}, {1, u"B"},
    {1, u"b"}, {5, u"C"}, {5, u"c"}, {1, u"D"}, {1, u"d"}, {4, u"Dj"}, {4, u"dj"}, {21, u"E"}, {21, u"e"},
    {1, u"F"}, {1, u"f"}, {7, u"G"}, {7, u"g"}, {2, u"H"}, {2, u"h"}, {19, u"I"}, {20, u"i"}, {1, u"J"},
    {1, u"j"}, {3, u"K"}, {3, u"k"}, {7, u"L"}, {7, u"l"}, {1, u"M"}, {1, u"m"}, {28, u"O"}, {29, u"o"},
    {1, u"P"}, {1, u"p"}, {5, u"R"}, {5, u"r"}, {7, u"S"}, {9, u"s"}, {6, u"T"}, {5, u"t"}, {24, u"U"},
    {26, u"u"}, {11, u"Y"}, {8, u"y"}, {1, u"V"}, {1, u"v"}, {1, u"W"}, {1, u"w"}, {5, u"Z"}, {5, u"z"},
    {2, u"AE"}, {1, u"ss"}, {1, u"IJ"}, {1, u"ij"}, {1, u"OE"}, {1, u"f"}, {1, u"ks"}, {1, u"p"}, {1, u"v"},
    {1, u"m"}, {1, u"ps"}, {1, u"Yo"}, {1, u"yo"}, {1, u"Ye"}, {1, u"ye"}, {1, u"Yi"}, {1, u"Zh"}, {1, u"zh"},
    {1, u"Kh"}, {1, u"kh"}, {1, u"Ts"}, {1, u"ts"}, {1, u"Ch"}, {1, u"ch"}, {1, u"Sh"}, {1, u"sh"},
    {1, u"Shch"}, {1, u"shch"}, {4, u""}, {1, u"Yu"}, {1, u"yu"}, {1, u"Ya"}, {1, u"ya"},
};

// The fold as the table describes it: walk the entries in order, first key that holds c wins.
std::u16string walkFold(char16_t c)
{
    for (const auto& e : Strings::foreign_characters())
        if (e.characters.find(c) != std::u16string_view::npos) return std::u16string(e.replacement);
    return std::u16string(1, c);
}

}  // namespace

TEST(StringsTest, TableHasItsEightySevenEntriesInOrder)
{
    const auto& table = Strings::foreign_characters();
    ASSERT_EQ(table.size(), std::size(kShape));
    ASSERT_EQ(table.size(), 87u);
    std::size_t total = 0;
    std::set<char16_t> distinct;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(table[i].characters.size(), kShape[i].keyLength);
        EXPECT_EQ(table[i].replacement, kShape[i].replacement);
        total += table[i].characters.size();
        distinct.insert(table[i].characters.begin(), table[i].characters.end());
    }
    EXPECT_EQ(total, 423u);
    EXPECT_EQ(distinct.size(), 421u);
}

TEST(StringsTest, KeysHoldTheLookAlikeLettersOfOtherScripts)
{
    const auto& table = Strings::foreign_characters();
    EXPECT_EQ(table[6].characters.back(), u'\u0410');   // entry 7 ends with Cyrillic capital A
    EXPECT_EQ(table[7].characters.back(), u'\u0430');   // entry 8 ends with Cyrillic small a
    EXPECT_EQ(table[6].characters.find(u'Ä'), 4u);      // Ä also stands in entry 7...
    EXPECT_EQ(table[3].characters, u"Ä");                // ...but entry 4 comes first
    const std::u16string_view u = table[44].characters;  // entry 45 holds Ũ twice
    EXPECT_EQ(u.find(u'Ũ'), 3u);
    EXPECT_EQ(u.find(u'Ũ', 4), 15u);
    EXPECT_EQ(table[82].characters, u"ЪъЬь");
}

TEST(StringsTest, StringFolding)
{
    struct Case {
        std::u16string in, out;
    };
    const Case cases[] = {
        {u"", u""},
        {u"CASA 12, ok.", u"CASA 12, ok."},          // nothing to fold
        {u"ÑANDÚ", u"ÑANDU"},                         // Ñ passes, Ú loses its accent
        {u"ñandú", u"ñandu"},
        {u"ÁÉÍÓÚ", u"AEIOU"},
        {u"CAMIÓN", u"CAMION"},
        {u"ÄRGER", u"AeRGER"},                        // entry 4, not entry 7
        {u"PINGÜINO", u"PINGUeINO"},                  // a small e that no tile can type
        {u"pingüino", u"pingueino"},
        {u"ÖL", u"OeL"},
        {u"ÐΔ", u"DjDj"},
        {u"ЖЩ", u"ZhShch"},                           // longer than the input
        {u"ОбЪЕКТ", u"ObEKT"},                        // soft and hard signs vanish
        {u"ьЬъЪ", u""},
        {u"Straße", u"Strasse"},
        {u"ÆŒĲ", u"AEOEIJ"},
        {u"\u0410\u0430", u"Aa"},                     // Cyrillic look-alikes
        {u"ξψ", u"ksps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
        EXPECT_EQ(Strings::RemoveDiacritics(c.in), c.out);
    }
}

TEST(StringsTest, CharacterFoldingKeepsTheFirstLetter)
{
    struct Case {
        char16_t in, out;
    };
    const Case cases[] = {
        {u'ä', u'a'}, {u'Ä', u'A'}, {u'ß', u's'}, {u'Щ', u'S'}, {u'Ü', u'U'}, {u'Ж', u'Z'},
        {u'Á', u'A'}, {u'Ñ', u'Ñ'}, {u'ñ', u'ñ'}, {u'M', u'M'}, {u',', u','},
        // Entry 83 has no first letter: its characters come back unchanged.
        {u'Ъ', u'Ъ'}, {u'ъ', u'ъ'}, {u'Ь', u'Ь'}, {u'ь', u'ь'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.in));
        EXPECT_EQ(Strings::RemoveDiacritics(c.in), c.out);
    }
}

TEST(StringsTest, EveryCodeUnitFoldsAsTheTableWalkSays)
{
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const auto c = static_cast<char16_t>(u);
        const std::u16string expected = walkFold(c);
        ASSERT_EQ(Strings::RemoveDiacritics(std::u16string(1, c)), expected) << "U+" << std::hex << static_cast<unsigned>(u);
        ASSERT_EQ(Strings::RemoveDiacritics(c), expected.empty() ? c : expected[0]) << "U+" << std::hex << static_cast<unsigned>(u);
    }
}
