// Layout helpers of the game scene's builder, on top of the shared look helpers.

#include "app/GameSceneParts.h"

namespace hexaletra::scene {

// x and y count from the parent's centre, because the anchor is fixed at the middle.
SceneObject* place(SceneObject* parent, const std::string& name, float x, float y, float w, float h)
{
    return look::place(*parent, name, {0.5f, 0.5f}, {x, y}, {w, h});
}

// Ties an object to the height `edge` of its parent without moving it, provided it was anchored at
// the middle and the parent is one canvas tall. With edge 1 the anchor rises by half the canvas,
// so y drops by the same half.
void keepToEdge(SceneObject* obj, float edge)
{
    obj->rect.anchorMin.y = obj->rect.anchorMax.y = edge;
    obj->rect.anchoredPosition.y -= (edge - 0.5f) * Engine::kCanvasHeight;
}

void stretchBetweenEdges(SceneObject* obj)
{
    obj->rect.anchorMin.y = 0.0f;
    obj->rect.anchorMax.y = 1.0f;
    // With the anchors on both edges, sizeDelta.y is the difference from the parent's height, so
    // an object as tall as the canvas ends at 0.
    obj->rect.sizeDelta.y -= Engine::kCanvasHeight;
}

Image& decoration(SceneObject* obj, Color color, Shape shape, float radius)
{
    Image& image = look::paint(obj, color, shape, shape == Shape::RoundedRect ? radius : 0.0f);
    image.raycastTarget = false;
    return image;
}

TextLabel* label(SceneObject* parent, const std::string& name, const std::u16string& text, float x, float y,
                 float w, float h, float size, Color color, bool bold)
{
    return &look::label(*parent, name, {0.5f, 0.5f}, {x, y}, {w, h}, text, size, color, bold);
}

SceneObject* button(SceneObject* parent, const std::string& name, const std::u16string& caption, float x, float y,
                    float w, float h, Color face, Color ink, std::function<void()> action)
{
    SceneObject* obj = look::panel(*parent, name, {0.5f, 0.5f}, {x, y}, {w, h}, face, h * 0.3f);
    obj->addClickable().onClick = std::move(action);
    // An empty caption adds no text child, so the sign-in fields can put in a label of their own;
    // with a caption, child 0 is that text.
    if (!caption.empty()) look::text(look::fill(*obj, name + "Text", 8.0f), caption, h * 0.42f, ink, true);
    return obj;
}

SceneObject* wordList(SceneObject* view, const std::string& name, float cellWidth)
{
    SceneObject* content = view->addChild(name);
    content->rect.anchorMin = {0.0f, 1.0f};
    content->rect.anchorMax = {1.0f, 1.0f};
    // The pivot on the top edge keeps the first words in place while the content grows downwards.
    content->rect.pivot = {0.5f, 1.0f};
    content->rect.sizeDelta = {0.0f, 0.0f};
    GridLayout& grid = content->addGrid();
    grid.columns = 3;
    grid.cellSize = {cellWidth, kFinger};
    view->addScroll().content = content;
    return content;
}

SceneObject* wordRow(SceneObject* holder, const std::string& name, float cellWidth, Color chip)
{
    SceneObject* row = place(holder, name, 0, 0, cellWidth, kFinger);
    SceneObject* text = look::fill(*row, name + "Text", 8.0f);
    decoration(text, chip, Shape::RoundedRect, 26.0f);
    look::text(text, u"---", 40, look::kInk, true);
    return row;
}

}  // namespace hexaletra::scene
