#pragma once
// A box: its outline from above, an oriented rectangle for boxes turned only about y.

#include "platform/physics/Collider.h"

namespace gs {

// A box collider of the given local size about its centre.
class BoxCollider : public Collider {
    GS_COMPONENT(BoxCollider, Collider)
  public:
    glm::vec3 size{1, 1, 1};
    PlaneShape worldShape() const override;
};

// The outline from above of a local box placed by a pose; shared with the mesh collider.
PlaneShape boxOutline(const glm::vec3& center, const glm::vec3& size, const glm::vec3& position,
                      const glm::quat& rotation, const glm::vec3& scale);

}  // namespace gs
