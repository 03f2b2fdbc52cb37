#pragma once
// Keeps a single background-music object: a second one created while the first
// lives removes its own object at creation.

#include <memory>

#include "engine/Component.h"

namespace hexaletra {

class BackgroundMusic final : public Component {
public:
    static BackgroundMusic* backgroundMusic;  // the registered music component, if any

    void created() override;
    void destroyed() override;

private:
    // Expires with the registered component's object, so a scene load frees the slot.
    static std::weak_ptr<bool> registered_;
};

}  // namespace hexaletra
