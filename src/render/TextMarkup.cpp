/*
 * Splits label text into runs of one colour with a single pass and a stack of open colours.
 * Characters gather in `current`, which is flushed under the colour in force just before a tag
 * changes the stack. Whatever openingTag rejects stays in the text character by character.
 */
#include "render/TextMarkup.h"

namespace hexaletra {

namespace {

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at `at`; the tag's length, or 0.
std::size_t openingTag(const std::u16string& t, std::size_t at, Color& color)
{
    static const std::u16string prefix = u"<color=#";
    if (t.compare(at, prefix.size(), prefix) != 0) return 0;
    const std::size_t start = at + prefix.size();
    const std::size_t close = t.find(u'>', start);
    if (close == std::u16string::npos) return 0;
    const std::size_t digits = close - start;
    if (digits != 6 && digits != 8) return 0;
    // Alpha is preset, so six digits give an opaque colour: FF8000 becomes 255, 128, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < digits / 2; ++i) {
        const int hi = hexDigit(t[start + 2 * i]), lo = hexDigit(t[start + 2 * i + 1]);
        // One bad digit rejects the tag before `color` is written.
        if (hi < 0 || lo < 0) return 0;
        bytes[i] = hi * 16 + lo;
    }
    color = Color::bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return close + 1 - at;
}

// Dropping empty text and merging equal colours means that a tag pair around nothing leaves no
// trace in the runs.
void append(std::vector<TextRun>& runs, std::u16string text, const std::optional<Color>& color)
{
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::move(text), color});
}

}  // namespace

std::vector<TextRun> parseColorMarkup(const std::u16string& text)
{
    static const std::u16string closing = u"</color>";
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::u16string current;
    auto colorNow = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            Color c;
            if (const std::size_t n = openingTag(text, i, c)) {
                append(runs, std::move(current), colorNow());
                current.clear();
                stack.push_back(c);
                i += n;
                continue;
            }
            // A closing tag with no colour open falls through and is shown as text.
            if (!stack.empty() && text.compare(i, closing.size(), closing) == 0) {
                append(runs, std::move(current), colorNow());
                current.clear();
                stack.pop_back();
                i += closing.size();
                continue;
            }
        }
        current += text[i++];
    }
    // A colour left open runs to the end of the text.
    append(runs, std::move(current), colorNow());
    return runs;
}

}  // namespace hexaletra
