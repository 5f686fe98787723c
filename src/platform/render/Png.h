#pragma once
// Pictures read back from the GL written as PNG files, for screenshots and for tests that keep a picture.

#include <cstdint>
#include <string>
#include <vector>

namespace gs {

// Writes pixels as GL reads them back (RGBA rows from the bottom up) to a PNG, top row first; opaque
// sets every alpha to 255. False when the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint8_t>& bottomUpRgba, int width, int height,
              bool opaque);

}  // namespace gs
