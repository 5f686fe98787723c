#pragma once
// The state machine an animator runs: states with clips, parameters, and transitions between them.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Name.h"

namespace gs {

// A transition out of a state (or out of any state) when all its conditions hold; triggers it uses are
// consumed when it fires.
struct AnimatorTransition {
    struct Condition {
        enum Kind : uint8_t { Trigger, Bool } kind;
        Name parameter;
        bool value;
    };
    int from = -1;  // -1: from any state
    int to = 0;
    bool atEnd = false;
    std::vector<Condition> conditions;

    AnimatorTransition& whenTrigger(Name trigger);
    AnimatorTransition& whenBool(Name parameter, bool value);
    // Only once the state's clip has played to its end (at once for a state without a clip).
    AnimatorTransition& afterClip();
};

// States, parameters and transitions, written in code next to the template that uses them and shared by
// every animator built from it. The first state added is where an animator starts.
class AnimatorController {
  public:
    static constexpr const char* kAnyState = "";

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // none: the animator writes nothing in this state
        float speed = 1;
    };
    struct Parameter {
        Name name;
        bool isTrigger;
        bool defaultValue;
    };

    // Two states named after their clips: `off` first, `on` while the boolean `flag` holds.
    static std::shared_ptr<AnimatorController> whileFlag(Name flag, std::shared_ptr<const AnimationClip> off,
                                                         std::shared_ptr<const AnimationClip> on);

    int addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1);
    void addTrigger(Name name);
    void addBool(Name name, bool defaultValue = false);
    // A transition between two named states; kAnyState as from leaves any state (but not into itself, unless
    // a trigger asks for it).
    AnimatorTransition& addTransition(std::string_view from, std::string_view to);

    int stateIndex(std::string_view name) const;
    const std::vector<State>& states() const { return states_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

  private:
    std::vector<State> states_;
    std::vector<Parameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace gs
