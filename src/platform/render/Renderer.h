#pragma once
// The base of everything that draws: its materials, its sorting order, and its part of a camera's list.

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"

namespace gs {

// A drawing component. Each holds its own materials (per-object copies), shown by every camera whose
// mask has the object's layer; renderers under a UI canvas are drawn by that canvas instead.
class Renderer : public Component {
    GS_COMPONENT(Renderer, Component)
  public:
    // The first material, made (Unlit) on first use.
    Material& material();
    void setMaterial(MaterialRef m);
    std::vector<MaterialRef>& materials() { return materials_; }
    int sortingOrder = 0;

    // Adds this renderer's draws for one camera.
    virtual void collect(DrawList& list, const CameraView& view) = 0;

    bool underCanvas() const { return underCanvas_; }
    int registryIndex = -1;

  protected:
    void onEnable() override;
    void onDisable() override;
    std::vector<MaterialRef> materials_;

  private:
    bool underCanvas_ = false;
};

// Lets the UI module say which objects a canvas draws, without the renderer knowing about widgets.
struct CanvasProbe {
    static inline bool (*isUnderCanvas)(const GameObject&) = nullptr;
};

}  // namespace gs
