#pragma once
// Game text is UTF-16 (the game counts 16-bit code units); UTF-8 only at the edges.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexaletra {

// UTF-8 to UTF-16. Malformed sequences become U+FFFD; never throws.
std::u16string fromUtf8(std::string_view utf8);
// UTF-16 to UTF-8. Lone surrogates become U+FFFD; never throws.
std::string toUtf8(std::u16string_view utf16);

// Ordinal helpers on 16-bit code units.
std::vector<std::u16string> split(const std::u16string& text, char16_t separator);  // empty entries kept
std::u16string removeAll(const std::u16string& text, char16_t c);
std::u16string replaceAll(const std::u16string& text, const std::u16string& from, const std::u16string& to);
bool contains(const std::u16string& text, const std::u16string& part);
std::u16string toU16(std::int64_t number);  // decimal, no grouping

// Text in decomposed form (as some editors save it: Ñ as N and U+0303) with each Latin
// letter followed by one combining mark composed into its single character, as Unicode's
// NFC does: every letter of Latin-1 and Latin Extended-A, all that Spanish (and the
// folding table) uses. A table of the core's own, with no ICU, so that the game on every
// platform and the content tool read a document the same way. Everything else, a mark on
// a letter outside the table or a second mark, is left as it is (and is then no letter a
// tile types).
std::u16string composeLatin(const std::u16string& text);

// Per-character Unicode upper-case mapping. Served by ICU on the desktop.
class TextCase {
public:
    virtual ~TextCase() = default;
    virtual std::u16string toUpper(const std::u16string& text) = 0;
};

}  // namespace hexaletra
