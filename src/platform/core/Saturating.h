#pragma once
// Whole-number arithmetic that stops at the ends of int instead of wrapping. Saved counters and the
// numbers worked out from them go through it: a value read from a damaged or doctored save can sit at
// the very edge of int, and the next gem, kill or rating must neither wrap it nor be undefined.

#include <cmath>
#include <cstdint>
#include <limits>

namespace gs {

inline constexpr int kIntMin = std::numeric_limits<int>::min();
inline constexpr int kIntMax = std::numeric_limits<int>::max();

constexpr int saturateToInt(int64_t v) {
    return v < kIntMin ? kIntMin : v > kIntMax ? kIntMax : static_cast<int>(v);
}

// NaN counts as 0; fractions are dropped toward zero.
inline int saturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(kIntMin)) return kIntMin;
    if (v >= double(kIntMax)) return kIntMax;
    return static_cast<int>(v);
}

constexpr int saturatingAdd(int a, int b) {
    return saturateToInt(int64_t{a} + b);
}
constexpr int saturatingSub(int a, int b) {
    return saturateToInt(int64_t{a} - b);
}
constexpr int saturatingMul(int a, int b) {
    return saturateToInt(int64_t{a} * b);
}

// a * b / d with the product taken whole (two ints always fit in 64 bits), then held in int; d is not 0.
constexpr int saturatingMulDiv(int a, int b, int d) {
    return saturateToInt(int64_t{a} * b / d);
}

// ++counter that stays at the top.
constexpr void saturatingIncrement(int& counter) {
    counter = saturatingAdd(counter, 1);
}

}  // namespace gs
