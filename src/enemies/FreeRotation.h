#pragma once
// Spins its object about its own z axis, 400 degrees a second, while play is not paused.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class FreeRotation : public gs::Component {
    GS_COMPONENT(FreeRotation, gs::Component)
  public:
    glm::vec3 rotationVector{0, 0, 1};

    static constexpr float kDegreesPerSecond = 400;

  protected:
    void start() override;
    void fixedUpdate() override;
};
