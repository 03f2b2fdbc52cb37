/*
 * Builds the objects, shapes and labels that the scene builders put on the canvas. place and fill
 * differ in their anchors: one pins a child of fixed size to a point, the other ties it to the
 * parent's corners so that it follows the parent's size. panel and label are place followed by
 * paint or text, which work on an object that already exists.
 */
#include "app/Look.h"

#include <cmath>

namespace hexaletra::look {

SceneObject* place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size)
{
    SceneObject* o = parent.addChild(std::move(name));
    o->rect.anchorMin = anchor;
    o->rect.anchorMax = anchor;
    o->rect.anchoredPosition = position;
    o->rect.sizeDelta = size;
    return o;
}

SceneObject* fill(SceneObject& parent, std::string name, float inset)
{
    SceneObject* o = parent.addChild(std::move(name));
    o->rect.anchorMin = {0.0f, 0.0f};
    o->rect.anchorMax = {1.0f, 1.0f};
    // The size is relative to the parent here: an inset of 8 makes the child 16 smaller each way,
    // which leaves 8 on every side.
    o->rect.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return o;
}

Image& paint(SceneObject* obj, Color color, Shape shape, float radius)
{
    Image& image = obj->addImage();
    image.color = color;
    image.shape = shape;
    image.cornerRadius = radius;
    return image;
}

SceneObject* panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   float radius)
{
    SceneObject* o = place(parent, std::move(name), anchor, position, size);
    paint(o, color, Shape::RoundedRect, radius);
    return o;
}

TextLabel& text(SceneObject* obj, const std::u16string& content, float size, Color color, bool bold, HAlign align)
{
    TextLabel& l = obj->addLabel();
    l.text = content;
    l.size = size;
    l.color = color;
    l.bold = bold;
    l.hAlign = align;
    return l;
}

TextLabel& label(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::u16string& content, float textSize, Color color, bool bold, HAlign align)
{
    return text(place(parent, std::move(name), anchor, position, size), content, textSize, color, bold, align);
}

Vec2 honeycomb(int index, float width, float gap)
{
    // Any index outside 1..6 lands on the centre.
    if (index <= 0 || index > 6) return {0.0f, 0.0f};
    // Pointy-top cells share their upright sides: every neighbour sits one width (plus the
    // gap) away, at 60° steps, the first at 60°.
    const float degrees = 60.0f - 60.0f * static_cast<float>(index - 1);
    const float a = degrees * 3.14159265f / 180.0f;
    const float d = width + gap;
    // With width 100 and gap 10, cell 1 at 60° sits at about (55, 95.3) and cell 2 at 0° at (110,
    // 0).
    return {d * std::cos(a), d * std::sin(a)};
}

}  // namespace hexaletra::look
