#pragma once
// The checks a command-line value goes through, the runner's flags and the game's alike, each failing with
// the one-line reason the user reads.

#include <CLI/CLI.hpp>

#include <cstdint>

namespace gs {

// A whole number from lo to hi, in decimal digits and nothing else (no sign, spaces, exponent or base).
CLI::Validator wholeNumberFrom(uint64_t lo, uint64_t hi);
// A number above 0 and at most `max`, in plain decimal or exponent form.
CLI::Validator positiveNumberUpTo(double max);
// Any text but the empty one.
CLI::Validator notEmpty();

}  // namespace gs
