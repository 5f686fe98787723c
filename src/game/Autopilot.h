#pragma once
// The autopilot: plays the ship for headless runs, demos and end-to-end tests.

#include <glm/glm.hpp>

#include "platform/input/Input.h"

// Moves away from the nearest threats while staying inside the arena, aims at the nearest enemy ship and
// leaves the firing to the automatic fire. It reads only positions, so for a seed a run is always the same.
class Autopilot : public gs::InputSource {
public:
    bool sample(glm::vec2& move, glm::vec2& aim) override;

    // Tuning: how far a ship counts as a threat, and the margin kept from the arena's edges.
    float threatRadius = 40;
    float edgeMargin = 30;
    glm::vec2 arenaHalf{180, 80};

    // The steering for a ship at `ship` with enemies at `enemies` (exposed for tests).
    glm::vec2 steer(glm::vec2 ship, const std::vector<glm::vec2>& enemies) const;

private:
    float orbit_ = 1;  // which way the ship circles when it is hemmed in
};
