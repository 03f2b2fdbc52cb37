#pragma once
// The six easing curves (Penner), t and result in 0..1 (in-out-back overshoots).

namespace hexaletra {

enum class Ease { Linear, OutQuad, InQuad, InOutBack, OutExpo, InExpo };

float ease(Ease curve, float t);

}  // namespace hexaletra
