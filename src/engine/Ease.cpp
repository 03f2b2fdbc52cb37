/*
 * Turns linear progress into eased progress, pinning both ends so that the exponential curves
 * start at exactly 0 and finish at exactly 1.
 */
#include "engine/Ease.h"

#include <cmath>

namespace hexaletra {

float ease(Ease curve, float t)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (curve) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::InOutBack: {
        const float s = 1.70158f * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
        // The halves meet at t = 0.5, where u becomes -1 and the result is 0.5.
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    }
    return t;
}

}  // namespace hexaletra
