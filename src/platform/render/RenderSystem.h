#pragma once
// Draws the world once a frame: every camera in depth order, with the overlays (UI canvases) among them.

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace gs {

class Camera;
class Light;
class Renderer;
class ImageEffect;

// Something drawn in its own pass among the cameras, by depth (a UI canvas).
class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    virtual float overlayDepth() const = 0;
    virtual bool overlayActive() const = 0;
    // Fills the view (its own projection) and the ordered list.
    virtual void buildOverlay(CameraView& view, DrawList& list) = 0;
};

// The world's render service. Holds what is enabled (cameras, lights, renderers, overlays) and the
// backend, the null one until the runner installs another.
class RenderSystem : public EngineSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;
    int order() const override { return SystemOrder::Render; }
    void render(World& world) override;

    // The backend draws; the system does not own it unless handed with adopt.
    void setBackend(RenderBackend* backend);
    void adoptBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    const RenderStats& stats() const { return backend_->stats(); }
    // Off, frames collect and draw nothing at all (a headless run that shows no one its pictures).
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    void addLight(Light* l);
    void removeLight(Light* l);
    void addRenderer(Renderer* r);
    void removeRenderer(Renderer* r);
    void addOverlay(RenderOverlay* o);
    void removeOverlay(RenderOverlay* o);
    Camera* mainCamera() const;
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // Draws a list with one renderer set (tests, the UI): every renderer matching the view's mask, and the
    // object-render callbacks. Renderers under a canvas are left to it.
    void collectScene(const CameraView& view, DrawList& list);

    // The backend drawing right now, for Graphics::blit and temporaries.
    static RenderBackend* activeBackend();

  private:
    void drawCamera(Camera& camera);
    void fillLights(CameraView& view) const;

    std::unique_ptr<RenderBackend> owned_;
    bool drawing_ = true;
    RenderBackend* backend_ = nullptr;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<RenderOverlay*> overlays_;
    std::vector<std::pair<float, int>> passes_;  // (depth, camera index or -1 - overlay index)
    std::vector<ImageEffect*> effects_;
    mutable std::vector<std::pair<float, int>> lightOrder_;
    DrawList list_;
    CameraView view_;
};

}  // namespace gs
