#pragma once
// Offscreen images that cameras and image effects draw into.

#include <cstdint>

namespace gs {

enum class RenderTextureFormat { RGBA8, RGBA16F };

// A colour target. Temporary ones come from the backend's pool for one frame's image effects.
class RenderTexture {
  public:
    RenderTexture(int width, int height, RenderTextureFormat format)
        : width_(width), height_(height), format_(format) {}

    int width() const { return width_; }
    int height() const { return height_; }
    RenderTextureFormat format() const { return format_; }

    // A temporary target of at least 1x1 pixels; RGBA16F where the backend has it, else RGBA8.
    static RenderTexture* getTemporary(int width, int height,
                                       RenderTextureFormat format = RenderTextureFormat::RGBA16F);
    static void releaseTemporary(RenderTexture* rt);

    // Backend bookkeeping.
    uint32_t framebuffer = 0;
    uint32_t colorTexture = 0;
    uint32_t depthBuffer = 0;
    bool inUse = false;
    bool isFrame = false;  // the camera's own place in the frame: blits there land in its viewport
    int viewportX = 0, viewportY = 0;

  private:
    int width_, height_;
    RenderTextureFormat format_;
};

}  // namespace gs
