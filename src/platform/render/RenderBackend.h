#pragma once
// What draws a frame: the GL backend, or the null one that draws nothing.

#include <cstdint>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTypes.h"

namespace gs {

class DrawList;
class Material;

// The seam between the engine's render data and a graphics API.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // False for the null backend: nothing is drawn.
    virtual bool drawsPixels() const = 0;
    virtual void beginFrame(int width, int height) = 0;
    // Clears as the view says and draws the list's batches in order.
    virtual void drawView(const CameraView& view, const DrawList& list) = 0;
    // Whether temporaries can be RGBA16F; where not, they are RGBA8 whatever is asked.
    virtual bool supportsHalfFloat() const = 0;
    virtual RenderTexture* acquireTemporary(int width, int height, RenderTextureFormat format) = 0;
    virtual void releaseTemporary(RenderTexture* rt) = 0;
    virtual void blit(RenderTexture& src, RenderTexture& dst, const Material* material, int pass) = 0;
    // Shows the frame (a window's back buffer); nothing offscreen.
    virtual void endFrame() = 0;
    // The last frame's pixels, RGBA rows bottom-up; false when nothing is drawn.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // Waits until every draw issued has finished (benchmarks time whole frames with it).
    virtual void finish() {}
    virtual const RenderStats& stats() const = 0;
    virtual RenderStats& editStats() = 0;
};

}  // namespace gs
