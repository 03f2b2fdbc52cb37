#pragma once
// A button shaped by its picture: presses on nearly transparent pixels pass through.

#include "engine/Component.h"

namespace hexaletra {

class CreativeButtons final : public Component {
public:
    void firstRun() override;
};

}  // namespace hexaletra
