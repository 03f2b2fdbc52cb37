/*
 * Turns a label into positioned, coloured pieces of text. The markup is parsed into runs, the runs
 * are cut into words, spaces and newlines, and LineBreaker joins these into lines at one font
 * size; build repeats that at smaller sizes when the label may shrink, then aligns the lines and
 * emits the pieces. TextLayoutCache puts a look-up in front of build, keyed by what keyOf takes
 * from the label and its box, while layoutText builds afresh at each call.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/TextMarkup.h"

namespace hexaletra {

namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
    std::size_t run = 0;
    std::u16string text;
    TokenKind kind = TokenKind::Word;
};

// Each token keeps the index of its run, so the colour can be looked up again once lines are
// formed. A space is a token of its own, so three spaces in a row give three tokens.
std::vector<Token> tokenize(const std::vector<TextRun>& runs)
{
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::u16string& t = runs[r].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == u'\n') {
                tokens.push_back({r, u"", TokenKind::Newline});
                ++i;
            } else if (t[i] == u' ') {
                tokens.push_back({r, u" ", TokenKind::Space});
                ++i;
            } else {
                std::size_t j = i;
                while (j < t.size() && t[j] != u' ' && t[j] != u'\n') ++j;
                tokens.push_back({r, t.substr(i, j - i), TokenKind::Word});
                i = j;
            }
        }
    }
    return tokens;
}

struct Segment {
    std::size_t run = 0;
    std::u16string text;
    TextExtent extent;
};
struct Line {
    std::vector<Segment> segments;
    int width = 0;
};

// Lays the tokens out in lines at one font size.
class LineBreaker {
public:
    LineBreaker(TextMeasure& measure, bool bold, int pixelSize) : measure_(measure), bold_(bold), px_(pixelSize) {}

    TextExtent measure(const std::u16string& text)
    {
        if (text.empty()) return {};
        return measure_.measure(text, bold_, px_);
    }
    int height(std::size_t lines) const
    {
        // One full line box plus a skip for each further line: with a skip of 20 and a height of
        // 24, three lines take 2 * 20 + 24 = 64 pixels.
        if (lines == 0) return 0;
        return static_cast<int>(lines - 1) * measure_.lineSkip(bold_, px_) + measure_.lineHeight(bold_, px_);
    }

    // Greedy breaking: spaces are held back until the next token shows whether they end up inside
    // a line or at a break. The held pointers point into `tokens`, which must stay unchanged
    // during the call. The result has at least one line, even without tokens.
    std::vector<Line> lines(const std::vector<Token>& tokens, bool wrap, int boxWidth)
    {
        std::vector<Line> lines(1);
        auto add = [&](Line& line, const Token& t) {
            // Neighbouring tokens of one run are joined, so that a line holds one segment per
            // stretch of colour.
            if (!line.segments.empty() && line.segments.back().run == t.run)
                line.segments.back().text += t.text;
            else
                line.segments.push_back({t.run, t.text, {}});
        };
        int lineWidth = 0;
        std::vector<const Token*> pendingSpaces;
        int pendingWidth = 0;
        for (const Token& t : tokens) {
            if (t.kind == TokenKind::Newline) {
                // Spaces before a written newline stay on their line and count towards its width,
                // unlike those at a wrap.
                for (const Token* s : pendingSpaces) add(lines.back(), *s);
                pendingSpaces.clear();
                pendingWidth = 0;
                lines.emplace_back();
                lineWidth = 0;
                continue;
            }
            const int w = measure(t.text).width;
            if (t.kind == TokenKind::Space) {
                pendingSpaces.push_back(&t);
                pendingWidth += w;
                continue;
            }
            // With a box of 100, a line of 60, held spaces of 5 and a word of 40, 105 > 100 starts
            // a new line. A line without segments takes the word whatever its width, so an
            // overlong word is neither split nor preceded by an empty line.
            if (wrap && boxWidth > 0 && !lines.back().segments.empty() && lineWidth + pendingWidth + w > boxWidth) {
                lines.emplace_back();  // the spaces at the break are dropped
                lineWidth = 0;
            } else {
                for (const Token* s : pendingSpaces) add(lines.back(), *s);
                lineWidth += pendingWidth;
            }
            pendingSpaces.clear();
            pendingWidth = 0;
            add(lines.back(), t);
            lineWidth += w;
        }
        for (const Token* s : pendingSpaces) add(lines.back(), *s);
        for (Line& line : lines) {
            line.width = 0;
            for (Segment& s : line.segments) {
                // The joined text is measured again, as its advance can differ from the sum of its
                // words' widths (kerning, for one). Fitting and alignment use this width, not the
                // running lineWidth.
                s.extent = measure(s.text);
                line.width += s.extent.width;
            }
        }
        return lines;
    }

private:
    TextMeasure& measure_;
    bool bold_;
    int px_;
};

int widest(const std::vector<Line>& lines)
{
    int w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return w;
}

TextLayout build(const TextLayoutCache::Key& key, TextMeasure& measure)
{
    TextLayout out;
    out.bold = key.bold;
    const auto runs = parseColorMarkup(key.text);
    const auto tokens = tokenize(runs);
    auto fits = [&](const std::vector<Line>& lines, const LineBreaker& b) {
        // A box side of 0 sets no limit in that direction.
        return (key.boxWidth <= 0 || widest(lines) <= key.boxWidth) &&
               (key.boxHeight <= 0 || b.height(lines.size()) <= key.boxHeight);
    };
    int px = key.pixelSize;
    std::vector<Line> lines = LineBreaker(measure, key.bold, px).lines(tokens, key.wrap, key.boxWidth);
    if (key.shrink && !fits(lines, LineBreaker(measure, key.bold, px)) && px > 1) {
        // The largest size that fits, down to a floor where text stops being text.
        int lo = std::min(px - 1, 6), hi = px - 1, best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            LineBreaker trial(measure, key.bold, mid);
            if (fits(trial.lines(tokens, key.wrap, key.boxWidth), trial)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        px = best;
        // Laid out again because the last size tried need not be the best one.
        lines = LineBreaker(measure, key.bold, px).lines(tokens, key.wrap, key.boxWidth);
    }
    const LineBreaker at(measure, key.bold, px);
    out.pixelSize = px;
    out.lines = static_cast<int>(lines.size());
    out.width = static_cast<float>(widest(lines));
    out.height = static_cast<float>(at.height(lines.size()));
    float top = 0.0f;
    // Text taller than the box gives a negative top, so it sticks out equally above and below.
    if (key.vAlign == VAlign::Middle) top = (static_cast<float>(key.boxHeight) - out.height) * 0.5f;
    if (key.vAlign == VAlign::Bottom) top = static_cast<float>(key.boxHeight) - out.height;
    const int skip = measure.lineSkip(key.bold, px);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0.0f;
        if (key.hAlign == HAlign::Center) x = (static_cast<float>(key.boxWidth) - static_cast<float>(line.width)) * 0.5f;
        if (key.hAlign == HAlign::Right) x = static_cast<float>(key.boxWidth - line.width);
        const float y = top + static_cast<float>(static_cast<int>(li) * skip);
        for (const Segment& s : line.segments) {
            // Blank segments give no piece but still move x on, which keeps the gap between
            // coloured words.
            const bool blank = s.text.find_first_not_of(u' ') == std::u16string::npos;
            if (!blank && s.extent.width > 0 && s.extent.height > 0) {
                TextPiece p;
                p.text = s.text;
                p.width = s.extent.width;
                p.height = s.extent.height;
                // Only the piece's position is rounded; x itself keeps its fraction, so rounding
                // does not add up along the line. A 50 pixel line centred in 101 starts at 25.5
                // and is placed at 26.
                p.x = std::round(x);
                p.y = std::round(y);
                p.color = runs[s.run].color;
                out.pieces.push_back(std::move(p));
            }
            x += static_cast<float>(s.extent.width);
        }
    }
    return out;
}

TextLayoutCache::KeyView keyOf(const TextLabel& label, float pixelsPerUnit, float boxWidth, float boxHeight)
{
    TextLayoutCache::KeyView key;
    key.text = label.text;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(label.size * pixelsPerUnit)));
    key.boxWidth = std::max(0, static_cast<int>(std::lround(boxWidth)));
    key.boxHeight = std::max(0, static_cast<int>(std::lround(boxHeight)));
    key.bold = label.bold;
    key.wrap = label.wrap;
    key.shrink = label.shrinkToFit;
    key.hAlign = label.hAlign;
    key.vAlign = label.vAlign;
    return key;
}

}  // namespace

TextLayout layoutText(const TextLabel& label, float pixelsPerUnit, float boxWidth, float boxHeight, TextMeasure& measure)
{
    if (label.text.empty() || !measure.available()) return {};
    return build(keyOf(label, pixelsPerUnit, boxWidth, boxHeight).as<std::u16string>(), measure);
}

// Kept keys are hashed through the same view as looked-up ones; both must give equal hashes or a
// look-up by view would miss its entry. A field added to the key belongs in operator== too, since
// that settles collisions.
std::size_t TextLayoutCache::KeyHash::operator()(const KeyView& k) const
{
    std::size_t h = std::hash<std::u16string_view>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(static_cast<std::size_t>(k.boxWidth) * 65537u + static_cast<std::size_t>(k.boxHeight));
    mix((k.bold ? 1u : 0u) | (k.wrap ? 2u : 0u) | (k.shrink ? 4u : 0u) | (static_cast<std::size_t>(k.hAlign) << 3) |
        (static_cast<std::size_t>(k.vAlign) << 5));
    return h;
}

const TextLayout* TextLayoutCache::layout(const TextLabel& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                                          unsigned long long frame)
{
    if (label.text.empty() || !measure_ || !measure_->available()) return nullptr;
    const KeyView view = keyOf(label, pixelsPerUnit, boxWidth, boxHeight);
    if (TextLayout* hit = cache_.find(view, frame)) return hit;
    // Only a miss copies the text, because the kept key has to own its string.
    const Key key = view.as<std::u16string>();
    TextLayout built = build(key, *measure_);
    // An estimate of the entry's size handed to the cache: two pieces of ten characters count as
    // 256 + 2 * (64 + 20) = 424 bytes.
    std::size_t bytes = 256;
    for (const TextPiece& p : built.pieces) bytes += 64 + p.text.size() * 2;
    return &cache_.insert(key, std::move(built), bytes, frame);
}

}  // namespace hexaletra
