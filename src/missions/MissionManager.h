#pragma once
// The mission hub's state that gameplay reads: which missions are current.

#include <array>

// Class-wide, like the game state: detectors test Misiones[id] (id 0 to 23) before they count.
struct MissionManager {
    static inline std::array<bool, 24> Misiones{};
};
