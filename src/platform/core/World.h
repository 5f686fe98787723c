#pragma once
// The one scene and its frame loop: objects, lifecycle dispatch, time, look-up indexes, deferred destroys,
// and the hooks where the engine's systems and the scheduler of delayed calls and sequences run.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Notifications.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Template.h"

namespace gs {

class World;

// A service of the engine that runs at fixed points of the frame (input, physics, UI, animation,
// rendering). Systems run by their order value, then in the order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Where the system runs among the others at each hook (lower first); see SystemOrder.
    virtual int order() const { return 0; }
    virtual void input(World&) {}             // start of the frame
    virtual void physicsStepBegin(World&) {}  // before the physics-step callbacks
    virtual void physicsStep(World&) {}       // after the physics-step callbacks: integration and contacts
    virtual void uiEvents(World&) {}          // after the frame updates
    virtual void simulate(World&) {}          // after delayed calls and sequences: agents, tweens, animators
    virtual void render(World&) {}            // after deferred destroys
    virtual void endFrame(World&) {}          // last: commits and bookkeeping
    virtual void applicationPause(World&, bool paused) {}
    virtual void applicationQuit(World&) {}
};

// The order of the engine's own systems at their shared hooks: the frame phase 6 runs agents, then tweens,
// then animators, then particles.
namespace SystemOrder {
constexpr int Input = -100;
constexpr int Physics = 0;
constexpr int Navigation = 10;
constexpr int Tweens = 20;
constexpr int Animators = 30;
constexpr int Particles = 40;
constexpr int Ui = 50;
constexpr int Audio = 60;
constexpr int Render = 100;
constexpr int Storage = 200;
}  // namespace SystemOrder

constexpr int64_t kPhysicsStepMicros = 20'000;
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Time as the game reads it; see Time for the accessors.
struct TimeState {
    int64_t frameTime = 0;     // scaled, at the start of this frame
    int64_t frameDelta = 0;    // scaled
    int64_t physicsTime = 0;   // scaled, of the step running or last run
    int64_t unscaledTime = 0;  // sum of unscaled frame deltas
    int64_t unscaledDelta = 0;
    int64_t frameCount = 0;
    int64_t stepCount = 0;
    float timeScale = 1.0f;
    bool inPhysicsStep = false;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that gameplay code reaches through Time, find and the like. The newest world is current.
    static World* current();
    void makeCurrent();

    // --- Building the scene.
    // Builds the scene's objects, then wakes them in start-up priority order (awake and onEnable of all,
    // then, at the next frame, start in the same order).
    void loadScene(const std::function<void(World&)>& build);
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template: root named "<name>(Clone)", placed at the pose (world space) under parent.
    GameObject* instantiate(const TemplateRef& t, GameObject* parent = nullptr);
    GameObject* instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // A copy of a live object, rebuilt from the templates that made it, with the active flags as they stand.
    GameObject* instantiate(GameObject& source);
    GameObject* instantiate(GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // Inside a template's builder: builds a sub-template as a child, named as the sub-template.
    GameObject* buildChild(GameObject& parent, const TemplateRef& sub);

    // Deferred to the end of the frame, optionally after a delay in scaled seconds.
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);

    // --- Look-ups (index look-ups; inactive and dying objects are never found).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(Name tag) const;
    std::vector<GameObject*> findAllWithTag(Name tag) const;
    // The same objects without a copy: the view holds until the scene next changes.
    std::span<GameObject* const> objectsWithTag(Name tag) const;
    // Every live object in creation order (inactive ones included).
    std::vector<GameObject*> allObjects() const;

