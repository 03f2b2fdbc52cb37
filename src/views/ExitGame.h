#pragma once
// The quit button's action.

#include "engine/Component.h"

namespace hexaletra {

class ExitGame final : public Component {
public:
    void GameExit();
};

}  // namespace hexaletra
