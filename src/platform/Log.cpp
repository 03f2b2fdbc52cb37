/*
 * Turns arbitrary bytes into one printable line. escapeControls() walks the text, copies printable
 * ASCII and asks sequenceAt() about bytes from 0x80 up; a byte that starts no valid sequence, or a
 * sequence that decodes to a C1 control, is written out by hexEscape(). printableLine() puts the
 * removal of user information in front of that.
 */
#include "platform/Log.h"

#include "platform/HttpClient.h"

namespace hexaletra {

namespace {

void hexEscape(std::string& out, const char* prefix, unsigned value, int digits)
{
    static const char* hex = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(hex[(value >> shift) & 15]);
}

// The length of the well-formed UTF-8 sequence at `text[i]`, and its code point; 0 when there is none.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Two-byte overlong forms need no test here, because the lead bytes C0 and C1 are already
    // turned away above.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string escapeControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (c < 0x80) {
            hexEscape(out, "\\x", c, 2);  // the other C0 controls and DEL
            ++i;
        } else {
            char32_t cp = 0;
            const std::size_t length = sequenceAt(text, i, cp);
            if (length == 0) {
                hexEscape(out, "\\x", c, 2);  // a byte that is no UTF-8
                // Moves on by one byte only, so a valid character right after a broken one is
                // still recognised.
                ++i;
            } else if (cp >= 0x80 && cp <= 0x9F) {
                hexEscape(out, "\\u", static_cast<unsigned>(cp), 4);  // the C1 controls
                i += length;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
        }
    }
    return out;
}

std::string printableLine(std::string_view text)
{
    // The addresses must be cleaned first: a raw line break ends an authority, but once escaped it
    // would not, and an '@' on the next line could take the host away.
    return escapeControls(withoutUserInfo(text));
}

}  // namespace hexaletra
