#pragma once
// The hit flash of a boss body: every material turns to one colour for a tenth of a second.

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace gs {
class Collider;
}

class ChangeColorOnImpact : public gs::Component {
    GS_COMPONENT(ChangeColorOnImpact, gs::Component)
  public:
    gs::Color color{1, 1, 1, 1};
    std::vector<gs::Color> colores;  // what each material goes back to
    std::vector<gs::MaterialRef> materiales;
    bool cambio = false;
    float tiempo = 0.1f;  // kept for the scene; a flash always lasts kFlashSeconds
    bool SaveColor = true;

    static constexpr float kFlashSeconds = 0.1f;

    // New colours to go back to, as far as both lists reach; shown at once.
    void SetInitialColors(const std::vector<gs::Color>& colors);
    void Regresar();
    void Change();
    void ChangeColor();

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void awake() override;
    void onDisable() override;
};
