#pragma once
// Label text laid out at the real pixel size of the label's box: colour runs, alignment,
// wrap at spaces and shrink to fit. The glyphs are measured by the backend (SDL_ttf on the
// desktop, the canvas' measureText in the browser) through TextMeasure; the layout itself
// is the same everywhere.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Parts.h"
#include "render/FrameCache.h"

namespace hexaletra {

// The size of one line of text set in the game's font (DejaVu Sans, book or bold).
struct TextExtent {
    int width = 0;   // pixels: the advance of the whole run
    int height = 0;  // pixels: the line box of the run as drawn (ascent plus descent)
};

// Glyph measurement, served by the backend.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // False when no font can be measured: labels are then not drawn.
    virtual bool available() const = 0;
    // One run of text (no line break) at `pixelSize` pixels.
    virtual TextExtent measure(const std::u16string& text, bool bold, int pixelSize) = 0;
    // The height of one line's box, and the distance from one line's top to the next one's.
    virtual int lineHeight(bool bold, int pixelSize) = 0;
    virtual int lineSkip(bool bold, int pixelSize) = 0;
};

// One piece of a laid-out label: a run of one colour on one line.
struct TextPiece {
    std::u16string text;
    int width = 0, height = 0;    // pixels, as measured
    float x = 0.0f, y = 0.0f;     // top-left from the box's top-left, whole pixels, y down
    std::optional<Color> color;   // none: the label's colour
};

struct TextLayout {
    int pixelSize = 0;  // the font size used after shrinking
    bool bold = false;
    int lines = 0;
    float width = 0.0f, height = 0.0f;  // the text's extent, pixels
    std::vector<TextPiece> pieces;      // blank pieces are left out
};

// The label laid out in a box of that many pixels, at `pixelsPerUnit` pixels per canvas unit.
// Empty text gives a layout without pieces.
TextLayout layoutText(const TextLabel& label, float pixelsPerUnit, float boxWidth, float boxHeight, TextMeasure& measure);

// Layouts kept while their labels stay the same: a label that does not change costs a
// look-up per frame.
class TextLayoutCache {
public:
    explicit TextLayoutCache(TextMeasure* measure) : measure_(measure) {}

    // Null for empty text or without a font.
    const TextLayout* layout(const TextLabel& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                             unsigned long long frame);
    void trim(unsigned long long frame) { cache_.trim(frame); }
    void clear() { cache_.clear(); }
    std::size_t size() const { return cache_.size(); }

    // What a layout depends on; `Text` is the text's own string in a key kept, a view of the
    // label's text in a key looked up (no copy of the text a frame).
    template <class Text>
    struct BasicKey {
        Text text;
        int pixelSize = 0;
        int boxWidth = 0, boxHeight = 0;
        bool bold = false, wrap = false, shrink = false;
        HAlign hAlign = HAlign::Center;
        VAlign vAlign = VAlign::Middle;

        template <class Other>
        bool operator==(const BasicKey<Other>& o) const
        {
            return pixelSize == o.pixelSize && boxWidth == o.boxWidth && boxHeight == o.boxHeight && bold == o.bold &&
                   wrap == o.wrap && shrink == o.shrink && hAlign == o.hAlign && vAlign == o.vAlign &&
                   std::u16string_view(text) == std::u16string_view(o.text);
        }
        template <class Other>
        BasicKey<Other> as() const
        {
            return {Other(text), pixelSize, boxWidth, boxHeight, bold, wrap, shrink, hAlign, vAlign};
        }
    };
    using Key = BasicKey<std::u16string>;
    using KeyView = BasicKey<std::u16string_view>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(k.as<std::u16string_view>()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class X, class Y>
        bool operator()(const X& x, const Y& y) const { return x == y; }
    };

private:
    TextMeasure* measure_;
    FrameCache<Key, TextLayout, KeyHash, KeyEqual> cache_;
};

}  // namespace hexaletra
