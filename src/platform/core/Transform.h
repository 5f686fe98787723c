#pragma once
// Position, rotation and scale of a game object, relative to its parent, and its place in the tree.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace gs {

class GameObject;

enum class Space { Self, World };

// The transform of one game object. Every object has exactly one; it lives inside the object.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        ++changes_;
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        ++changes_;
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& e);

    // World pose.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& e);
    // The world scale, ignoring the skew a rotated parent with non-uniform scale would add.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    // Turns +z toward the target point.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // The tree.
    Transform* parent() const;
    Transform& root();
    // Reparents; keepWorld holds the world pose, otherwise the local pose is kept.
    void setParent(Transform* parent, bool keepWorld = true);
    // Reparents and places the object at the given local pose.
    void setParent(Transform* parent, const glm::vec3& localPos, const glm::quat& localRot);
    int childCount() const;
    Transform* getChild(int index) const;
    // A child by name (inactive ones included); "a/b" walks down the path.
    Transform* find(std::string_view name) const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // Counts every change of any transform's local pose or parent, so a cache of world poses can tell
    // that nothing has moved since it was filled.
    static uint64_t changeCount() { return changes_; }

  private:
    static inline uint64_t changes_ = 0;
    GameObject& owner_;
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
};

}  // namespace gs
