#pragma once
// Marks an interface element whose press area is padded in the scene; no behaviour.

#include "engine/Component.h"

namespace hexaletra {

class PressAreaPadding final : public Component {};

}  // namespace hexaletra
