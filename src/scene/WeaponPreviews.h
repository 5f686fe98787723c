#pragma once
// The loadout's weapon models and the camera that shows them, kept far below the arena on a layer of their
// own so no other camera sees them.

namespace gs {
class GameObject;
class World;
}  // namespace gs

namespace scene {

// The layer of the weapon models, named "WeaponPreview".
inline constexpr int kWeaponPreviewLayer = 9;

struct WeaponPreviews {
    gs::GameObject* camera;     // inactive until a loadout shows it
    gs::GameObject* container;  // child k: weapon k's model, 30 units above weapon k - 1's
};

// Every model's two parts start hidden; showing one builds it up out of a line.
WeaponPreviews buildWeaponPreviews(gs::World& world);

}  // namespace scene
