#include "views/GridBackground.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"

namespace hexaletra {

void GridBackground::firstRun()
{
    if (!tile || !tile->image()) {
        log().error("There is no renderer available to fill background.");
        return;
    }
    // The tile's drawn bounds, in world units.
    const float w = tile->rect.sizeDelta.x * std::fabs(tile->rect.localScale.x);
    const float h = tile->rect.sizeDelta.y * std::fabs(tile->rect.localScale.y);
    if (!(w > 0.0f) || !(h > 0.0f)) return;

    Camera& camera = engine().camera();
    camera.orthographic = true;
    const int cols = static_cast<int>(std::ceil(camera.aspect() * camera.orthographicSize / w));
    // Tall enough for the tallest canvas, so a phone turned or resized later is covered too.
    const float tallest = camera.orthographicSize * Engine::kTallestCanvasHeight / Engine::kCanvasHeight;
    const int rows = static_cast<int>(std::ceil(tallest / h));
    for (int i = -cols; i < cols; ++i) {
        for (int j = -rows; j < rows; ++j) {
            SceneObject* copy = engine().instantiate(*tile, object());
            copy->rect.rotationZ = 0.0f;
            copy->setWorldPosition({w / 2 + w * static_cast<float>(i), h / 2 + h * static_cast<float>(j), 0.0f});
        }
    }
}

}  // namespace hexaletra
