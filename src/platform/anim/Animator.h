#pragma once
// Plays the clips of a state machine on its object, chosen by triggers and booleans.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"

namespace gs {

class AnimatorSystem;

// Runs a controller on its object in the frame phase, in scaled time. It writes only what the playing clip
// animates, and nothing in a state without a clip. A trigger stays set until a transition uses it.
// Disabling it leaves every value as it stands and resets it: back to the first state, parameters to their
// defaults.
class Animator : public Component {
    GS_COMPONENT(Animator, Component)
  public:
    float speed = 1;

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void setTrigger(Name name);
    bool isTriggerSet(Name name) const;
    void setBool(Name name, bool value);
    bool getBool(Name name) const;

    // The state playing, or "" before the first frame after enabling.
    std::string_view stateName() const;
    bool isInState(std::string_view name) const { return state_ >= 0 && stateName() == name; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class AnimatorSystem;
    struct Value {
        Name name;
        bool isTrigger;
        bool value;
    };
    void step(float dt);
    void reset();
    Value* find(Name name, bool trigger, const char* call);
    const Value* find(Name name) const;
    bool takeTransition();
    void enter(int state);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0;
    bool entered_ = false;  // entered this frame: play from 0 without advancing
    int slot_ = -1;
};

// Steps every enabled animator once a frame; animators register while enabled.
class AnimatorSystem : public EngineSystem {
  public:
    int order() const override { return SystemOrder::Animators; }
    void simulate(World& world) override;
    void step(float dt);

  private:
    friend class Animator;
    void add(Animator& a);
    void remove(Animator& a);
    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace gs
