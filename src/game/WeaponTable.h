#pragma once
// The ship's seven weapons: how often each fires and how its shot flies and hits, kept in one place so the
// ship, its side guns, the shot templates and the saved loadout agree on them.

#include <algorithm>
#include <array>

namespace WeaponTable {

inline constexpr int kCount = 7;

struct Tuning {
    float period;  // seconds between automatic shots (volleys for weapons 3 to 5)
    float speed;
    int damage;
};

// Fast pulse, needle, heavy slug, and the three fans of volleys; the last is the mine that stops and bursts.
inline constexpr std::array<Tuning, kCount> kTuning{{
    {0.15f, 95, 1},
    {0.10f, 130, 1},
    {0.25f, 80, 3},
    {0.40f, 90, 1},
    {0.55f, 90, 1},
    {1.00f, 90, 1},
    {0.50f, 60, 4},
}};

// The pilot rank each weapon may be bought from.
inline constexpr std::array<int, kCount> kRanks{0, 5, 14, 20, 30, 42, 60};

// The highest weapon a pilot of `rank` may buy.
constexpr int highestForRank(int rank) {
    int best = 0;
    for (int w = 0; w < kCount; ++w)
        if (kRanks[w] <= rank) best = w;
    return best;
}

// The side guns fire each weapon half as slowly again as the ship, so they back it up without doubling it.
inline constexpr float kSideGunSlowdown = 1.5f;

// Any weapon number as one of the seven: a damaged save or a stray index fires weapon 0 or 6, never past.
constexpr int clampWeapon(int weapon) {
    return std::clamp(weapon, 0, kCount - 1);
}

constexpr const Tuning& tuning(int weapon) {
    return kTuning[clampWeapon(weapon)];
}

// While the multi-shot item is on, the volley weapons (3 to 5) fire at these periods instead.
inline constexpr std::array<float, 3> kMultiShotVolleyPeriods{0.15f, 0.2f, 0.13f};

// The ship's and a side gun's period per weapon.
constexpr std::array<float, kCount> shipPeriods() {
    std::array<float, kCount> out{};
    for (int i = 0; i < kCount; ++i) out[i] = kTuning[i].period;
    return out;
}
constexpr std::array<float, kCount> sideGunPeriods() {
    std::array<float, kCount> out{};
    for (int i = 0; i < kCount; ++i) out[i] = kTuning[i].period * kSideGunSlowdown;
    return out;
}

}  // namespace WeaponTable
