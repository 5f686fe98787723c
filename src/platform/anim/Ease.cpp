/*
 * Clamps progress to 0 to 1 and shapes it with the chosen curve, so callers may overshoot.
 */
#include "platform/anim/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace gs {

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two parabolas meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(kPi * t));
        case Ease::OutExpo:
            // Without the end case, t = 1 would give 1 - 1/1024, about 0.999.
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);  // ends exactly on 1
    }
    return t;
}

}  // namespace gs
