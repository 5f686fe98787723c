#pragma once
// The objects of the items in play: the two bombs' templates, the supernova, the freeze blast, the magnetic
// wave and the text that shows over the ship.

#include <string_view>

#include "platform/core/Mathf.h"

namespace gs {
class GameObject;
class World;
}  // namespace gs
class GameController;

namespace scene {

// Builds them and hands them to the game controller (`items`, `GameItems`, `Onda`, `ItemText`).
void buildItemObjects(gs::World& world, GameController& gc);

// A bomb (the items' and the bomb field's): a body the ship's shots can reach once armed, and a blast of
// `blastRadius` that kills ships for a second. `upright`: the template is placed turned 90 degrees about x,
// so its looks are turned back flat. With a `blastName`, the blast's collider sits on a child of that name,
// which is how what it touches can tell one size of bomb from another.
inline constexpr gs::Color kBombColor{1.0f, 0.55f, 0.2f, 1};
void buildBomb(gs::GameObject& root, float bodyRadius, float blastRadius, bool upright,
               std::string_view blastName = {}, const gs::Color& color = kBombColor);

}  // namespace scene
