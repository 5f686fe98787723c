/*
 * Builds the state graph that animators read. States are appended and known by index, and
 * transitions turn state names into those indices at once, so states must be added before the
 * transitions that name them. The condition methods return the transition itself, so calls can be
 * chained onto addTransition.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

namespace gs {

// Conditions accumulate and must all hold; the trigger must be set, hence the fixed true.
AnimatorTransition& AnimatorTransition::whenTrigger(Name trigger) {
    conditions.push_back({Condition::Trigger, trigger, true});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenBool(Name parameter, bool value) {
    conditions.push_back({Condition::Bool, parameter, value});
    return *this;
}

AnimatorTransition& AnimatorTransition::afterClip() {
    atEnd = true;
    return *this;
}

std::shared_ptr<AnimatorController> AnimatorController::whileFlag(Name flag,
                                                                  std::shared_ptr<const AnimationClip> off,
                                                                  std::shared_ptr<const AnimationClip> on) {
    auto c = std::make_shared<AnimatorController>();
    // The names are copied before the clips are moved away. Both clips must be non-null and have
    // different names, since the transitions look the states up by name.
    const std::string offName = off->name(), onName = on->name();
    c->addState(offName, std::move(off));
    c->addState(onName, std::move(on));
    c->addBool(flag);
    c->addTransition(offName, onName).whenBool(flag, true);
    c->addTransition(onName, offName).whenBool(flag, false);
    return c;
}

int AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(states_.size() - 1);
}

void AnimatorController::addTrigger(Name name) {
    parameters_.push_back({name, true, false});
}

void AnimatorController::addBool(Name name, bool defaultValue) {
    parameters_.push_back({name, false, defaultValue});
}

// With duplicate names the first state added is found.
int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorTransition& AnimatorController::addTransition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = from == kAnyState ? -1 : stateIndex(from);
    t.to = stateIndex(to);
    if ((from != kAnyState && t.from < 0) || t.to < 0)
        logError(cat("AnimatorController: no state ", t.to < 0 ? to : from));
    transitions_.push_back(std::move(t));
    // The reference points into the vector, so finish chaining before adding another transition.
    return transitions_.back();
}

}  // namespace gs
