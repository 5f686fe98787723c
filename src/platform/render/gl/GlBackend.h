#pragma once
// The OpenGL 3.3 core backend: draws batches into its own frame buffer, shows it in a window or keeps it
// offscreen for screenshots.

#include <filesystem>
#include <list>
#include <memory>

#include "platform/render/RenderBackend.h"

namespace gs {

class Texture;
class Mesh;

// Needs a current GL context (made by the window code) for its whole life.
class GlBackend : public RenderBackend {
  public:
    // presentToWindow: copy each frame to the default frame buffer for the window to swap.
    explicit GlBackend(bool presentToWindow);
    ~GlBackend() override;
    // False (with a log line) when the context lacks what the backend needs.
    bool init();

    // Before init: linked programs are kept in `dir` where the driver hands out their binaries, and read
    // back at the next start instead of compiling; one the driver refuses is compiled afresh.
    void keepProgramsIn(const std::filesystem::path& dir);
    struct ProgramBinaries {
        int loaded = 0;  // programs read back from kept binaries
        int stored = 0;  // programs compiled and kept
    };
    ProgramBinaries programBinaries() const;

    // The lit transparent kind (the grid) lit at every pixel, as it once was, instead of at its vertices:
    // the two looks can be compared, and their costs timed side by side.
    void lightGridPerPixel(bool on);

    bool drawsPixels() const override { return true; }
    void beginFrame(int width, int height) override;
    void drawView(const CameraView& view, const DrawList& list) override;
    bool supportsHalfFloat() const override;
    RenderTexture* acquireTemporary(int width, int height, RenderTextureFormat format) override;
    void releaseTemporary(RenderTexture* rt) override;
    void blit(RenderTexture& src, RenderTexture& dst, const Material* material, int pass) override;
    void endFrame() override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void finish() override;
    const RenderStats& stats() const override { return stats_; }
    RenderStats& editStats() override { return stats_; }

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

}  // namespace gs
