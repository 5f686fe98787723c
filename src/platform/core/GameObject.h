#pragma once
// A node of the scene: name, tag, layer, active flag, transform, ordered components and children.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Name.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace gs {

class World;
struct Template;

// One object of the scene. Created and owned by the world; destroyed only through World::destroy.
class GameObject : public Object {
  public:
    GameObject(World& world, std::string name, uint32_t id);
    ~GameObject() override;

    World& world() const { return world_; }
    uint32_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_.str(); }
    void setTag(Name tag);
    bool compareTag(Name tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating an already active object does nothing; deactivating runs onDisable of the whole subtree.
    void setActive(bool active);
    bool destroyRequested() const { return destroyRequested_; }

    // The template that built this object as its root, if any.
    const std::shared_ptr<const Template>& builder() const { return builder_; }

    // Components.
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // The component as a T, or null when it is none or is being destroyed. A class with its own method table
    // is recognised by walking the component's table chain (a few pointer compares); others by a dynamic
    // cast.
    template <typename T>
    static T* as(Component& c) {
        if (c.destroyRequested_) return nullptr;
        if constexpr (declaresOwnTable<T>())
            return c.methodTable().isA(T::staticMethodTable()) ? static_cast<T*>(&c) : nullptr;
        else
            return dynamic_cast<T*>(&c);
    }
    // True for a component class that declares its own table (GS_COMPONENT in the class itself).
    template <typename T>
    static constexpr bool declaresOwnTable() {
        if constexpr (requires { typename T::SelfType; })
            return std::is_same_v<typename T::SelfType, T>;
        else
            return false;
    }
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = as<T>(*c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = as<T>(*c)) out.push_back(t);
        return out;
    }
    // This object, then its children depth first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (destroyRequested_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its parent chain.
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Messages by name: every component of this object whose table has the name, in order, enabled or not.
    // Nothing reaches an inactive object.
    void sendMessage(Name method, MethodArg arg = {}, SendOptions options = SendOptions::RequireReceiver);
    // The same for this object and its whole active subtree.
    void broadcastMessage(Name method, MethodArg arg = {},
                          SendOptions options = SendOptions::RequireReceiver);

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    void attach(std::unique_ptr<Component> c);
    int deliver(Name method, const MethodArg& arg);
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (destroyRequested_ || (!includeInactive && !activeInHierarchy_)) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (GameObject* child : children_) child->collectInChildren<T>(out, includeInactive);
    }

    World& world_;
    uint32_t id_;
    std::string name_;
    Name tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool indexed_ = false;  // listed in the world's look-up indexes
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const Template> builder_;
    Transform transform_;
};

// Shows or hides an object that may be missing: many screens and ships are built without some of their
// optional parts, and their code passes each part along unchecked.
inline void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}
inline void setShown(const Ref<GameObject>& object, bool shown) {
    setShown(object.get(), shown);
}

}  // namespace gs
