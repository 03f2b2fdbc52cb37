/*
 * Converts text between UTF-8 and UTF-16 and cuts, filters and searches UTF-16 strings by 16-bit
 * code units. Both converters read one code point at a time, check it and write it out in the
 * other encoding, putting U+FFFD in place of what does not decode. The functions share no state
 * and return new values, so they can be called in any order.
 */
#include "platform/Text.h"

namespace hexaletra {

std::u16string fromUtf8(std::string_view s)
{
    std::u16string out;
    // Enough for any input: sequences of one to three bytes give one unit, and four bytes give
    // two.
    out.reserve(s.size());
    std::size_t i = 0;
    // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and pass
    // the ASCII test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        unsigned char c = byte(i);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above matched no pattern,
        // so it keeps length 1 and U+FFFD.
        if (len > 1) {
            if (i + len > s.size()) {
                cp = 0xFFFD;
                len = 1;
            } else {
                // Keeps the payload bits of the lead byte. For Ñ (C3 91) the mask is 0x1F: C3
                // gives 3, then (3 << 6) | 0x11 = 0xD1.
                char32_t v = c & (0xFF >> (len + 1));
                bool ok = true;
                for (std::size_t k = 1; k < len; ++k) {
                    unsigned char cc = byte(i + k);
                    if ((cc & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    v = (v << 6) | (cc & 0x3F);
                }
                // Smallest value allowed for each length, so overlong forms are refused: C0 80
                // decodes to 0, below 0x80.
                static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
                if (!ok || v < minimum[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
                    cp = 0xFFFD;
                    // Only the lead byte is consumed, so a good character after a broken sequence
                    // survives: C3 41 gives U+FFFD and then A.
                    len = 1;
                } else {
                    cp = v;
                }
            }
        } else if (c >= 0x80) {
            cp = 0xFFFD;
        }
        i += len;
        // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, which gives D83D and
        // DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // The bounds test must come before s[i + 1] is read; a high surrogate at the very end
        // falls to the next branch as a lone one.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// N separators give N + 1 parts: "A,,B" gives A, an empty part and B, and an empty text gives one
// empty part.
std::vector<std::u16string> split(const std::u16string& text, char16_t separator)
{
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::u16string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::u16string removeAll(const std::u16string& text, char16_t c)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t ch : text)
        if (ch != c) out.push_back(ch);
    return out;
}

std::u16string replaceAll(const std::u16string& text, const std::u16string& from, const std::u16string& to)
{
    // An empty pattern is found at every position without moving start, so the loop would never
    // end.
    if (from.empty()) return text;
    std::u16string out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(from, start);
        if (at == std::u16string::npos) {
            out.append(text, start, std::u16string::npos);
            return out;
        }
        out.append(text, start, at - start);
        out.append(to);
        // The search goes on after the match in the source text, so inserted text is not searched
        // again and replacing "a" with "aa" ends.
        start = at + from.size();
    }
}

bool contains(const std::u16string& text, const std::u16string& part)
{
    return text.find(part) != std::u16string::npos;
}

std::u16string toU16(std::int64_t number)
{
    return fromUtf8(std::to_string(number));
}

}  // namespace hexaletra
