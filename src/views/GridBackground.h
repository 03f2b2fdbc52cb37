#pragma once
// Fills the camera's view around the world origin with copies of one tile.

#include "engine/Component.h"

namespace hexaletra {

class SceneObject;

class GridBackground final : public Component {
public:
    SceneObject* tile = nullptr;  // the template: a world object with an image

    void firstRun() override;
};

}  // namespace hexaletra
