#pragma once
// Anti-aliased coverage masks of the image shapes, computed in software from each
// shape's signed distance (a one-pixel ramp across the edge). The renderer uploads
// them once per shape and size and tints them with the image's colour.

#include <cstdint>
#include <vector>

#include "engine/Parts.h"

namespace hexaletra {

struct ShapeMaskSpec {
    Shape shape = Shape::Rect;
    int width = 0;              // pixels
    int height = 0;
    float cornerRadius = 0.0f;  // pixels, RoundedRect
    // Above 0: only the band of this width inside the edge (an outline ring).
    float ringWidth = 0.0f;
    friend bool operator==(const ShapeMaskSpec&, const ShapeMaskSpec&) = default;
};

// Signed distance in pixels from a point (pixels from the mask's centre, y up) to the
// shape's edge: negative inside. Picture counts as a rectangle.
float shapeDistance(const ShapeMaskSpec& spec, float x, float y);

// Coverage 0..255 per pixel, rows from the top; empty for a zero size.
std::vector<std::uint8_t> shapeCoverage(const ShapeMaskSpec& spec);

}  // namespace hexaletra
