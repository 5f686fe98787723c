/*
 * Maps a pointer's place along the widget to a value; follow() and outside callers share
 * setValue(), which limits it, moves the handle and reports changes.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace gs {

GS_METHODS(Slider, GS_METHOD(setValue))

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f;
}

void Slider::setValue(float v) {
    // Ordering the bounds first keeps clamp valid when minValue is above maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    if (Transform* handle = transform().find("Handle")) {
        const glm::vec3 p = handle->localPosition();
        handle->setLocalPosition({rectMin().x + size().x * normalizedValue(), p.y, p.z});
    }
    if (changed && target && !method.empty()) target->sendMessage(method, value_);
}

void Slider::follow(const PointerEvent& e) {
    const float x = screenToLocal(e.position).x;
    const float t = size().x > 0 ? std::clamp((x - rectMin().x) / size().x, 0.f, 1.f) : 0.f;
    // From 0 to 10, t = 0.37 gives 3.7, which wholeNumbers rounds to 4.
    setValue(minValue + (maxValue - minValue) * t);
}

}  // namespace gs
