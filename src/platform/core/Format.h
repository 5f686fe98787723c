#pragma once
// The one value formatter for log lines and texts shown to the player.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace gs {

std::string formatValue(bool v);
std::string formatValue(double v);
std::string formatValue(float v);
std::string formatValue(const glm::vec2& v);
std::string formatValue(const glm::vec3& v);
std::string formatValue(const glm::vec4& v);
std::string formatValue(const glm::quat& q);
inline std::string formatValue(std::string_view v) {
    return std::string(v);
}
inline std::string formatValue(const std::string& v) {
    return v;
}
inline std::string formatValue(const char* v) {
    return v ? std::string(v) : std::string();
}
inline std::string formatValue(char c) {
    return std::string(1, c);
}

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) std::string
    formatValue(T v) {
    return std::to_string(v);
}

// Concatenates values, each through formatValue: cat("Nivel ", 3, " ", true) == "Nivel 3 True".
template <typename... Ts>
std::string cat(const Ts&... values) {
    std::string out;
    ((out += formatValue(values)), ...);
    return out;
}

}  // namespace gs
