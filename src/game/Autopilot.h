#pragma once
// The autopilot: plays the ship for headless runs, demos and end-to-end tests.

#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/input/Input.h"

namespace gs {
class GameObject;
}

// Each frame the autopilot tries a fan of stick directions, flies each one a second ahead against where the
// enemy ships are heading, and takes the one that stays clear of them while keeping a shooting distance from
// its target and picking up the gems. It aims where its shots meet the nearest ship and leaves the firing to
// the automatic fire. It reads only positions, so for a seed a run is always the same.
class Autopilot : public gs::InputSource {
public:
    bool sample(glm::vec2& move, glm::vec2& aim) override;

    // An enemy ship as the autopilot sees it: where it is, how fast it moves, and whether shots can hit it
    // now (a ship arriving or teleporting cannot be hit, but it soon can hit the player).
    struct Enemy {
        glm::vec2 pos{0, 0};
        glm::vec2 vel{0, 0};
        bool hittable = true;
    };
    // Everything one choice of stick depends on.
    struct Situation {
        glm::vec2 ship{0, 0};
        glm::vec2 shipVel{0, 0};
        std::vector<Enemy> enemies;
        std::vector<glm::vec2> gems;  // gems still floating, not yet pulled in
        bool shielded = false;        // the spawn shield holds for a while yet: ships touching it die
    };

    // Tuning.
    float shipSpeed = 30;        // the ship's top speed
    float response = 8;          // how fast (per second) the ship's velocity follows the stick
    float shotSpeed = 95;        // the speed of the ship's shots
    float standOff = 17;         // the distance kept from the target: shots land, its gems reach the ship
    float gemReach = 25;         // gems this close fly to the ship
    float safeDistance = 5;      // nearer than this to a ship is a collision
    float dangerDistance = 14;   // ships nearer than this weigh on the choice
    float lookAhead = 1.0f;      // seconds each candidate is flown ahead
    glm::vec2 bounds{175, 75};   // where the ship is stopped
    float wallMargin = 12;       // the band along the bounds the ship avoids

    // The stick for a situation (exposed for tests); `target` is the ship to keep in range, if any.
    glm::vec2 steer(const Situation& s, const Enemy* target) const;
    // The ship to shoot: the nearest one that can be hit, else null.
    static const Enemy* pickTarget(const Situation& s);
    // The unit direction to fire so a shot from `ship` meets `target` as it moves.
    glm::vec2 lead(glm::vec2 ship, const Enemy& target) const;

private:
    // The cost of flying the stick `stick` from the situation; lower is better.
    float cost(const Situation& s, const Enemy* target, glm::vec2 stick) const;

    struct Track {
        glm::vec2 pos{0, 0};
        glm::vec2 vel{0, 0};
    };
    std::unordered_map<const gs::GameObject*, Track> tracks_;
    Track shipTrack_;
    bool haveShip_ = false;
    float lastTime_ = -1;
    float shieldSince_ = -1;  // when the current shield came up; -1 while there is none
};
