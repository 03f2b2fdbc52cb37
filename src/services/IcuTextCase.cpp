#include "services/IcuTextCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace hexaletra {

std::u16string IcuTextCase::toUpper(const std::u16string& text)
{
    // The simple mapping keeps one code point per code point ("ß" stays "ß"), so words
    // keep their length; a lone surrogate maps to itself.
    std::u16string out;
    out.reserve(text.size());
    const char16_t* s = text.data();
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(s, i, length, c);
        const UChar32 upper = u_toupper(c);
        if (U_IS_BMP(upper)) {
            out.push_back(static_cast<char16_t>(upper));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(upper)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(upper)));
        }
    }
    return out;
}

}  // namespace hexaletra
