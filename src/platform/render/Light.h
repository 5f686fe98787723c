#pragma once
// Point lights for the lit shaders.

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

namespace gs {

// A point light: full strength at its position, fading to nothing at its range. Each camera passes the
// lights nearest to it (at most kMaxLights) to its draws; range limits what each one reaches.
class Light : public Component {
    GS_COMPONENT(Light, Component)
  public:
    float range = 10;
    Color color{1, 1, 1, 1};
    float intensity = 1;

  protected:
    void onEnable() override;
    void onDisable() override;
};

// Scene-wide lighting.
struct RenderSettings {
    static inline glm::vec3 ambientLight{0.25f, 0.25f, 0.3f};
};

}  // namespace gs
