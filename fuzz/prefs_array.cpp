// The stored-array codec and the fitting of a loaded array to its field: any stored text decodes to an
// array or to nothing (with its log line), re-encodes to what it means, and fits every field's length.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "game/PrefsArray.h"
#include "platform/core/Log.h"

namespace {

// The lengths of the arrays the game loads: item slots, owned items, owned weapons, unlocked batches,
// missions, stars.
constexpr size_t kFieldLengths[] = {3, 10, 7, 5, 24, 100};

template <typename T>
void checkFitting(const std::vector<T>& stored, const std::vector<T>& defaults) {
    for (const size_t n : kFieldLengths) {
        const std::vector<T> fitted = PrefsArray::fitToLength(stored, n, defaults);
        FUZZ_CHECK(fitted.size() == n);
        for (size_t i = 0; i < n; ++i)
            FUZZ_CHECK(fitted[i] == (i < stored.size()     ? stored[i]
                                     : i < defaults.size() ? defaults[i]
                                                           : T{}));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gs::setLogToStderr(false);  // a corrupt array logs a line; millions of them would drown the fuzzer's own
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Base64: only canonical text decodes, so what decodes encodes back to the very same text; and any
    // bytes go through encoding and back unchanged.
    if (const auto bytes = PrefsArray::base64Decode(text))
        FUZZ_CHECK(PrefsArray::base64Encode(*bytes) == text);
    const std::vector<uint8_t> raw(data, data + size);
    const auto back = PrefsArray::base64Decode(PrefsArray::base64Encode(raw));
    FUZZ_CHECK(back && *back == raw);

    // The stored text as either kind of array: what it decodes to survives its own save and load.
    const std::vector<int> ints = PrefsArray::decodeIntArray("Items", text);
    FUZZ_CHECK(PrefsArray::decodeIntArray("Items", PrefsArray::encodeIntArray(ints)) == ints);
    const std::vector<bool> bools = PrefsArray::decodeBoolArray("ItemUsed", text);
    FUZZ_CHECK(PrefsArray::decodeBoolArray("ItemUsed", PrefsArray::encodeBoolArray(bools)) == bools);

    checkFitting(ints, std::vector<int>{0, 9, 9});
    checkFitting(bools,
                 std::vector<bool>{true, false, false, false, false, false, false, false, false, true});

    // The raw bytes as an array block too, so the fuzzer need not learn Base64 to reach the block rules.
    const std::string asBlock = PrefsArray::base64Encode(raw);
    const std::vector<int> blockInts = PrefsArray::decodeIntArray("NivelMaximo", asBlock);
    if (!raw.empty() && raw[0] == 1 && (raw.size() - 1) % 4 == 0)
        FUZZ_CHECK(PrefsArray::encodeIntArray(blockInts) == asBlock);
    else
        FUZZ_CHECK(blockInts.empty());
    const std::vector<bool> blockBools = PrefsArray::decodeBoolArray("Waepons", asBlock);
    FUZZ_CHECK(PrefsArray::decodeBoolArray("Waepons", PrefsArray::encodeBoolArray(blockBools)) == blockBools);
    checkFitting(blockBools, std::vector<bool>{true});
    return 0;
}
