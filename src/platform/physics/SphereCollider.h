#pragma once
// A sphere: a circle on the play plane.

#include "platform/physics/Collider.h"

namespace gs {

// A sphere collider; its radius grows with the largest axis of the world scale.
class SphereCollider : public Collider {
    GS_COMPONENT(SphereCollider, Collider)
  public:
    float radius = 0.5f;
    PlaneShape worldShape() const override;
};

}  // namespace gs
