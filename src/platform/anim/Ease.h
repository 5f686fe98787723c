#pragma once
// Easing curves for tweens: progress in [0, 1] to eased progress, 0 at 0 and 1 at 1.

namespace gs {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutExpo };

float ease(Ease curve, float t);

}  // namespace gs
