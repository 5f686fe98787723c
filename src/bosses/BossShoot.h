#pragma once
// The boss bullet and the volley that bosses fire it in: a pooled shot that flies seven seconds, or ends
// just after it reaches the ship or a shield. It does no harm itself: its collider is tagged "Boss", on
// which the ship dies unless its shield is up.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace gs {
class Collider;
class Renderer;
}  // namespace gs
class poolCreator;

namespace bosses {
// The layer of the bosses' bullets and beams. The player's shots fly through it: a volley would
// otherwise soak up the fire meant for the boss.
inline constexpr int kWeaponLayer = 10;
}  // namespace bosses

// On the bullet template's root, beside its rigid body and trigger.
class BossShoot : public gs::Component {
    GS_COMPONENT(BossShoot, gs::Component)
  public:
    gs::Ref<gs::Renderer> r;

    static constexpr float kLifeSeconds = 7;
    static constexpr float kEndAfterContact = 0.05f;

    // The bullet wears the texture of the boss that fires it.
    void SetTexture(const gs::TextureRef& Textura);
    void Desactive();

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void onEnable() override;
    void onDisable() override;
};

namespace bosses {

// What a boss fires its bullets with: the muzzles in firing order, the pool, the texture and the speed.
struct Volley {
    const std::vector<gs::Ref<gs::GameObject>>& muzzles;
    poolCreator* pool;
    const gs::TextureRef& texture;
    float speed;
    // How each bullet is set off: turned to where it flies once it is placed and moving, or switched on
    // first and given its muzzle's rotation.
    enum Aim { kFlightYaw, kMuzzleRotation };
    Aim aim = kFlightYaw;
};

// One bullet from each muzzle at once, each along its muzzle's forward direction, turned as `aim` says.
// Gives the number fired.
int fireVolley(const Volley& v);

}  // namespace bosses
