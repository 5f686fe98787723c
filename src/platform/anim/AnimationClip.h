#pragma once
// Clips written in code: keyed values over time for an object's transform, colour, alpha or fields, and
// method calls at set times.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/core/Methods.h"

namespace gs {

class GameObject;

// One keyed value of a curve.
template <typename T>
struct Key {
    float time;
    T value;
};

// A clip of animation, shared by every object its template builds. Curves interpolate linearly between
// keys and hold their end values outside them. Each track may aim at a child by path ("" is the animated
// object itself). Colour, alpha and fields are written through setters, since the components they belong
// to are the game's or the renderer's.
class AnimationClip {
  public:
    using ColorSetter = std::function<void(GameObject&, const Color&)>;
    using FloatSetter = std::function<void(GameObject&, float)>;

    explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

    AnimationClip& localPosition(std::vector<Key<glm::vec3>> keys, std::string path = {});
    AnimationClip& localEulerAngles(std::vector<Key<glm::vec3>> keys, std::string path = {});
    AnimationClip& localScale(std::vector<Key<glm::vec3>> keys, std::string path = {});
    AnimationClip& color(std::vector<Key<Color>> keys, ColorSetter setter, std::string path = {});
    AnimationClip& alpha(std::vector<Key<float>> keys, FloatSetter setter, std::string path = {});
    AnimationClip& field(std::vector<Key<float>> keys, FloatSetter setter, std::string path = {});
    // Calls the method by name on the animated object (every component whose table has it) when the clip
    // passes the time.
    AnimationClip& event(float time, Name method, MethodArg arg = {});

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    // The time of the last key or event.
    float length() const { return length_; }

    // Writes every track's value at the time onto the object and its children.
    void sample(GameObject& root, float time) const;
    // Calls the events with from < time <= to (from < 0 includes time 0) on the object; stops early if a call
    // switches the object off. False if it did.
    bool fireEvents(GameObject& root, float from, float to) const;

  private:
    enum class Kind : uint8_t { Position, Euler, Scale, Color, Float };
    struct Track {
        Kind kind;
        std::string path;
        std::vector<Key<glm::vec4>> keys;
        ColorSetter colorSetter;
        FloatSetter floatSetter;
        glm::vec4 at(float time) const;
    };
    struct Event {
        float time;
        Name method;
        MethodArg arg;
    };
    void addTrack(Track t);

    std::string name_;
    bool loop_;
    float length_ = 0;
    std::vector<Track> tracks_;
    std::vector<Event> events_;  // by time
};

}  // namespace gs
