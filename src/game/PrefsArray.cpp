/*
 * Packs arrays of ints or bools into a byte block and writes the block as base64 text, and does
 * the reverse. The block starts with a type byte, so text of one kind is refused by the decoder of
 * the other. Ints follow as four bytes each; bools follow as a four-byte count and then one bit
 * per value. A decoder logs a block it can't accept and returns an empty array, which a caller
 * can't tell from a stored empty one.
 */
#include "game/PrefsArray.h"

#include <array>
#include <optional>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace PrefsArray {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kIntType = 1;
constexpr uint8_t kBoolType = 2;

// Maps each character to its 6-bit value; -1 marks characters outside the alphabet (padding included).
constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    // Stops at 64 to leave out the string's closing zero byte, which must stay at -1.
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = makeReverse();

// Writes the lowest byte first whatever the machine's own order: 258 becomes 2, 1, 0, 0. readInt32
// relies on that order.
void putInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

// Does no bounds check; the caller must have made sure that four bytes exist from `at`.
int32_t readInt32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(u);
}

void logCorrupt(std::string_view key) {
    gs::logError(gs::cat("Corrupt preference file for ", key));
}

}  // namespace

std::string base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(group >> shift) & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The lone byte sits at the top of the group, so its last two bits open the second
        // character and zeros fill the rest. Byte 1 gives "AQ==".
        const uint32_t group = uint32_t{bytes[i]} << 16;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // Padding is counted only at the very end; an equals sign elsewhere has no 6-bit value and is
    // refused in the loop.
    if (!text.empty() && text.back() == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            int v = 0;
            if (k < digits) {
                v = kReverse[static_cast<uint8_t>(text[i + k])];
                if (v < 0) return std::nullopt;
            }
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        // Only the canonical text of a block is accepted: the bits under the padding must be zero.
        if (padding == 1 && last && (group & 0xff) != 0) return std::nullopt;
        // "AQ==" gives 0x010000 and passes, while "AR==" gives 0x011000 and is refused, although
        // both would decode to the byte 1.
        if (padding == 2 && last && (group & 0xffff) != 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (digits >= 3) out.push_back(static_cast<uint8_t>(group >> 8));
        if (digits == 4) out.push_back(static_cast<uint8_t>(group));
    }
    return out;
}

std::string encodeIntArray(const std::vector<int>& values) {
    std::vector<uint8_t> block;
    block.reserve(1 + 4 * values.size());
    block.push_back(kIntType);
    for (const int v : values) putInt32(block, v);
    return base64Encode(block);
}

std::string encodeBoolArray(const std::vector<bool>& values) {
    std::vector<uint8_t> block;
    block.reserve(5 + (values.size() + 7) / 8);
    block.push_back(kBoolType);
    putInt32(block, static_cast<int32_t>(values.size()));
    // Zeroes the bit bytes first, because the loop below only sets bits. Ten values take two
    // bytes, and value 9 is bit 1 of the second.
    block.resize(5 + (values.size() + 7) / 8, 0);
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i]) block[5 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return base64Encode(block);
}

std::vector<int> decodeIntArray(std::string_view key, std::string_view text) {
    const auto block = base64Decode(text);
    // An empty block fails the length rule too: it has no room for the type byte.
    if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
        logCorrupt(key);
        return {};
    }
    // Reading byte 0 relies on the empty-block check above.
    if ((*block)[0] != kIntType) {
        gs::logError(gs::cat(key, " is not a Int32 array"));
        return {};
    }
    std::vector<int> values((block->size() - 1) / 4);
    for (size_t i = 0; i < values.size(); ++i) values[i] = readInt32(*block, 1 + 4 * i);
    return values;
}

std::vector<bool> decodeBoolArray(std::string_view key, std::string_view text) {
    const auto block = base64Decode(text);
    // Five bytes are the type and the count, which an empty array has too.
    if (!block || block->size() < 5) {
        logCorrupt(key);
        return {};
    }
    if ((*block)[0] != kBoolType) {
        gs::logError(gs::cat(key, " is not a boolean array"));
        return {};
    }
    // The count is stored because the bytes alone can't tell 9 values from 16. It is checked
    // before sizing the array, so a damaged count can't ask for more values than the block holds.
    const int32_t count = readInt32(*block, 1);
    // A count the stored bits cannot cover is as broken as a short block.
    if (count < 0 || (static_cast<size_t>(count) + 7) / 8 > block->size() - 5) {
        logCorrupt(key);
        return {};
    }
    std::vector<bool> values(static_cast<size_t>(count));
    for (size_t i = 0; i < values.size(); ++i) values[i] = ((*block)[5 + i / 8] >> (i % 8)) & 1u;
    return values;
}

}  // namespace PrefsArray
