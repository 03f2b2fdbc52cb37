#pragma once
// Glyph measurement in the browser: the canvas' measureText with the page's DejaVu Sans
// faces (book and bold), the same font the desktop draws with.

#include <map>
#include <utility>

#include "render/TextLayout.h"

namespace hexaletra {

class CanvasTextMeasure final : public TextMeasure {
public:
    bool available() const override;
    TextExtent measure(const std::u16string& text, bool bold, int pixelSize) override;
    int lineHeight(bool bold, int pixelSize) override;
    int lineSkip(bool bold, int pixelSize) override { return lineHeight(bold, pixelSize); }

private:
    std::map<std::pair<bool, int>, int> heights_;
};

}  // namespace hexaletra
