#include "content/UpperCase.h"

namespace hexaletra {

char16_t LatinUpperCase::upper(char16_t c)
{
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    // à..þ map 0x20 down, except the division sign; ß and ÿ have no single-letter capital here.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
    if (c == 0x00FF) return 0x0178;  // ÿ -> Ÿ
    return c;
}

std::u16string LatinUpperCase::toUpper(const std::u16string& text)
{
    std::u16string out = text;
    for (char16_t& c : out) c = upper(c);
    return out;
}

}  // namespace hexaletra
