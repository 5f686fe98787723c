#pragma once
// Tweens: short timed moves of an object's rotation or position, run in the frame phase.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/anim/Ease.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace gs {

// Starting and stopping tweens on an object. They run in scaled time and in world space unless told
// otherwise, stand still while the object is inactive, and take their start values on their first active
// frame. An object runs at most one tween of each kind; a new one replaces the running one.
struct Tween {
    // Turns the object to face the point (+z toward it).
    static void lookTo(GameObject& o, const glm::vec3& target, float seconds, Ease curve = Ease::OutExpo);
    // Turns the object by the Euler amount, each angle interpolated as a number, so 720 about y is two turns.
    static void rotateAdd(GameObject& o, const glm::vec3& eulerAmount, float seconds,
                          Space space = Space::World, Ease curve = Ease::OutExpo);
    // Jitters the position around its start by up to the amplitude on each axis, fading out, and puts it
    // back at the start when done.
    static void shakePosition(GameObject& o, const glm::vec3& amplitude, float seconds);
    // Swings the rotation by the Euler amount in a damped oscillation, back to the start when done.
    static void punchRotation(GameObject& o, const glm::vec3& eulerAmount, float seconds,
                              int oscillations = 5);
    // Stops every tween of the object where it stands.
    static void stopAll(GameObject& o);
    // Whether any tween of the object is running or waiting to begin.
    static bool isTweening(GameObject& o);
};

// Runs the scene's tweens each frame; reached through Tween.
class TweenSystem : public EngineSystem {
  public:
    enum class Kind : uint8_t { LookTo, RotateAdd, ShakePosition, PunchRotation };
    struct Entry {
        Ref<GameObject> target;
        uint32_t objectId = 0;
        Kind kind = Kind::LookTo;
        Ease curve = Ease::Linear;
        Space space = Space::World;
        bool begun = false;
        int oscillations = 0;
        float duration = 0;
        float elapsed = 0;
        glm::vec3 amount{0};  // the point, Euler amount or amplitude
        glm::vec3 startPosition{0};
        glm::quat startRotation{1, 0, 0, 0};
        glm::quat endRotation{1, 0, 0, 0};
    };

    TweenSystem() { entries_.reserve(64); }
    int order() const override { return SystemOrder::Tweens; }
    void simulate(World& world) override;
    void step(float dt);

    // Starts a tween, replacing the object's running one of that kind.
    void start(GameObject& o, Entry e);
    void stopAll(const GameObject& o);
    bool isTweening(const GameObject& o) const;
    size_t count() const { return entries_.size(); }

  private:
    static void begin(Entry& e, Transform& t);
    static void apply(const Entry& e, Transform& t, float progress);
    std::vector<Entry> entries_;
};

}  // namespace gs
