#pragma once
// A capsule: a stadium on the play plane, or a circle when it stands upright.

#include "platform/physics/Collider.h"

namespace gs {

// A capsule collider along one local axis (0 = x, 1 = y, 2 = z). Height is end to end, caps included.
class CapsuleCollider : public Collider {
    GS_COMPONENT(CapsuleCollider, Collider)
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    PlaneShape worldShape() const override;
};

}  // namespace gs
