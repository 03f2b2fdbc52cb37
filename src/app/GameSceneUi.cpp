// Layout helpers of the game scene's builder.

#include "app/GameSceneParts.h"

namespace hexaletra::scene {

SceneObject* place(SceneObject* parent, const std::string& name, float x, float y, float w, float h)
{
    SceneObject* obj = parent->addChild(name);
    obj->rect.anchoredPosition = {x, y};
    obj->rect.sizeDelta = {w, h};
    return obj;
}

SceneObject* fill(SceneObject* parent, const std::string& name, float inset)
{
    SceneObject* obj = parent->addChild(name);
    obj->rect.anchorMin = {0.0f, 0.0f};
    obj->rect.anchorMax = {1.0f, 1.0f};
    obj->rect.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return obj;
}

Image& paint(SceneObject* obj, Color color, Shape shape, float radius)
{
    Image& image = obj->addImage();
    image.color = color;
    image.shape = shape;
    image.cornerRadius = shape == Shape::RoundedRect ? radius : 0.0f;
    return image;
}

Image& decoration(SceneObject* obj, Color color, Shape shape, float radius)
{
    Image& image = paint(obj, color, shape, radius);
    image.raycastTarget = false;
    return image;
}

TextLabel& write(SceneObject* obj, const std::u16string& text, float size, Color color, bool bold)
{
    TextLabel& l = obj->addLabel();
    l.text = text;
    l.size = size;
    l.color = color;
    l.bold = bold;
    return l;
}

TextLabel* label(SceneObject* parent, const std::string& name, const std::u16string& text, float x, float y,
                 float w, float h, float size, Color color, bool bold)
{
    return &write(place(parent, name, x, y, w, h), text, size, color, bold);
}

SceneObject* button(SceneObject* parent, const std::string& name, const std::u16string& caption, float x, float y,
                    float w, float h, Color face, Color ink, std::function<void()> action)
{
    SceneObject* obj = place(parent, name, x, y, w, h);
    paint(obj, face, Shape::RoundedRect, h * 0.3f);
    obj->addClickable().onClick = std::move(action);
    if (!caption.empty()) write(fill(obj, name + "Text", 8.0f), caption, h * 0.42f, ink, true);
    return obj;
}

SceneObject* wordList(SceneObject* view, const std::string& name, float cellWidth)
{
    SceneObject* content = view->addChild(name);
    content->rect.anchorMin = {0.0f, 1.0f};
    content->rect.anchorMax = {1.0f, 1.0f};
    content->rect.pivot = {0.5f, 1.0f};
    content->rect.sizeDelta = {0.0f, 0.0f};
    GridLayout& grid = content->addGrid();
    grid.columns = 3;
    grid.cellSize = {cellWidth, 108.0f};
    view->addScroll().content = content;
    return content;
}

SceneObject* wordRow(SceneObject* holder, const std::string& name, float cellWidth, Color chip)
{
    SceneObject* row = place(holder, name, 0, 0, cellWidth, 108);
    SceneObject* text = fill(row, name + "Text", 8.0f);
    decoration(text, chip, Shape::RoundedRect, 26.0f);
    write(text, u"---", 40, kInk, true);
    return row;
}

}  // namespace hexaletra::scene
