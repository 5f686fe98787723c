#pragma once
// The owner of the missions the player ship detects: side-gun switches, survival, and deaths by a given
// ship or by a bonus target.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// Holds the targets the ship compares its counts with and takes the ship's reports. For now a report only
// clears the mission's current flag, as the mission hub does when it hears of it, and is remembered.
class PlayerMissions : public gs::Component {
    GS_COMPONENT(PlayerMissions, gs::Component)
  public:
    // Targets: [0] side-gun switches (mission 6), [1] seconds alive (mission 7), [2] and [3] unused here.
    std::array<int, 4> Cantidad{5, 60, 1, 1};
    // The ship type whose contact is mission 14's death, as a copy name.
    std::string nave = "N1(Clone)";
    std::vector<int> Experience{0, 0, 0, 0};

    // Missions reported so far, by number (1 to 24), in order.
    std::vector<int> reported;

    // The ship reports mission `numero` (6, 7, 14 or 19) as done.
    void MisionCumplida(int numero);
};
