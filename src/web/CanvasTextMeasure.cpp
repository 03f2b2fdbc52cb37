/*
 * Measures text by asking the page's script, which answers in whole pixels. A run's width is asked
 * for on each call, while line heights are kept per weight and size, so repeated layouts cross
 * into JavaScript less often.
 */
#include "web/CanvasTextMeasure.h"

#include <emscripten.h>

namespace hexaletra {

namespace {

EM_JS(int, hx_fonts_ready, (), { return globalThis.hexaletraPage && globalThis.hexaletraPage.canvas ? 1 : 0; });
// The advance of a run in pixels, rounded up.
EM_JS(int, hx_measure_text, (const char16_t* text, int length, int bold, int pixels), {
    return globalThis.hexaletraPage.measureText(UTF16ToString(text, length * 2), !!bold, pixels);
});
// The line box (the font's ascent plus descent) in pixels, rounded up.
EM_JS(int, hx_line_height, (int bold, int pixels), { return globalThis.hexaletraPage.lineHeight(!!bold, pixels); });

}  // namespace

bool CanvasTextMeasure::available() const { return hx_fonts_ready() != 0; }

TextExtent CanvasTextMeasure::measure(const std::u16string& text, bool bold, int pixelSize)
{
    TextExtent e;
    e.height = lineHeight(bold, pixelSize);
    // An empty run has width 0 without a call to the page, yet keeps the full line height.
    if (!text.empty()) e.width = hx_measure_text(text.data(), static_cast<int>(text.size()), bold ? 1 : 0, pixelSize);
    return e;
}

int CanvasTextMeasure::lineHeight(bool bold, int pixelSize)
{
    // Heights are never dropped from the map, so the first answer for a weight and size holds for
    // this object's lifetime.
    const auto key = std::make_pair(bold, pixelSize);
    const auto found = heights_.find(key);
    if (found != heights_.end()) return found->second;
    const int h = hx_line_height(bold ? 1 : 0, pixelSize);
    heights_.emplace(key, h);
    return h;
}

}  // namespace hexaletra
