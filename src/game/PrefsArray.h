#pragma once
// Integer and boolean arrays kept in the preference store as Base64 text of a small typed byte block.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PrefsArray {

// Base64 of RFC 4648 section 4: the standard alphabet with '=' padding.
std::string base64Encode(const std::vector<uint8_t>& bytes);
// The bytes of a Base64 text; nullopt for any character outside the alphabet, misplaced or missing
// padding, a length that is not a multiple of 4, or pad bits that are not zero.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

// Type byte 1, then each value as 32-bit two's complement little-endian, all in Base64.
std::string encodeIntArray(const std::vector<int>& values);
// Type byte 2, the count as 32-bit little-endian, then the values as bits, least significant first.
std::string encodeBoolArray(const std::vector<bool>& values);

// The array stored as text under key; a bad text writes its error line and gives an empty array.
std::vector<int> decodeIntArray(std::string_view key, std::string_view text);
std::vector<bool> decodeBoolArray(std::string_view key, std::string_view text);

// Arrays in the current preference store; an absent key gives an empty array without a log line.
std::vector<int> getIntArray(std::string_view key);
void setIntArray(std::string_view key, const std::vector<int>& values);
std::vector<bool> getBoolArray(std::string_view key);
void setBoolArray(std::string_view key, const std::vector<bool>& values);

// Fits a loaded array to the n entries its field holds: stored values kept, missing ones taken from
// defaults at the same index (the type's zero past the end of defaults), extra ones dropped.
template <typename T>
std::vector<T> fitToLength(std::vector<T> stored, size_t n, const std::vector<T>& defaults) {
    const size_t kept = stored.size() < n ? stored.size() : n;
    stored.resize(n);
    for (size_t i = kept; i < n; ++i) stored[i] = i < defaults.size() ? defaults[i] : T{};
    return stored;
}

}  // namespace PrefsArray
