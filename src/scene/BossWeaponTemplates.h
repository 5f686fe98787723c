#pragma once
// The pieces a boss template arms its boss with: the boss bullet and its pool, muzzles, bullet textures
// and beams.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"

namespace gs {
class GameObject;
}
class Laser;
class poolCreator;

namespace scene {

// The boss bullet, "BalaJefe": tag "Boss" (the ship dies on it, the autopilot keeps clear of it) on the
// bosses' weapon layer (the player's shots fly through it), a moving body, a trigger and a `BossShoot`
// whose renderer wears the texture the firing boss gives it.
gs::TemplateRef bossBulletTemplate();
// A bullet's look in a boss's colour: a white-hot core in a coloured glow.
gs::TextureRef bossBulletTexture(const gs::Color& color);
// A pool of boss bullets, child `name` of `parent` (so the level's end empties it with the boss).
poolCreator* addBulletPool(gs::GameObject& parent, const char* name = "Balas", int amount = 20);
// `count` muzzles "Canon0".. under `parent`, `radius` from its centre at its firing height, fanned over
// `spread` degrees about yaw `facing` (a whole turn rings them evenly), each facing outward.
std::vector<gs::Ref<gs::GameObject>> addMuzzles(gs::GameObject& parent, int count, float radius, float spread,
                                                float facing = 0);

// How a beam looks and reaches.
struct BeamLook {
    gs::Color color;
    float width = 2.5f;     // drawn, and killing, across
    float maxLength = 400;  // the fixed length, when `fixedLength`
    float holdSeconds = 2;  // the full beam is held this long
    bool fixedLength = false;
};
// A beam, child `name` of `parent` at its local origin, firing along the parent's forward axis: its line,
// its trigger (tag "Boss", the weapon layer), the sparks along it, a flare at the muzzle and a burst at the
// far end; its length ray strikes the arena's walls.
Laser* buildBeam(gs::GameObject& parent, const char* name, const BeamLook& look);

}  // namespace scene
