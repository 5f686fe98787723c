#pragma once
// The base of every behaviour attached to a game object, with its lifecycle callbacks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Methods.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {

class GameObject;
class Transform;
class World;
class Collider;

enum class SendOptions { RequireReceiver, DontRequireReceiver };

// A behaviour on a game object. Override the callbacks it needs; the engine calls them in the frame
// order. A component built on its own (not through addComponent) gets no callbacks.
class Component : public Object {
  public:
    Component();
    ~Component() override;

    static const MethodTable& staticMethodTable();
    virtual const MethodTable& methodTable() const { return staticMethodTable(); }
    virtual const char* className() const { return "Component"; }

    // Lower runs earlier at scene start and in every phase of a frame.
    virtual int startupPriority() const { return 0; }

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World* world() const;
    bool attached() const { return owner_ != nullptr; }
    uint32_t id() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyRequested() const { return destroyRequested_; }

    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    // Delayed calls by method name, in scaled time. They keep running while the component is disabled or
    // its object inactive, and die with the component.
    void invoke(Name method, float delay);
    void invokeRepeating(Name method, float first, float period);
    void cancelInvoke(Name method);
    void cancelInvoke();
    bool isInvoking(Name method) const;
    bool isInvoking() const;

    // Runs the sequence at once up to its first wait. It ends when this component's object is deactivated
    // or this component destroyed, not when the component is merely disabled.
    SequenceHandle startSequence(Sequence seq);
    void stopSequence(const SequenceHandle& handle);
    void stopAllSequences();
    size_t runningSequenceCount() const { return sequences_.size(); }

    // Messages by name to this component's object.
    void sendMessage(Name method, MethodArg arg = {},
                     SendOptions options = SendOptions::RequireReceiver) const;

  protected:
    // Lifecycle callbacks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void onDestroy() {}
    // Per-frame and per-step callbacks; a component that does not override one is never called for it.
    virtual void update() { skipUpdate_ = true; }
    virtual void fixedUpdate() { skipFixedUpdate_ = true; }
    virtual void lateUpdate() { skipLateUpdate_ = true; }

  public:
    // Contacts and application notices are delivered by the engine's systems.
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationQuit() {}

  private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    friend struct LifecycleAccess;

    GameObject* owner_ = nullptr;
    uint32_t id_ = 0;
    int priority_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable ran without a matching onDisable yet
    bool queuedForStart_ = false;
    bool destroyRequested_ = false;
    bool skipUpdate_ = false;
    bool skipFixedUpdate_ = false;
    bool skipLateUpdate_ = false;
    std::vector<detail::StatePtr> sequences_;
    std::vector<Name> invokeNames_;  // names that may have pending calls, for cancelInvoke()
};

// Lets the world's dispatch reach the protected callbacks without making them public to gameplay code.
struct LifecycleAccess {
    static void awake(Component& c) { c.awake(); }
    static void onEnable(Component& c) { c.onEnable(); }
    static void onDisable(Component& c) { c.onDisable(); }
    static void start(Component& c) { c.start(); }
    static void onDestroy(Component& c) { c.onDestroy(); }
    static void update(Component& c) { c.update(); }
    static void fixedUpdate(Component& c) { c.fixedUpdate(); }
    static void lateUpdate(Component& c) { c.lateUpdate(); }
};

}  // namespace gs
