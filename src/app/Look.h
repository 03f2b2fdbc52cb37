#pragma once
// The look of the scenes: the colours that the palette table leaves to us (tiles,
// accent, controls) and small builders that place shapes and labels on the canvas.
// Panels and labels named in the palette table are repainted by the theme at start.

#include <string>

#include "engine/SceneObject.h"

namespace hexaletra::look {

// Colours that sit well on both the light (white) and the dark (grey-green) panels.
inline constexpr Color kAccent = Color::bytes(235, 40, 75);      // centre tile, highlights
inline constexpr Color kTeal = Color::bytes(39, 190, 177);       // progress, tabs, switches on
inline constexpr Color kDeepTeal = Color::bytes(0, 110, 102);    // bars and text in teal on light chips
inline constexpr Color kTile = Color::bytes(226, 232, 229);      // outer tiles
inline constexpr Color kTileInk = Color::bytes(38, 44, 40);      // letters on the outer tiles
inline constexpr Color kInk = Color::bytes(40, 40, 40);          // text on fixed light surfaces
inline constexpr Color kWhite = Color::bytes(255, 255, 255);
inline constexpr Color kMuted = Color::bytes(140, 146, 142);     // placeholders, inactive icons
inline constexpr Color kShade = Color::bytes(0, 0, 0, 150);      // popup backdrops
inline constexpr Color kLightPage = Color::bytes(240, 243, 241); // the page behind the panels, light
inline constexpr Color kDarkPage = Color::bytes(52, 57, 52);     // and dark
inline constexpr Color kBarDark = Color::bytes(36, 40, 36);      // the top and tab bars, dark
inline constexpr Color kPageCell = Color::bytes(200, 222, 217);  // the page's honeycomb, light
inline constexpr Color kPageCellDark = Color::bytes(62, 68, 62); // and dark
inline constexpr Color kCream = Color::bytes(248, 233, 167);     // headings and figures, dark

// Width over height of a pointy-top hexagon.
inline constexpr float kHexAspect = 0.8660254f;

// A child whose centre sits `position` away from the anchor point `anchor` (0..1 of the parent).
SceneObject* place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A child stretched over its parent, inset by `inset` on every side.
SceneObject* fill(SceneObject& parent, std::string name, float inset = 0.0f);
// Gives the object an image of that shape and colour.
Image& paint(SceneObject* obj, Color color, Shape shape = Shape::Rect, float radius = 0.0f);
// A rounded panel.
SceneObject* panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   float radius = 40.0f);
// A label filling its object's rect.
TextLabel& text(SceneObject* obj, const std::u16string& content, float size, Color color, bool bold = false,
                HAlign align = HAlign::Center);
// A label in a new child.
TextLabel& label(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::u16string& content, float textSize, Color color, bool bold = false,
                 HAlign align = HAlign::Center);

// Centre of cell `index` of a seven-cell honeycomb: 0 the centre, 1..6 clockwise from the top right.
// `width` is a cell's width (flat side to flat side); `gap` the space between neighbours.
Vec2 honeycomb(int index, float width, float gap);

}  // namespace hexaletra::look
