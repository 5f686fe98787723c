#pragma once
// A mesh collider, taken as its mesh's bounding box at rest.

#include "platform/physics/Collider.h"

namespace gs {

// A collider shaped as its mesh's local bounding box. Whoever owns the mesh sets the box; until then it is a
// unit cube about the centre.
class MeshCollider : public Collider {
    GS_COMPONENT(MeshCollider, Collider)
  public:
    void setLocalBounds(const glm::vec3& boundsCenter, const glm::vec3& boundsSize) {
        boundsCenter_ = boundsCenter;
        boundsSize_ = boundsSize;
    }
    PlaneShape worldShape() const override;

  private:
    glm::vec3 boundsCenter_{0, 0, 0};
    glm::vec3 boundsSize_{1, 1, 1};
};

}  // namespace gs
