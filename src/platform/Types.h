#pragma once
// Small value types shared by the engine, the components and the services.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hexaletra {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Colour with components 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    // A colour quadruple of bytes: each component is the byte divided by 255.
    static constexpr Color bytes(int r, int g, int b, int a = 255)
    {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    friend bool operator==(Color x, Color y) = default;
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom (y grows upwards)
    float w = 0.0f;
    float h = 0.0f;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// A decoded picture: 8-bit RGBA, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t alphaAt(int px, int py) const
    {
        if (px < 0 || py < 0 || px >= width || py >= height) return 0;
        return rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(px)) * 4 + 3];
    }
};

// An 8-bit RGB image without alpha, rows from the top (a screen capture).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Mono 16-bit PCM sound.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hexaletra
