#pragma once
// The nine items the ship carries into a level: what the shop asks for each, how long its button cools
// down in play, and which of them the game can carry out, kept in one place so the shop, the loadout, the
// in-play display and the saved progress agree on them.

#include <array>
#include <cstddef>

namespace ItemTable {

inline constexpr int kCount = 9;

// What a loadout slot holds when it holds no item. Saved slots and the owned flags use it too, so it is
// the id after the last item.
inline constexpr int kEmptySlot = kCount;

// A slot's choices: the items and the empty slot. The owned flags are this long, the empty slot always
// owned.
inline constexpr int kChoices = kCount + 1;

// Bomb, shield, helper drone, supernova, magnetic wave, super bomb, multi-shot, freeze bomb, mirror clone.
inline constexpr std::array<double, kCount> kPrices{50, 200, 1000, 2000, 3500, 4000, 8000, 9000, 15000};

// The pilot rank each item may be bought from.
inline constexpr std::array<int, kCount> kRanks{1, 3, 10, 16, 25, 33, 40, 50, 57};

// The crystals the pilot must have exchanged before each item is sold.
inline constexpr std::array<int, kCount> kCrystals{0, 1, 3, 10, 18, 28, 40, 55, 80};

// Seconds an item's button stays dark after a press.
inline constexpr std::array<float, kCount> kCoolDowns{8, 25, 35, 50, 50, 40, 70, 50, 70};

// The items whose effect the game carries out in play: the loadout offers no other in a slot, the in-play
// display no other on a button, and the shop sells no other.
inline constexpr std::array<bool, kCount> kWithEffect{true, true, true, true, true, true, true, true, true};

namespace detail {
inline std::array<bool, kCount> withEffect = kWithEffect;
}  // namespace detail

// Whether `item` has an effect in play; the empty slot and any stray id have none.
inline bool hasEffect(int item) {
    return item >= 0 && item < kCount && detail::withEffect[static_cast<std::size_t>(item)];
}

// Which items have an effect, said otherwise while this lives, so the screens can be tried with an item the
// game cannot carry out yet, or without one it can. What held before comes back when it goes.
class EffectOverride {
  public:
    // Keeps what holds now until `set` changes it.
    EffectOverride() : saved_(detail::withEffect) {}
    // Every item has an effect (`all`), or none has.
    explicit EffectOverride(bool all) : EffectOverride() { detail::withEffect.fill(all); }
    ~EffectOverride() { detail::withEffect = saved_; }
    EffectOverride(const EffectOverride&) = delete;
    EffectOverride& operator=(const EffectOverride&) = delete;

    EffectOverride& set(int item, bool has) {
        if (item >= 0 && item < kCount) detail::withEffect[static_cast<std::size_t>(item)] = has;
        return *this;
    }

  private:
    std::array<bool, kCount> saved_;
};

// Back to the game's own answer, whatever overrides said.
inline void resetEffects() {
    detail::withEffect = kWithEffect;
}

}  // namespace ItemTable
