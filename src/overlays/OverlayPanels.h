#pragma once
// Small builders for the panels that services lay over the scene (house adverts,
// the share notice): a rounded box and a label, placed on the logical canvas.
// The panels are ordinary scene objects, so they die with the scene like the rest.

#include <string>

#include "engine/SceneObject.h"

namespace hexaletra::overlay {

// The colours of the house panels, taken from the game's light palette.
inline constexpr Color kInk = Color::bytes(51, 51, 51);
inline constexpr Color kPaper = Color::bytes(255, 255, 255);
inline constexpr Color kAccent = Color::bytes(39, 190, 177);
inline constexpr Color kShade = Color::bytes(0, 0, 0, 160);

// A child stretched over the whole of its parent.
inline SceneObject* cover(SceneObject& parent, std::string name, Color color)
{
    SceneObject* o = parent.addChild(std::move(name));
    o->rect.anchorMin = {0.0f, 0.0f};
    o->rect.anchorMax = {1.0f, 1.0f};
    o->rect.sizeDelta = {0.0f, 0.0f};
    o->addImage().color = color;
    return o;
}

// A rounded box of `size` whose centre sits `position` away from the anchor point `anchor` (0..1 of the parent).
inline SceneObject* box(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                        float radius = 36.0f)
{
    SceneObject* o = parent.addChild(std::move(name));
    o->rect.anchorMin = anchor;
    o->rect.anchorMax = anchor;
    o->rect.anchoredPosition = position;
    o->rect.sizeDelta = size;
    Image& image = o->addImage();
    image.color = color;
    image.shape = Shape::RoundedRect;
    image.cornerRadius = radius;
    return o;
}

// A label filling its parent, with a margin, that takes no presses of its own.
inline TextLabel& text(SceneObject& parent, std::string name, std::u16string content, float size, Color color,
                       bool bold = false)
{
    SceneObject* o = parent.addChild(std::move(name));
    o->rect.anchorMin = {0.0f, 0.0f};
    o->rect.anchorMax = {1.0f, 1.0f};
    o->rect.sizeDelta = {-48.0f, -24.0f};
    TextLabel& label = o->addLabel();
    label.text = std::move(content);
    label.size = size;
    label.color = color;
    label.bold = bold;
    label.wrap = true;
    return label;
}

}  // namespace hexaletra::overlay
