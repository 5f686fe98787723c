/*
 * Builds the checks that CLI11 runs on an option's text. Each returns an empty string to accept
 * the value, or the reason to refuse it.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <string>

#include "platform/core/Format.h"

namespace gs {

namespace {
bool readWhole(const std::string& v, uint64_t& n) {
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // A number too big for 64 bits, such as 18446744073709551616, sets ec and is refused rather
    // than wrapped.
    return ec == std::errc() && end == v.data() + v.size();
}
}  // namespace

CLI::Validator wholeNumberFrom(uint64_t lo, uint64_t hi) {
    return CLI::Validator(
        [lo, hi](std::string& v) {
            uint64_t n = 0;
            return readWhole(v, n) && n >= lo && n <= hi
                       ? std::string()
                       : cat("must be a whole number from ", lo, " to ", hi);
        },
        "N");
}

CLI::Validator positiveNumberUpTo(double max) {
    return CLI::Validator(
        [max](std::string& v) {
            double d = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
            // from_chars also reads "inf" and "nan": the bound refuses the first, and d > 0 is
            // false for the second. The end test refuses trailing text, as in "5s".
            const bool ok =
                !v.empty() && ec == std::errc() && end == v.data() + v.size() && d > 0 && d <= max;
            return ok ? std::string()
                      : cat("must be a number above 0 and at most ", static_cast<uint64_t>(max));
        },
        "S");
}

CLI::Validator notEmpty() {
    return CLI::Validator(
        [](std::string& v) { return v.empty() ? std::string("must not be empty") : std::string(); }, "TEXT");
}

}  // namespace gs
