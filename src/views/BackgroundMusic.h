#pragma once
// Keeps a single background-music object: a second one created while the first
// lives removes its own object at creation.

#include "engine/Component.h"

namespace hexaletra {

class BackgroundMusic final : public Component {
public:
    void created() override;
};

}  // namespace hexaletra
