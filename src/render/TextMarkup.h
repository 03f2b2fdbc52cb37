#pragma once
// The colour markup of labels: "<color=#RRGGBB>text</color>" (or #RRGGBBAA) colours a
// run inside one label; runs nest. Anything else that looks like a tag is shown as text.

#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace hexaletra {

struct TextRun {
    std::u16string text;
    std::optional<Color> color;  // none: the label's own colour
};

// The runs of a label's text in order, markup removed; adjacent runs of one colour merged.
std::vector<TextRun> parseColorMarkup(const std::u16string& text);

}  // namespace hexaletra
