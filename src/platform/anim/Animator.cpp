/*
 * Advances each enabled animator once a frame through its controller's states. A step enters the
 * first state or tries one transition, moves the time on, samples the clip and then fires the
 * events passed. The controller is shared and read-only, while parameter values, state and time
 * belong to the animator. Events run game code that may disable animators, so the step checks for
 * this after a loop's end events, and the system keeps its list stable while iterating.
 */
#include "platform/anim/Animator.h"
#include "platform/core/SlotList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace gs {

GS_METHODS(Animator)

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    reset();
}

// Parameter values are copied from the controller here, so a parameter added to it later is not
// seen until the next reset. State -1 makes the next step enter state 0.
void Animator::reset() {
    state_ = -1;
    time_ = 0;
    entered_ = false;
    values_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back({p.name, p.isTrigger, p.defaultValue});
}

// Name and kind must both match: setting a bool through setTrigger logs an error and changes
// nothing.
Animator::Value* Animator::find(Name name, bool trigger, const char* call) {
    for (Value& v : values_)
        if (v.name == name && v.isTrigger == trigger) return &v;
    logError(
        cat("Animator.", call, ": ", this->name(), " has no ", trigger ? "trigger " : "bool ", name.str()));
    return nullptr;
}

const Animator::Value* Animator::find(Name name) const {
    for (const Value& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

void Animator::setTrigger(Name name) {
    if (Value* v = find(name, true, "SetTrigger")) v->value = true;
}

bool Animator::isTriggerSet(Name name) const {
    const Value* v = find(name);
    return v && v->isTrigger && v->value;
}

void Animator::setBool(Name name, bool value) {
    if (Value* v = find(name, false, "SetBool")) v->value = value;
}

bool Animator::getBool(Name name) const {
    const Value* v = find(name);
    return v && !v->isTrigger && v->value;
}

// The view points into the controller's own string, so it must not be kept longer than the
// controller.
std::string_view Animator::stateName() const {
    return controller_ && state_ >= 0 ? std::string_view(controller_->states()[state_].name)
                                      : std::string_view();
}

void Animator::onEnable() {
    world()->system<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
    if (auto* s = world()->findSystem<AnimatorSystem>()) s->remove(*this);
    reset();  // the values it wrote stay as they are
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
}

// Takes the first transition in the order added that qualifies, at most one per call, so earlier
// ones have priority. A transition without conditions holds at once unless it waits for the clip's
// end.
bool Animator::takeTransition() {
    const auto& state = controller_->states()[state_];
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (t.to < 0 || (t.from >= 0 && t.from != state_)) continue;
        bool usesTrigger = false;
        bool holds = true;
        for (const auto& c : t.conditions) {
            const Value* v = find(c.parameter);
            holds = holds && v && v->value == c.value;
            usesTrigger = usesTrigger || c.kind == AnimatorTransition::Condition::Trigger;
        }
        // Without this, an any-state transition whose bool stays true would re-enter its own state
        // every frame and hold the clip at time 0. A trigger may restart the state, since it is
        // consumed.
        if (t.from < 0 && t.to == state_ && !usesTrigger) continue;
        if (t.atEnd && state.clip && time_ < state.clip->length()) continue;
        if (!holds) continue;
        // Triggers are cleared only after the whole transition qualifies, so one that is set early
        // waits for the other conditions.
        for (const auto& c : t.conditions)
            if (c.kind == AnimatorTransition::Condition::Trigger)
                for (Value& v : values_)
                    if (v.name == c.parameter) v.value = false;
        enter(t.to);
        return true;
    }
    return false;
}

void Animator::step(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    if (state_ < 0)
        enter(0);
    else
        takeTransition();
    const auto& state = controller_->states()[state_];
    float from = time_;
    if (entered_) {
        entered_ = false;
        from = -1;  // the clip's events at time 0 fire on the frame it starts
    } else {
        time_ += dt * speed * state.speed;
    }
    const AnimationClip* clip = state.clip.get();
    if (!clip) return;
    GameObject& o = *gameObject();
    const float length = clip->length();
    // For a clip of length 1, going from 0.9 to 1.2 fires the events after 0.9 up to 1, wraps to
    // 0.2, then fires those from 0 to 0.2.
    if (clip->loop() && length > 0 && time_ > length) {
        // An end event may have disabled this animator, which resets it; going on would write a
        // pose over that reset.
        if (!clip->fireEvents(o, from, length) || !isActiveAndEnabled()) return;
        time_ = std::fmod(time_, length);
        from = -1;
    } else if (!clip->loop()) {
        // Holding the time at the length satisfies an end-of-clip transition. Later steps then
        // span length to length, so end events do not fire again.
        time_ = std::min(time_, length);
    }
    clip->sample(o, time_);
    clip->fireEvents(o, from, time_);
}

void AnimatorSystem::simulate(World& world) {
    step(world.time().frameDelta / 1e6f);
}

void AnimatorSystem::step(float dt) {
    // An animation event may switch animators on or off: removals meanwhile leave holes, filled afterwards,
    // so no animator is skipped or stepped twice.
    iterating_ = true;
    // Indexing with a fixed count also survives the vector reallocating when an event adds an
    // animator.
    const size_t n = animators_.size();  // animators switched on by an event start next frame
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled()) a->step(dt);
    }
    iterating_ = false;
    if (!holes_) return;
    std::erase(animators_, nullptr);
    // Erasing the holes shifts the entries, so the slots are renumbered; remove relies on them to
    // find its animator.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->slot_ = static_cast<int>(i);
    holes_ = false;
}

void AnimatorSystem::add(Animator& a) {
    slotAppend(animators_, a, [](Animator& x) -> int& { return x.slot_; });
}

void AnimatorSystem::remove(Animator& a) {
    // A slot of -1 means not registered, so a repeated removal does nothing.
    if (a.slot_ < 0) return;
    if (iterating_) {
        animators_[a.slot_] = nullptr;
        holes_ = true;
    } else {
        slotSwapRemove(animators_, a, [](Animator& x) -> int& { return x.slot_; });
    }
    a.slot_ = -1;
}

}  // namespace gs
