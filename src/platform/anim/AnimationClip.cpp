/*
 * Stores keyed curves and timed calls, then writes or fires them for a given time. The builder
 * methods turn each kind of key into time-sorted vec4 keys, so one interpolation routine serves
 * positions, angles, scales, colours and floats. Adding a track or an event extends the clip's
 * length. Playback keeps no state here: the caller passes the time to sample and the interval to
 * fireEvents, which lets many objects share one clip.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace gs {

namespace {
// Floats go into x and vec3 values into xyz, with zeros in the rest; sample reads back the same
// components.
template <typename T>
std::vector<Key<glm::vec4>> widen(const std::vector<Key<T>>& keys) {
    std::vector<Key<glm::vec4>> out;
    out.reserve(keys.size());
    for (const auto& k : keys) {
        if constexpr (std::is_same_v<T, float>)
            out.push_back({k.time, glm::vec4(k.value, 0, 0, 0)});
        else if constexpr (std::is_same_v<T, glm::vec3>)
            out.push_back({k.time, glm::vec4(k.value, 0)});
        else
            out.push_back({k.time, k.value});
    }
    // Track::at searches by time and addTrack reads the last key as the end, so both need sorted
    // keys. The stable sort keeps keys of equal time in written order, which makes a pair of them
    // a jump from the first value to the second.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}
}  // namespace

// With keys 10 at time 0 and 20 at time 2, time 0.5 gives a fraction of 0.25 and the value 12.5. A
// track without keys yields zeros, which sample still writes.
glm::vec4 AnimationClip::Track::at(float time) const {
    if (keys.empty()) return glm::vec4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two end checks above guarantee that next is neither the first key nor the end, so next -
    // 1 is valid.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key<glm::vec4>& k) { return t < k.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    return lerpUnclamped(prev->value, next->value, span > 0 ? (time - prev->time) / span : 1.0f);
}

void AnimationClip::addTrack(Track t) {
    if (!t.keys.empty()) length_ = std::max(length_, t.keys.back().time);
    tracks_.push_back(std::move(t));
}

AnimationClip& AnimationClip::localPosition(std::vector<Key<glm::vec3>> keys, std::string path) {
    addTrack({Kind::Position, std::move(path), widen(keys), {}, {}});
    return *this;
}

// Angles are interpolated as plain numbers, so keys of 0 and 360 make a full turn.
AnimationClip& AnimationClip::localEulerAngles(std::vector<Key<glm::vec3>> keys, std::string path) {
    addTrack({Kind::Euler, std::move(path), widen(keys), {}, {}});
    return *this;
}

AnimationClip& AnimationClip::localScale(std::vector<Key<glm::vec3>> keys, std::string path) {
    addTrack({Kind::Scale, std::move(path), widen(keys), {}, {}});
    return *this;
}

AnimationClip& AnimationClip::color(std::vector<Key<Color>> keys, ColorSetter setter, std::string path) {
    addTrack({Kind::Color, std::move(path), widen(keys), std::move(setter), {}});
    return *this;
}

AnimationClip& AnimationClip::alpha(std::vector<Key<float>> keys, FloatSetter setter, std::string path) {
    addTrack({Kind::Float, std::move(path), widen(keys), {}, std::move(setter)});
    return *this;
}

AnimationClip& AnimationClip::field(std::vector<Key<float>> keys, FloatSetter setter, std::string path) {
    return alpha(std::move(keys), std::move(setter), std::move(path));
}

// Inserting after events of equal time keeps the list sorted and lets simultaneous calls run in
// the order they were added.
AnimationClip& AnimationClip::event(float time, Name method, MethodArg arg) {
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, Event{time, method, std::move(arg)});
    length_ = std::max(length_, time);
    return *this;
}

// Tracks are written in the order added, so the later of two tracks on the same property wins. A
// path that finds no child skips just that track.
void AnimationClip::sample(GameObject& root, float time) const {
    for (const Track& track : tracks_) {
        Transform* t = track.path.empty() ? &root.transform() : root.transform().find(track.path);
        if (!t) continue;
        const glm::vec4 v = track.at(time);
        switch (track.kind) {
            case Kind::Position:
                t->setLocalPosition(glm::vec3(v));
                break;
            case Kind::Euler:
                t->setLocalEulerAngles(glm::vec3(v));
                break;
            case Kind::Scale:
                t->setLocalScale(glm::vec3(v));
                break;
            case Kind::Color:
                if (track.colorSetter) track.colorSetter(t->gameObject(), v);
                break;
            case Kind::Float:
                if (track.floatSetter) track.floatSetter(t->gameObject(), v.x);
                break;
        }
    }
}

bool AnimationClip::fireEvents(GameObject& root, float from, float to) const {
    for (const Event& e : events_) {
        if (e.time > to) break;
        // The start is exclusive so that back-to-back intervals do not repeat an event: one at 0.5
        // fires for 0.4 to 0.5 and not for 0.5 to 0.6. A negative start lets time 0 through.
        if (e.time < from || (e.time == from && from >= 0)) continue;
        root.sendMessage(e.method, e.arg);
        if (!root.activeInHierarchy()) return false;
    }
    return true;
}

}  // namespace gs
