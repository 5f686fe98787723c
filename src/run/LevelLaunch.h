#pragma once
// Starting a level straight away, as choosing it on the level map, opening the loadout and pressing play do.

#include <optional>
#include <string>

namespace run {

// Why `level` cannot be started in this scene (outside 1 to 100, no game controller, a bad row in a level
// table, a boss level without its boss), or nothing when it can.
std::optional<std::string> levelStartProblem(int level);
// The highest level the player can start through the level map (its batch's tab opens, its button is not
// locked), or nothing when there is none.
std::optional<int> highestStartableLevel();
// Once the game controller's start-up has run: sets the level, chooses it, opens the loadout and, a frame
// later, presses the loadout's play with the weapon and items as they stand.
void launchLevel(int level);

}  // namespace run
