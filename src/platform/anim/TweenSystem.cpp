/*
 * Runs timed rotations and shakes on objects. The Tween functions build an entry and hand it to
 * the world's system, which holds at most one entry per object and kind. Each step captures the
 * start pose on an entry's first active frame, advances its time and writes a pose computed from
 * that start, so rounding errors do not build up. Entries that finish or lose their object are
 * marked with id 0 and erased after the loop.
 */
#include "platform/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

namespace gs {

namespace {
TweenSystem& tweensOf(GameObject& o) {
    return o.world().system<TweenSystem>();
}

TweenSystem::Entry entry(TweenSystem::Kind kind, const glm::vec3& amount, float seconds, Ease curve) {
    TweenSystem::Entry e;
    e.kind = kind;
    e.amount = amount;
    // A negative duration becomes 0, which step completes in a single frame.
    e.duration = std::max(seconds, 0.0f);
    e.curve = curve;
    return e;
}
}  // namespace

void Tween::lookTo(GameObject& o, const glm::vec3& target, float seconds, Ease curve) {
    tweensOf(o).start(o, entry(TweenSystem::Kind::LookTo, target, seconds, curve));
}

void Tween::rotateAdd(GameObject& o, const glm::vec3& eulerAmount, float seconds, Space space, Ease curve) {
    TweenSystem::Entry e = entry(TweenSystem::Kind::RotateAdd, eulerAmount, seconds, curve);
    e.space = space;
    tweensOf(o).start(o, e);
}

void Tween::shakePosition(GameObject& o, const glm::vec3& amplitude, float seconds) {
    tweensOf(o).start(o, entry(TweenSystem::Kind::ShakePosition, amplitude, seconds, Ease::Linear));
}

void Tween::punchRotation(GameObject& o, const glm::vec3& eulerAmount, float seconds, int oscillations) {
    TweenSystem::Entry e = entry(TweenSystem::Kind::PunchRotation, eulerAmount, seconds, Ease::Linear);
    // At least one swing, since with 0 the sine stays at zero and nothing would move.
    e.oscillations = std::max(oscillations, 1);
    tweensOf(o).start(o, e);
}

// Leaves the object in the pose last written: a shake stopped midway does not return to its start.
void Tween::stopAll(GameObject& o) {
    if (auto* s = o.world().findSystem<TweenSystem>()) s->stopAll(o);
}

bool Tween::isTweening(GameObject& o) {
    const auto* s = o.world().findSystem<TweenSystem>();
    return s && s->isTweening(o);
}

// A second tween of the same kind replaces the running one and captures a new start pose at its
// first step. Tweens of different kinds run side by side; where two write the rotation, the later
// entry in the list wins.
void TweenSystem::start(GameObject& o, Entry e) {
    e.target = &o;
    e.objectId = o.id();
    for (Entry& running : entries_)
        if (running.objectId == e.objectId && running.kind == e.kind) {
            running = std::move(e);
            return;
        }
    entries_.push_back(std::move(e));
}

void TweenSystem::stopAll(const GameObject& o) {
    std::erase_if(entries_, [&](const Entry& e) { return e.objectId == o.id(); });
}

// Also true for a tween that is paused or has not begun yet.
bool TweenSystem::isTweening(const GameObject& o) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.objectId == o.id(); });
}

void TweenSystem::simulate(World& world) {
    step(world.time().frameDelta / 1e6f);
}

void TweenSystem::step(float dt) {
    bool finished = false;
    for (Entry& e : entries_) {
        GameObject* o = e.target.get();
        if (!o || o->destroyRequested()) {
            // Erasing inside the loop would invalidate it, so the entry is only marked here.
            e.objectId = 0;
            finished = true;
            continue;
        }
        if (!o->activeInHierarchy()) continue;  // paused, and not begun if it never ran
        if (!e.begun) {
            begin(e, o->transform());
            e.begun = true;
        }
        // The first active frame already counts: with a duration of 0.5 and a dt of 0.1 it shows
        // progress 0.2.
        e.elapsed += dt;
        const float progress = e.duration > 0 ? std::min(e.elapsed / e.duration, 1.0f) : 1.0f;
        apply(e, o->transform(), progress);
        if (progress >= 1) {
            e.objectId = 0;
            finished = true;
        }
    }
    if (finished) std::erase_if(entries_, [](const Entry& e) { return e.objectId == 0; });
}

void TweenSystem::begin(Entry& e, Transform& t) {
    e.startPosition = t.position();
    e.startRotation = t.rotation();
    if (e.kind == Kind::LookTo) {
        const glm::vec3 to = e.amount - e.startPosition;
        // A target at the object's own position gives no direction, so the rotation is kept.
        e.endRotation = glm::dot(to, to) > 0 ? lookRotation(to) : e.startRotation;
    }
}

void TweenSystem::apply(const Entry& e, Transform& t, float progress) {
    switch (e.kind) {
        case Kind::LookTo:
            t.setRotation(slerp(e.startRotation, e.endRotation, ease(e.curve, progress)));
            return;
        case Kind::RotateAdd: {
            // The angles are scaled before the rotation is built, so an amount of 360 makes a full
            // turn; a slerp between start and end would not move.
            const glm::quat turn = euler(e.amount * ease(e.curve, progress));
            // Multiplying on the left turns about the world axes, on the right about the object's
            // own.
            t.setRotation(e.space == Space::World ? turn * e.startRotation : e.startRotation * turn);
            return;
        }
        case Kind::ShakePosition: {
            // Puts back the exact start position. While the shake runs, each step overwrites
            // position changes made elsewhere.
            if (progress >= 1) {
                t.setPosition(e.startPosition);
                return;
            }
            const glm::vec3 jitter = presentationRandom().insideUnitSphere() * e.amount;
            // The offset fades linearly: at progress 0.25 it is scaled by 0.75. The entry's curve
            // is not used.
            t.setPosition(e.startPosition + jitter * (1 - progress));
            return;
        }
        case Kind::PunchRotation: {
            if (progress >= 1) {
                t.setRotation(e.startRotation);
                return;
            }
            // A sine of the given number of swings under a linear fade: it leaves and comes back to the
            // start, never through an interpolation of the end rotation (360 degrees would be no move).
            const float swing = std::sin(2 * kPi * e.oscillations * progress) * (1 - progress);
            // With 2 oscillations, progress 0.125 is the first peak of the sine, and the fade
            // leaves 0.875 of the amount.
            t.setRotation(euler(e.amount * swing) * e.startRotation);
            return;
        }
    }
}

}  // namespace gs
