#include "platform/render/Png.h"

#include <stb_image_write.h>

#include <algorithm>

namespace gs {

bool writePng(const std::string& path, const std::vector<uint8_t>& bottomUpRgba, int width, int height,
              bool opaque) {
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> flipped(bottomUpRgba.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUpRgba[size_t(height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    if (opaque)
        for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row)) != 0;
}

}  // namespace gs
