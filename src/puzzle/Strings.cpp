/*
 * Replaces accented and foreign letters by Latin ones, using a fixed table that is turned once
 * into a direct index by character code. The table is the single source: the index stores only
 * positions in it, and both RemoveDiacritics() overloads look up a position and then read the
 * replacement from the table. The two overloads differ on replacements that are empty or longer
 * than one character. After the index is built on first use, nothing here changes any more.
 */
#include "puzzle/Strings.h"

#include <array>
#include <cstdint>

namespace hexaletra {

// The order of the entries is part of the result. "Ä" stands in entry 4 and again in entry 7;
// entry 4 comes first, so it becomes "Ae" and not "A", and moving entry 7 up would change that.
// The numbers at the line ends count from 1, while the index built from the table counts from 0.
// "Ñ" and "ñ" are in no key, so they stay as they are and remain distinct from "N" and "n".
std::span<const Strings::Entry> Strings::foreign_characters()
{
    // Constant data: no string is built at start-up.
    static constexpr Entry table[] = {
    {u"\u00E4\u00E6\u01FD", u"ae"},  // 1 äæǽ
    {u"\u00F6\u0153", u"oe"},  // 2 öœ
    {u"\u00FC", u"ue"},  // 3 ü
    {u"\u00C4", u"Ae"},  // 4 Ä
    {u"\u00DC", u"Ue"},  // 5 Ü
    {u"\u00D6", u"Oe"},  // 6 Ö
    {u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u01FA\u0100\u0102\u0104\u01CD\u0391\u0386\u1EA2\u1EA0\u1EA6\u1EAA\u1EA8\u1EAC\u1EB0\u1EAE\u1EB4\u1EB2\u1EB6\u0410", u"A"},  // 7 ÀÁÂÃÄÅǺĀĂĄǍΑΆẢẠẦẪẨẬẰẮẴẲẶА
    {u"\u00E0\u00E1\u00E2\u00E3\u00E5\u01FB\u0101\u0103\u0105\u01CE\u00AA\u03B1\u03AC\u1EA3\u1EA1\u1EA7\u1EA5\u1EAB\u1EA9\u1EAD\u1EB1\u1EAF\u1EB5\u1EB3\u1EB7\u0430", u"a"},  // 8 àáâãåǻāăąǎªαάảạầấẫẩậằắẵẳặа
    {u"\u0411", u"B"},  // 9 Б
    {u"\u0431", u"b"},  // 10 б
    {u"\u00C7\u0106\u0108\u010A\u010C", u"C"},  // 11 ÇĆĈĊČ
    {u"\u00E7\u0107\u0109\u010B\u010D", u"c"},  // 12 çćĉċč
    {u"\u0414", u"D"},  // 13 Д
    {u"\u0434", u"d"},  // 14 д
    {u"\u00D0\u010E\u0110\u0394", u"Dj"},  // 15 ÐĎĐΔ
    {u"\u00F0\u010F\u0111\u03B4", u"dj"},  // 16 ðďđδ
    {u"\u00C8\u00C9\u00CA\u00CB\u0112\u0114\u0116\u0118\u011A\u0395\u0388\u1EBC\u1EBA\u1EB8\u1EC0\u1EBE\u1EC4\u1EC2\u1EC6\u0415\u042D", u"E"},  // 17 ÈÉÊËĒĔĖĘĚΕΈẼẺẸỀẾỄỂỆЕЭ
    {u"\u00E8\u00E9\u00EA\u00EB\u0113\u0115\u0117\u0119\u011B\u03AD\u03B5\u1EBD\u1EBB\u1EB9\u1EC1\u1EBF\u1EC5\u1EC3\u1EC7\u0435\u044D", u"e"},  // 18 èéêëēĕėęěέεẽẻẹềếễểệеэ
    {u"\u0424", u"F"},  // 19 Ф
    {u"\u0444", u"f"},  // 20 ф
    {u"\u011C\u011E\u0120\u0122\u0393\u0413\u0490", u"G"},  // 21 ĜĞĠĢΓГҐ
    {u"\u011D\u011F\u0121\u0123\u03B3\u0433\u0491", u"g"},  // 22 ĝğġģγгґ
    {u"\u0124\u0126", u"H"},  // 23 ĤĦ
    {u"\u0125\u0127", u"h"},  // 24 ĥħ
    {u"\u00CC\u00CD\u00CE\u00CF\u0128\u012A\u012C\u01CF\u012E\u0130\u0397\u0389\u038A\u0399\u03AA\u1EC8\u1ECA\u0418\u042B", u"I"},  // 25 ÌÍÎÏĨĪĬǏĮİΗΉΊΙΪỈỊИЫ
    {u"\u00EC\u00ED\u00EE\u00EF\u0129\u012B\u012D\u01D0\u012F\u0131\u03B7\u03AE\u03AF\u03B9\u03CA\u1EC9\u1ECB\u0438\u044B\u0457", u"i"},  // 26 ìíîïĩīĭǐįıηήίιϊỉịиыї
    {u"\u0134", u"J"},  // 27 Ĵ
    {u"\u0135", u"j"},  // 28 ĵ
    {u"\u0136\u039A\u041A", u"K"},  // 29 ĶΚК
    {u"\u0137\u03BA\u043A", u"k"},  // 30 ķκк
    {u"\u0139\u013B\u013D\u013F\u0141\u039B\u041B", u"L"},  // 31 ĹĻĽĿŁΛЛ
    {u"\u013A\u013C\u013E\u0140\u0142\u03BB\u043B", u"l"},  // 32 ĺļľŀłλл
    {u"\u041C", u"M"},  // 33 М
    {u"\u043C", u"m"},  // 34 м
    {u"\u00D2\u00D3\u00D4\u00D5\u014C\u014E\u01D1\u0150\u01A0\u00D8\u01FE\u039F\u038C\u03A9\u038F\u1ECE\u1ECC\u1ED2\u1ED0\u1ED6\u1ED4\u1ED8\u1EDC\u1EDA\u1EE0\u1EDE\u1EE2\u041E", u"O"},  // 35 ÒÓÔÕŌŎǑŐƠØǾΟΌΩΏỎỌỒỐỖỔỘỜỚỠỞỢО
    {u"\u00F2\u00F3\u00F4\u00F5\u014D\u014F\u01D2\u0151\u01A1\u00F8\u01FF\u00BA\u03BF\u03CC\u03C9\u03CE\u1ECF\u1ECD\u1ED3\u1ED1\u1ED7\u1ED5\u1ED9\u1EDD\u1EDB\u1EE1\u1EDF\u1EE3\u043E", u"o"},  // 36 òóôõōŏǒőơøǿºοόωώỏọồốỗổộờớỡởợо
    {u"\u041F", u"P"},  // 37 П
    {u"\u043F", u"p"},  // 38 п
    {u"\u0154\u0156\u0158\u03A1\u0420", u"R"},  // 39 ŔŖŘΡР
    {u"\u0155\u0157\u0159\u03C1\u0440", u"r"},  // 40 ŕŗřρр
    {u"\u015A\u015C\u015E\u0218\u0160\u03A3\u0421", u"S"},  // 41 ŚŜŞȘŠΣС
    {u"\u015B\u015D\u015F\u0219\u0161\u017F\u03C3\u03C2\u0441", u"s"},  // 42 śŝşșšſσςс
    {u"\u021A\u0162\u0164\u0166\u03C4\u0422", u"T"},  // 43 ȚŢŤŦτТ
    {u"\u021B\u0163\u0165\u0167\u0442", u"t"},  // 44 țţťŧт
    {u"\u00D9\u00DA\u00DB\u0168\u016A\u016C\u016E\u0170\u0172\u01AF\u01D3\u01D5\u01D7\u01D9\u01DB\u0168\u1EE6\u1EE4\u1EEA\u1EE8\u1EEE\u1EEC\u1EF0\u0423", u"U"},  // 45 ÙÚÛŨŪŬŮŰŲƯǓǕǗǙǛŨỦỤỪỨỮỬỰУ
    {u"\u00F9\u00FA\u00FB\u0169\u016B\u016D\u016F\u0171\u0173\u01B0\u01D4\u01D6\u01D8\u01DA\u01DC\u03C5\u03CD\u03CB\u1EE7\u1EE5\u1EEB\u1EE9\u1EEF\u1EED\u1EF1\u0443", u"u"},  // 46 ùúûũūŭůűųưǔǖǘǚǜυύϋủụừứữửựу
    {u"\u00DD\u0178\u0176\u03A5\u038E\u03AB\u1EF2\u1EF8\u1EF6\u1EF4\u0419", u"Y"},  // 47 ÝŸŶΥΎΫỲỸỶỴЙ
    {u"\u00FD\u00FF\u0177\u1EF3\u1EF9\u1EF7\u1EF5\u0439", u"y"},  // 48 ýÿŷỳỹỷỵй
    {u"\u0412", u"V"},  // 49 В
    {u"\u0432", u"v"},  // 50 в
    {u"\u0174", u"W"},  // 51 Ŵ
    {u"\u0175", u"w"},  // 52 ŵ
    {u"\u0179\u017B\u017D\u0396\u0417", u"Z"},  // 53 ŹŻŽΖЗ
    {u"\u017A\u017C\u017E\u03B6\u0437", u"z"},  // 54 źżžζз
    {u"\u00C6\u01FC", u"AE"},  // 55 ÆǼ
    {u"\u00DF", u"ss"},  // 56 ß
    {u"\u0132", u"IJ"},  // 57 Ĳ
    {u"\u0133", u"ij"},  // 58 ĳ
    {u"\u0152", u"OE"},  // 59 Œ
    {u"\u0192", u"f"},  // 60 ƒ
    {u"\u03BE", u"ks"},  // 61 ξ
    {u"\u03C0", u"p"},  // 62 π
    {u"\u03B2", u"v"},  // 63 β
    {u"\u03BC", u"m"},  // 64 μ
    {u"\u03C8", u"ps"},  // 65 ψ
    {u"\u0401", u"Yo"},  // 66 Ё
    {u"\u0451", u"yo"},  // 67 ё
    {u"\u0404", u"Ye"},  // 68 Є
    {u"\u0454", u"ye"},  // 69 є
    {u"\u0407", u"Yi"},  // 70 Ї
    {u"\u0416", u"Zh"},  // 71 Ж
    {u"\u0436", u"zh"},  // 72 ж
    {u"\u0425", u"Kh"},  // 73 Х
    {u"\u0445", u"kh"},  // 74 х
    {u"\u0426", u"Ts"},  // 75 Ц
    {u"\u0446", u"ts"},  // 76 ц
    {u"\u0427", u"Ch"},  // 77 Ч
    {u"\u0447", u"ch"},  // 78 ч
    {u"\u0428", u"Sh"},  // 79 Ш
    {u"\u0448", u"sh"},  // 80 ш
    {u"\u0429", u"Shch"},  // 81 Щ
    {u"\u0449", u"shch"},  // 82 щ
    {u"\u042A\u044A\u042C\u044C", u""},  // 83 ЪъЬь
    {u"\u042E", u"Yu"},  // 84 Ю
    {u"\u044E", u"yu"},  // 85 ю
    {u"\u042F", u"Ya"},  // 86 Я
    {u"\u044F", u"ya"},  // 87 я
    };
    return table;
}

namespace {
// Character -> entry index (or -1), built once from the table in its order: first entry wins.
struct Lookup {
    // One slot for every value a char16_t can take, so a lookup needs no range check. A slot is a
    // signed byte: the 87 entries fit, but positions above 127 would not, and the type must widen
    // before the table grows that far.
    std::array<std::int8_t, 65536> entry;
    Lookup()
    {
        entry.fill(-1);
        const auto& table = Strings::foreign_characters();
        // A slot is written only while it is still -1, which is what makes the first entry win. A
        // character repeated inside one key, such as "Ũ" in entry 45, simply finds its slot taken.
        for (std::size_t i = 0; i < table.size(); ++i)
            for (char16_t c : table[i].characters)
                if (entry[c] < 0) entry[c] = static_cast<std::int8_t>(i);
    }
};
// The index is built at the first call and shared from then on. Being a local static, it is
// initialised exactly once even if several threads arrive together, and it is ready for callers
// that run during start-up.
const Lookup& lookup()
{
    static const Lookup l;
    return l;
}
}  // namespace

// Works on single 16-bit units, so the result may be longer or shorter than the input: "ß" becomes
// "ss", "Щ" becomes "Shch", and "Ь" disappears. Replacements keep the case written in the table,
// so "Ä" inside a capitalised word brings in a small "e". A letter followed by a separate
// combining accent is not folded, because the table holds only precomposed letters.
std::u16string Strings::RemoveDiacritics(const std::u16string& s)
{
    const Lookup& l = lookup();
    const auto& table = foreign_characters();
    std::u16string out;
    // A first estimate only; the string grows by itself when replacements are longer than one
    // character.
    out.reserve(s.size());
    for (char16_t c : s) {
        const int e = l.entry[c];
        if (e < 0)
            out.push_back(c);
        else
            out.append(table[static_cast<std::size_t>(e)].replacement);
    }
    return out;
}

// Gives one character for one, so text keeps its length: "Æ" gives "A" and "Щ" gives "S", where
// the string overload gives "AE" and "Shch".
char16_t Strings::RemoveDiacritics(char16_t c)
{
    const int e = lookup().entry[c];
    if (e < 0) return c;
    const std::u16string_view r = foreign_characters()[static_cast<std::size_t>(e)].replacement;
    // An empty replacement has no first character to return, so a letter such as "Ь" stays here
    // although the string overload drops it.
    return r.empty() ? c : r[0];
}

}  // namespace hexaletra
