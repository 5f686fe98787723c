#pragma once
// Images the renderer samples: sprites, glyph atlases and generated glow sheets, kept in main memory.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace gs {

enum class TextureFilter { Linear, Nearest };
// Repeat tiles the image across uv beyond 0 to 1, and is sampled through mipmaps so a tiled pattern far
// away stays smooth.
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 image. Editing the pixels bumps the version so a backend uploads it again before drawing.
class Texture {
  public:
    Texture(int width, int height, TextureFilter filter = TextureFilter::Linear,
            TextureWrap wrap = TextureWrap::Clamp);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    uint32_t version() const { return version_; }
    uint32_t id() const { return id_; }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Writable pixels, rows bottom-up; the caller has changed them once this returns.
    std::vector<uint8_t>& editPixels();
    void setPixel(int x, int y, glm::u8vec4 rgba);
    glm::u8vec4 pixel(int x, int y) const;

    // The backend's handle, owned by the backend that uploaded it.
    uint32_t backendHandle = 0;
    uint32_t uploadedVersion = 0;

  private:
    int width_, height_;
    TextureFilter filter_;
    TextureWrap wrap_;
    uint32_t version_ = 1;
    uint32_t id_;
    std::vector<uint8_t> pixels_;
};

using TextureRef = std::shared_ptr<Texture>;

// A plain white 1x1 texture: what an untextured material samples.
const TextureRef& whiteTexture();

}  // namespace gs
