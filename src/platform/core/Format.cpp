#include "platform/core/Format.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace gs {

std::string formatValue(bool v) {
    return v ? "True" : "False";
}

template <typename F>
static std::string formatFloating(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        // Whole numbers print without a fraction ("3", not "3.0"); -0 prints as "0".
        return fmt::format("{:.0f}", v == 0 ? F(0) : v);
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string formatValue(double v) {
    return formatFloating(v);
}
std::string formatValue(float v) {
    return formatFloating(v);
}

// Vectors and quaternions show one decimal per component, the way the game's debug lines read.
std::string formatValue(const glm::vec2& v) {
    return fmt::format("({:.1f}, {:.1f})", v.x, v.y);
}
std::string formatValue(const glm::vec3& v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}
std::string formatValue(const glm::vec4& v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z, v.w);
}
std::string formatValue(const glm::quat& q) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", q.x, q.y, q.z, q.w);
}

}  // namespace gs
