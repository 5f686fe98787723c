#pragma once
// What a fuzz target asserts: a broken property aborts, which the fuzzer keeps as a crash with its input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(cond)                                                                     \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

namespace fuzz {

// An error line a player or a script reads: one line of printable text, short enough to read.
inline bool isOneTidyLine(std::string_view line) {
    if (line.empty() || line.size() > 200) return false;
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

}  // namespace fuzz
