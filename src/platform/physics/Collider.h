#pragma once
// The base of the shapes that take part in trigger contacts and raycasts.

#include <array>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/PlaneShape.h"

namespace gs {

class Rigidbody;
class PhysicsWorld;

// A shape on an object (or one of its children) that reports trigger contacts and can be hit by raycasts.
// Shapes are sized by the object's world scale and taken on the x-z plane; y is ignored.
class Collider : public Component {
    GS_COMPONENT(Collider, Component)
  public:
    // A trigger reports contacts; a pair needs at least one trigger and at least one rigid body.
    bool isTrigger = false;
    // The shape's centre in the object's local space.
    glm::vec3 center{0, 0, 0};

    // The nearest enabled rigid body on this object or up its parent chain, if any.
    Rigidbody* attachedRigidbody() const { return body_; }
    // The shape where the object stands now, as seen from above.
    virtual PlaneShape worldShape() const = 0;

  protected:
    void onEnable() override;
    void onDisable() override;

    // The object's world pose, cheap for objects at the root.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        glm::vec3 apply(const glm::vec3& local) const { return position + rotation * (scale * local); }
    };
    Pose worldPose() const;

    // Everything but the pose that a shape depends on (sizes, centre, axis), bit for bit.
    using ShapeFields = std::array<float, 8>;
    // The shape `make` works out from the world pose, or the one it gave last time when neither the pose nor
    // the fields changed since: a step's pairs and the rays cast until the next step share one working.
    template <typename Make>
    PlaneShape rememberedShape(const ShapeFields& fields, Make make) const;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    void refreshBody();

    Rigidbody* body_ = nullptr;
    int slot_ = -1;  // index in the physics world's list while registered
    glm::vec2 previousCenter_{0};
    bool hasPrevious_ = false;  // seen by the previous step, so its move in this step is known

    struct RememberedShape {
        uint64_t poseChanges = ~0ull;  // Transform::changeCount() when the pose was last read
        Pose pose{};
        ShapeFields fields{};
        PlaneShape shape;
        bool made = false;
    };
    mutable RememberedShape remembered_;
};

template <typename Make>
PlaneShape Collider::rememberedShape(const ShapeFields& fields, Make make) const {
    RememberedShape& r = remembered_;
    // Compared bit for bit: a value that compares equal may still not give the same shape (-0 and +0).
    const bool sameFields = r.made && std::memcmp(fields.data(), r.fields.data(), sizeof(ShapeFields)) == 0;
    // No transform anywhere changed: the pose cannot have either.
    if (sameFields && r.poseChanges == Transform::changeCount()) return r.shape;
    const Pose pose = worldPose();
    r.poseChanges = Transform::changeCount();
    if (sameFields && std::memcmp(&pose, &r.pose, sizeof(Pose)) == 0) return r.shape;
    r.pose = pose;
    r.fields = fields;
    r.shape = make(pose);
    r.made = true;
    return r.shape;
}

}  // namespace gs
