#pragma once
// The tiers the mission owners read their targets and rewards from.

namespace missions {

// Rank tiers from the top: above 35 is 0, above 30 is 1, ... above 5 is 6, else 7.
constexpr int rankTier(int rango) {
    constexpr int floors[] = {35, 30, 25, 20, 15, 10, 5};
    for (int i = 0; i < 7; ++i)
        if (rango > floors[i]) return i;
    return 7;
}

// Level tiers from the top: above 90 is 0, above 80 is 1, ... above 10 is 8, else 9.
constexpr int levelTier(int nivel) {
    for (int i = 0; i < 9; ++i)
        if (nivel > 90 - 10 * i) return i;
    return 9;
}

}  // namespace missions
