/*
 * Turns pixels read from the bottom row up into a PNG held in memory, and writes that to a file in
 * one go. An empty string from encodePng is the failure signal that writePng turns into an error
 * text.
 */
#include "platform/render/Png.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/core/WholeFile.h"

namespace gs {

std::string encodePng(const std::vector<uint8_t>& bottomUpRgba, int width, int height, bool opaque) {
    const size_t row = size_t(width) * 4;
    // The input must hold `height` rows of width * 4 bytes, since the copy below takes its offsets
    // from those sizes and not from the vector's.
    std::vector<uint8_t> flipped(bottomUpRgba.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUpRgba[size_t(height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    if (opaque)
        for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // Encoded in memory: the encoder's own file writing ignores a full disk.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), int(row))) return {};
    return png;
}

bool writePng(const std::string& path, const std::vector<uint8_t>& bottomUpRgba, int width, int height,
              bool opaque, std::string& error) {
    const std::string png = encodePng(bottomUpRgba, width, height, opaque);
    if (png.empty()) {
        error = "the picture could not be encoded";
        return false;
    }
    return writeWholeFile(path, png, error);
}

}  // namespace gs
