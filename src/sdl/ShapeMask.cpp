#include "sdl/ShapeMask.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace hexaletra {

std::size_t ShapeMaskSpecHash::operator()(const ShapeMaskSpec& s) const
{
    std::size_t h = static_cast<std::size_t>(s.shape);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(s.width));
    mix(static_cast<std::size_t>(s.height));
    mix(std::hash<float>{}(s.cornerRadius));
    mix(std::hash<float>{}(s.outlineWidth));
    mix((static_cast<std::size_t>(s.fill) << 32) ^ s.outline);
    return h;
}

namespace {

float boxDistance(float x, float y, float hx, float hy, float radius)
{
    const float qx = std::fabs(x) - (hx - radius);
    const float qy = std::fabs(y) - (hy - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float ellipseDistance(float x, float y, float hx, float hy)
{
    if (hx <= 0.0f || hy <= 0.0f) return 1.0f;
    if (std::fabs(hx - hy) < 1e-3f) return std::sqrt(x * x + y * y) - hx;
    // First-order distance: the implicit function over its gradient's length.
    const float nx = x / hx, ny = y / hy;
    const float k = std::sqrt(nx * nx + ny * ny);
    if (k < 1e-6f) return -std::min(hx, hy);
    const float gx = nx / hx, gy = ny / hy;
    const float g = std::sqrt(gx * gx + gy * gy) / k;
    return (k - 1.0f) / std::max(g, 1e-6f);
}

// A pointy-top hexagon inscribed in the box: vertices at (0, ±hy) and (±hx, ±hy/2).
float hexagonDistance(float x, float y, float hx, float hy)
{
    if (hx <= 0.0f || hy <= 0.0f) return 1.0f;
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float side = ax - hx;
    // The slanted edge from (0, hy) to (hx, hy/2); outward normal (hy/2, hx).
    const float nx = hy * 0.5f, ny = hx;
    const float len = std::sqrt(nx * nx + ny * ny);
    const float slant = (ax * nx + (ay - hy) * ny) / len;
    return std::max(side, slant);
}

}  // namespace

float shapeDistance(const ShapeMaskSpec& s, float x, float y)
{
    const float hx = static_cast<float>(s.width) * 0.5f, hy = static_cast<float>(s.height) * 0.5f;
    switch (s.shape) {
    case Shape::Rect:
    case Shape::Picture:
        return boxDistance(x, y, hx, hy, 0.0f);
    case Shape::RoundedRect:
        return boxDistance(x, y, hx, hy, std::clamp(s.cornerRadius, 0.0f, std::min(hx, hy)));
    case Shape::Circle:
        return ellipseDistance(x, y, hx, hy);
    case Shape::Hexagon:
        return hexagonDistance(x, y, hx, hy);
    }
    return boxDistance(x, y, hx, hy, 0.0f);
}

std::vector<std::uint8_t> shapePixels(const ShapeMaskSpec& s)
{
    if (s.width <= 0 || s.height <= 0) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
    auto channel = [](std::uint32_t rgba, int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
    const float fr = channel(s.fill, 24), fg = channel(s.fill, 16), fb = channel(s.fill, 8), fa = channel(s.fill, 0);
    const float orr = channel(s.outline, 24), og = channel(s.outline, 16), ob = channel(s.outline, 8),
                oa = channel(s.outline, 0);
    const bool ring = s.outlineWidth > 0.0f && oa > 0.0f;
    const float hx = static_cast<float>(s.width) * 0.5f, hy = static_cast<float>(s.height) * 0.5f;
    // Every shape here is the same mirrored left to right and top to bottom (its distance
    // reads |x| and |y| only, and pixel centres mirror exactly): a quarter is worked out and
    // copied into the other three.
    const auto put = [&](int row, int col, const std::uint8_t px[4]) {
        std::uint8_t* q = out.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(col)) * 4;
        q[0] = px[0];
        q[1] = px[1];
        q[2] = px[2];
        q[3] = px[3];
    };
    for (int row = 0; row < (s.height + 1) / 2; ++row) {
        const float y = hy - (static_cast<float>(row) + 0.5f);
        for (int col = 0; col < (s.width + 1) / 2; ++col) {
            const float x = static_cast<float>(col) + 0.5f - hx;
            const float d = shapeDistance(s, x, y);
            const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
            float r = fr, g = fg, b = fb;
            float a = outer * fa;
            if (ring) {
                // The ring over the fill: "over" with straight alpha.
                const float ra = (outer - std::clamp(0.5f - (d + s.outlineWidth), 0.0f, 1.0f)) * oa;
                const float under = a * (1.0f - ra);
                a = ra + under;
                if (a > 0.0f) {
                    r = (orr * ra + fr * under) / a;
                    g = (og * ra + fg * under) / a;
                    b = (ob * ra + fb * under) / a;
                }
            }
            // Rounded to the nearest byte; the values are never negative, so adding a half
            // and cutting is lround without a call a channel.
            const std::uint8_t px[4] = {static_cast<std::uint8_t>(r * 255.0f + 0.5f),
                                        static_cast<std::uint8_t>(g * 255.0f + 0.5f),
                                        static_cast<std::uint8_t>(b * 255.0f + 0.5f),
                                        static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f)};
            put(row, col, px);
            put(row, s.width - 1 - col, px);
            put(s.height - 1 - row, col, px);
            put(s.height - 1 - row, s.width - 1 - col, px);
        }
    }
    return out;
}

}  // namespace hexaletra
