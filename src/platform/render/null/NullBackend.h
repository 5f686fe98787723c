#pragma once
// The backend of headless runs: keeps the counts a GL frame would have, draws nothing.

#include <list>

#include "platform/render/RenderBackend.h"

namespace gs {

// Counts batches as draw calls, so batching can be checked without a GL context.
class NullBackend : public RenderBackend {
  public:
    bool drawsPixels() const override { return false; }
    void beginFrame(int width, int height) override;
    void drawView(const CameraView& view, const DrawList& list) override;
    bool supportsHalfFloat() const override { return halfFloat_; }
    // Plays a device without float targets.
    void setHalfFloat(bool on) { halfFloat_ = on; }
    RenderTexture* acquireTemporary(int width, int height, RenderTextureFormat format) override;
    void releaseTemporary(RenderTexture* rt) override;
    void blit(RenderTexture& src, RenderTexture& dst, const Material* material, int pass) override;
    void endFrame() override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    const RenderStats& stats() const override { return stats_; }
    RenderStats& editStats() override { return stats_; }

  private:
    RenderStats stats_;
    bool halfFloat_ = true;
    std::list<RenderTexture> pool_;
};

}  // namespace gs
