#pragma once
// Objects placed at exact canvas rects, for tests of drawing.

#include <string>

#include "engine/Engine.h"

namespace hexaletra::test {

// An object whose rect is exactly (x, y, w, h) in canvas units under `parent`.
inline SceneObject* objectAt(Engine& engine, SceneObject* parent, const std::string& name, float x, float y, float w,
                             float h)
{
    SceneObject* o = parent->addChild(name);
    o->rect.anchorMin = o->rect.anchorMax = {0, 0};
    o->rect.pivot = {0, 0};
    const Rect p = engine.rectOf(*parent);
    o->rect.anchoredPosition = {x - p.x, y - p.y};
    o->rect.sizeDelta = {w, h};
    return o;
}

// The same with an image of that colour and shape.
inline SceneObject* boxAt(Engine& engine, SceneObject* parent, const std::string& name, float x, float y, float w,
                          float h, Color c, Shape shape = Shape::Rect)
{
    SceneObject* o = objectAt(engine, parent, name, x, y, w, h);
    Image& img = o->addImage();
    img.color = c;
    img.shape = shape;
    return o;
}

}  // namespace hexaletra::test