    // --- Frames.
    // Runs one frame whose unscaled length is deltaMicros.
    void runFrame(int64_t deltaMicros);
    const TimeState& time() const { return time_; }
    void setTimeScale(float scale);
    // Where realtimeSinceStartup reads from; by default the sum of unscaled frame time (headless). A
    // windowed run gives it monotonicMicrosFromNow().
    void setRealtimeSource(std::function<int64_t()> source) { realtimeSource_ = std::move(source); }
    int64_t realtimeMicros() const;
    // Real time one pass of a sequence may spend going through awaits of work already done before the
    // rest of it waits for the next frame; 0 lifts the limit (tests that count on one pass do).
    void setSequencePassBudget(int64_t micros) { scheduler_.setPassBudget(micros); }
    int64_t sequencePassBudget() const { return scheduler_.passBudget(); }
    // Delayed and repeating calls, delayed destroys and the waits of sequences.
    Scheduler& scheduler() { return scheduler_; }

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);
    // The world's own instance of a system, made and added on first use (components reach their physics,
    // navigation or animation service this way). Destroyed with the world, after every object.
    template <typename T>
    T& system() {
        for (const auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        ownedSystems_.push_back(std::move(owned));
        addSystem(&ref);
        return ref;
    }
    template <typename T>
    T* findSystem() const {
        for (const auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void applicationPause(bool paused);
    // Whether the application is away (the last applicationPause said so).
    bool applicationPaused() const { return applicationPaused_; }
    void applicationQuit();

    NotificationCenter& notifications() { return notifications_; }

    // Counts for tests and reports.
    size_t pendingTimedCount() const { return scheduler_.pendingCount(); }
    size_t objectCount() const;

  private:
    bool applicationPaused_ = false;
    friend class GameObject;
    friend class Component;
    friend class Transform;
    enum class Phase { Update, FixedUpdate, LateUpdate };

    // Lifecycle.
    void refreshActivation(GameObject& root);
    void activateObjects(const std::vector<GameObject*>& objs);
    void deactivateObjects(const std::vector<GameObject*>& objs);
    void wake(Component& c);
    void notifyEnabled(Component& c);
    void notifyDisabled(Component& c);
    void attachComponent(GameObject& o, std::unique_ptr<Component> c);
    void queueStart(Component& c);
    void runPendingStarts();
    void addToPhases(Component& c);
    void compactPhases();
    void eachSystem(const std::function<void(EngineSystem&)>& hook);
    void runPhase(Phase phase);
    void processDestroys();
    void destroyObjectNow(GameObject& o);
    void destroyComponentNow(Component& c);
    void forgetComponent(Component& c);
    void freeObject(GameObject& o);
    GameObject* newObject(std::string name, GameObject* parent, bool activeSelf);
    void runBuilder(GameObject& root, const TemplateRef& t);
    GameObject* buildFrom(const TemplateRef& t, GameObject* parent, const glm::vec3* position,
                          const glm::quat* rotation, bool clone);
    void copyActiveFlags(const GameObject& from, GameObject& to);
    void markDestroyRequested(GameObject& o);
    // Each awake, enabled component of the active objects, for the application notices.
    void eachAwakeComponent(const std::function<void(Component&)>& fn);

    // Indexes.
    void index(GameObject& o);
    void unindex(GameObject& o);
    void renameIndexed(GameObject& o, const std::string& oldName);
    void retagIndexed(GameObject& o, Name oldTag);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<uint32_t, size_t> slotOf_;  // object id -> index in objects_
    bool objectsHaveHoles_ = false;
    uint32_t nextObjectId_ = 1;
    uint32_t nextComponentId_ = 1;
    bool loading_ = false;
    std::vector<Component*> sceneWake_;

    std::unordered_map<uint32_t, std::vector<GameObject*>> byTag_;
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Looked up by a view of the name, so a find costs no allocation.
    std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>> byName_;

    std::vector<Component*> pendingStarts_;
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    bool phasesHaveHoles_ = false;

    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    TimeState time_;
    std::function<int64_t()> realtimeSource_;
    Scheduler scheduler_{*this};

    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    std::vector<EngineSystem*> pendingSystems_;
    int systemHookDepth_ = 0;
    NotificationCenter notifications_;
    World* previous_ = nullptr;
    bool shuttingDown_ = false;
};

// Game time as gameplay code reads it, from the current world. Inside a physics step `time` and
// `deltaTime` read the physics clock (deltaTime is the step, 0.02 s); elsewhere the frame clock.
struct Time {
    static float time();
    static float deltaTime();
    static float fixedDeltaTime() { return kPhysicsStepMicros / 1e6f; }
    static float timeScale();
    static void setTimeScale(float scale);
    static float unscaledTime();
    static float unscaledDeltaTime();
    // Unscaled, read live (headless it is simulated time).
    static float realtimeSinceStartup();
    static int64_t frameCount();
    static int64_t stepCount();
    static int64_t micros();  // `time` in whole microseconds
};

// A real-time source for World::setRealtimeSource: whole microseconds of the monotonic clock since this
// call, so it starts near 0 as a run's frame sum does, and moves while a frame runs.
std::function<int64_t()> monotonicMicrosFromNow();

// Scene-wide helpers for gameplay code, on the current world.
GameObject* instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
GameObject* instantiate(const TemplateRef& t, GameObject* parent = nullptr);
void destroy(GameObject* object, float delay = 0);
void destroy(Component* component, float delay = 0);
GameObject* find(std::string_view name);
GameObject* findWithTag(Name tag);
std::vector<GameObject*> findAllWithTag(Name tag);
NotificationCenter& notifications();

// The one object that carries a tag, held between calls so a per-step caller looks it up only when the
// one held is gone, switched off, dying or retagged; reads as findWithTag for a tag one object carries.
class TaggedObject {
  public:
    explicit TaggedObject(Name tag) : tag_(tag) {}
    GameObject* get();

  private:
    Name tag_;
    Ref<GameObject> held_;
};

// The same for the one object of a name: looked up again only when the one held is gone, switched off, dying
// or renamed; reads as find for a name one object has.
class NamedObject {
  public:
    explicit NamedObject(std::string name) : name_(std::move(name)) {}
    GameObject* get();

  private:
    std::string name_;
    Ref<GameObject> held_;
};

}  // namespace gs
