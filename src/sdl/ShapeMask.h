#pragma once
// Anti-aliased masks of the image shapes, computed in software from each shape's signed
// distance (a one-pixel ramp across the edge). The renderer uploads them once per shape
// and size and tints plain ones with the image's colour.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Parts.h"

namespace hexaletra {

struct ShapeMaskSpec {
    Shape shape = Shape::Rect;
    int width = 0;              // pixels
    int height = 0;
    float cornerRadius = 0.0f;  // pixels, RoundedRect
    float outlineWidth = 0.0f;  // pixels: a ring of this width inside the edge
    // Colours as RGBA bytes (R in the top byte). The plain mask is a white fill without an
    // outline, tinted when drawn; an outlined shape carries both its colours.
    std::uint32_t fill = 0xFFFFFFFFu;
    std::uint32_t outline = 0;
    friend bool operator==(const ShapeMaskSpec&, const ShapeMaskSpec&) = default;
};

// A hash of every field, for caches of masks by their description.
struct ShapeMaskSpecHash {
    std::size_t operator()(const ShapeMaskSpec& s) const;
};

// Signed distance in pixels from a point (pixels from the mask's centre, y up) to the
// shape's edge: negative inside. Picture counts as a rectangle.
float shapeDistance(const ShapeMaskSpec& spec, float x, float y);

// RGBA pixels (straight alpha, rows from the top): the fill over the whole shape with the
// outline ring over it; empty for a zero size.
std::vector<std::uint8_t> shapePixels(const ShapeMaskSpec& spec);

}  // namespace hexaletra
