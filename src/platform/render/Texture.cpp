/*
 * Stores RGBA8 images in main memory, with a version number that rises on edits so that stale
 * uploads can be noticed.
 */
#include "platform/render/Texture.h"

#include <algorithm>

namespace gs {

namespace {
uint32_t nextTextureId = 1;
}

// Sizes are clamped first and the buffer uses the clamped members, so asking for 0 x 5 gives 1 x 5
// and 20 zero bytes.
Texture::Texture(int width, int height, TextureFilter filter, TextureWrap wrap)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      filter_(filter),
      wrap_(wrap),
      id_(nextTextureId++),
      pixels_(size_t(width_) * height_ * 4, 0) {}

std::vector<uint8_t>& Texture::editPixels() {
    // Counted per call, not per write: later edits through a kept reference go unnoticed unless
    // this is called again.
    ++version_;
    return pixels_;
}

void Texture::setPixel(int x, int y, glm::u8vec4 rgba) {
    // Writes outside the image are dropped, whereas reads in pixel() take the nearest edge texel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = rgba.x, p[1] = rgba.y, p[2] = rgba.z, p[3] = rgba.w;
    ++version_;
}

glm::u8vec4 Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

const TextureRef& whiteTexture() {
    static const TextureRef white = [] {
        auto t = std::make_shared<Texture>(1, 1, TextureFilter::Nearest);
        t->setPixel(0, 0, {255, 255, 255, 255});
        return t;
    }();
    return white;
}

}  // namespace gs
