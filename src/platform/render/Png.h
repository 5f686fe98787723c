#pragma once
// Pictures read back from the GL written as PNG files, for screenshots and for tests that keep a picture.

#include <cstdint>
#include <string>
#include <vector>

namespace gs {

// Encodes pixels as GL reads them back (RGBA rows from the bottom up) as a PNG, top row first; opaque sets
// every alpha to 255. Empty when the picture cannot be encoded.
std::string encodePng(const std::vector<uint8_t>& bottomUpRgba, int width, int height, bool opaque);

// Encodes as above and writes the file whole (a full disk is a failure, not a short file). False, with the
// reason in error, when it cannot.
bool writePng(const std::string& path, const std::vector<uint8_t>& bottomUpRgba, int width, int height,
              bool opaque, std::string& error);

}  // namespace gs
