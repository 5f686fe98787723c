#pragma once
// The weapon models of the loadout and of the shop, each set with the camera that shows it, kept far below
// the arena on a layer of their own so no other camera sees them.

namespace gs {
class GameObject;
class World;
}  // namespace gs

namespace scene {

// The layer of the weapon models, named "WeaponPreview".
inline constexpr int kWeaponPreviewLayer = 9;

struct WeaponPreviews {
    gs::GameObject* camera;     // inactive until its screen shows it
    gs::GameObject* container;  // child k: weapon k's model, 30 units past weapon k - 1's
};

// The loadout's: each model 30 units above the one before. Every model's two parts start hidden; showing one
// builds it up out of a line.
WeaponPreviews buildWeaponPreviews(gs::World& world);

struct ShopWeaponPreviews : WeaponPreviews {
    gs::GameObject* particles;  // inactive: a burst of sparks around the shown model each time it is shown
};

// The shop's: the same models side by side, each 30 units right of the one before, off to the side of the
// loadout's so neither camera sees the other's.
ShopWeaponPreviews buildShopWeaponPreviews(gs::World& world);

}  // namespace scene
