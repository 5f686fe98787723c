/*
 * Describes the ship and its shots as templates, built from code. A shot's template is made on the
 * first request for its weapon and then shared, so the ship's main pool and both side guns refer
 * to the same seven. The ship's builder hangs its parts in a small tree and stores each one it
 * will need in PlayerController. playerShotPools later reads those same fields to find the pools,
 * so a gun that is not stored there is not found.
 */
#include "scene/PlayerTemplate.h"

#include "scene/EffectBuilders.h"

#include <array>
#include <string>

#include "enemies/NaveCreator.h"
#include "enemies/poolCreator.h"
#include "game/SceneLinks.h"
#include "game/WeaponTable.h"
#include "missions/PlayerMissions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "player/BalaManager.h"
#include "player/ChangeShoot.h"
#include "player/Disparos1.h"
#include "player/MovToOrigin.h"
#include "player/PlayerController.h"

namespace scene {

namespace {

// The ship's own colours: white hull lines over an ice-cyan glow, apart from every enemy's.
constexpr gs::Color kHullColor{0.85f, 1.0f, 1.0f, 1};
constexpr gs::Color kGlowColor{0.45f, 0.95f, 1.0f, 1};

// Each weapon's shots in a pale tint of the ship's glow.
gs::Color shotColor(int weapon) {
    // One entry for each weapon, in weapon order; the number goes through clampWeapon before it
    // picks one.
    static constexpr gs::Color kColors[WeaponTable::kCount] = {
        {0.5f, 1.0f, 1.0f, 1},  {1.0f, 1.0f, 1.0f, 1},  {0.7f, 0.9f, 1.0f, 1}, {0.4f, 1.0f, 0.9f, 1},
        {0.75f, 1.0f, 1.0f, 1}, {0.9f, 0.95f, 1.0f, 1}, {1.0f, 1.0f, 0.95f, 1}};
    return kColors[WeaponTable::clampWeapon(weapon)];
}

// Runs with a number shotTemplate has already clamped, which is why it can be used directly on the
// weapon table here. Each part made below is stored in BalaManager, which has no other link to
// them from this code.
void buildShot(gs::GameObject& root, int weapon) {
    gs::World& w = root.world();
    const gs::Color color = shotColor(weapon);
    root.setTag("Shoot");
    root.addComponent<gs::Rigidbody>();
    auto* hit = root.addComponent<gs::SphereCollider>();
    hit->isTrigger = true;
    // The mine's trigger is twice as wide as the other shots', 1.4 against 0.7.
    hit->radius = weapon == BalaManager::kMineWeapon ? 1.4f : 0.7f;
    auto* bala = root.addComponent<BalaManager>();
    // Damage and speed come from the weapon table as the shot is built, so balance is changed
    // there and not here.
    bala->destruccionPower = WeaponTable::tuning(weapon).damage;
    bala->multiplicador = WeaponTable::tuning(weapon).speed;
    bala->tiempo = 0.6f;
    bala->child = gs::ModelKit::neonShape(root, weaponOutline(weapon), 0.3f, color);
    gs::GameObject* halo = w.createObject("Halo", &root);
    gs::ModelKit::neonShape(*halo, gs::Outline::regular(8, 0.9f), 0.1f, kGlowColor);
    bala->Parent = halo;
    gs::GameObject* trail = w.createObject("Trail", &root);
    auto* t = trail->addComponent<gs::TrailRenderer>();
    t->time = 0.12f;
    t->setMaterial(gs::ModelKit::neon(color, 1.2f));
    bala->particulasBala = trail;
    gs::GameObject* burst = w.createObject("Burst", &root);
    // Inactive from the start, so the sparks wait until the burst is switched on.
    burst->setActive(false);
    auto* sparks = burst->addComponent<gs::ParticleSystem>();
    sparks->material().setMainTexture(gs::TextureKit::glowDot(16));
    sparks->material().setColor(color);
    sparks->rateOverTime = 80;
    // 80 a second for 0.15 s is about 12 sparks, and with looping off the burst ends there.
    sparks->duration = 0.15f;
    sparks->looping = false;
    sparks->startSpeed = 4, sparks->startSpeedMax = 10;
    sparks->startLifetime = 0.4f;
    sparks->startSize = 0.8f;
    bala->PARTICULASHIJAS = burst;
}

// A side gun: its own pool of the equipped weapon's shots, two muzzles fanned out by `side`.
gs::GameObject* buildSideGun(gs::GameObject& hullObj, const char* name, float side) {
    // `side` is -1 or 1: it puts the gun at x = -2.2 or 2.2 from the hull's middle and also
    // becomes its id below.
    gs::GameObject* gun = child(hullObj, name, {2.2f * side, 0, -0.2f});
    gun->setActive(false);
    gs::ModelKit::neonShape(*gun, gs::Outline::dart(1.4f, 0.7f, 0.2f), 0.3f, kGlowColor);
    auto* pool = gun->addComponent<poolCreator>();
    pool->AmountObjects = 8;
    // Sits on the same object as the pool, as it does on ShootController, and holds the same
    // shared templates, indexed by weapon.
    auto* shots = gun->addComponent<ChangeShoot>();
    for (int i = 0; i < WeaponTable::kCount; ++i) shots->Shoot[i] = shotTemplate(i);
    auto* guns = gun->addComponent<Disparos1>();
    guns->pos1 = child(*gun, "Muzzle 1", {-0.25f, 0, 0.8f});
    guns->pos2 = child(*gun, "Muzzle 2", {0.25f, 0, 0.8f});
    guns->creator = pool;
    guns->id = static_cast<int>(side);
    return gun;
}

void buildPlayer(gs::GameObject& root) {
    gs::World& w = root.world();
    root.setTag(links::kPlayerTag);
    auto* body = root.addComponent<gs::Rigidbody>();
    // Keeps physics from lifting the ship off the play plane or sinking it; x and z stay free.
    body->setConstraints(gs::FreezePositionY);
    auto* capsule = root.addComponent<gs::CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 1.2f;
    capsule->height = 3.6f;
    capsule->direction = 2;
    auto* ship = root.addComponent<PlayerController>();
    ship->misiones = root.addComponent<PlayerMissions>();
    // Both start at 30, so the ship sets out at its normal speed.
    ship->v = ship->NormalSpeed = 30;
    ship->speedSlow = 12;
    ship->timeToRun = 5;
    ship->sensibilidad = 8;
    ship->suavidad = 5;
    ship->tilt = 1.2f;

    gs::GameObject* hullObj = w.createObject("Hull", &root);
    // The model, core, jets, muzzles and side guns all hang from this object and turn with it. The
    // capsule, the shield and the main shot pool belong to the root, so tilting the hull leaves
    // them level.
    ship->hijoMesh = hullObj;
    gs::GameObject* hullModel =
        gs::ModelKit::neonShape(*hullObj, gs::Outline::dart(4.4f, 3.7f, 1.1f), 0.7f, kHullColor, 0.55f);
    // The ship builds up out of a line at each arrival and collapses into the portal when a level is won.
    hullModel->addComponent<NaveCreator>();
    gs::GameObject* core =
        gs::ModelKit::neonShape(*hullObj, gs::Outline::dart(1.8f, 1.0f, 0.4f), 0.9f, kGlowColor);
    core->transform().setLocalPosition({0, 0.1f, -0.3f});
    // Turned by 180 degrees, each jet blows out behind the ship. At 4 to 7 units a second for 0.25
    // s, a flame is 1 to 1.75 units long.
    for (int i = 0; i < 2; ++i) {
        gs::GameObject* jet =
            child(*hullObj, i == 0 ? "Jet L" : "Jet R", {i == 0 ? -0.7f : 0.7f, 0, -1.8f}, 180);
        auto* flame = jet->addComponent<gs::ParticleSystem>();
        flame->material().setMainTexture(gs::TextureKit::glowDot(16));
        flame->material().setColor(kGlowColor);
        flame->rateOverTime = 40;
        flame->startSpeed = 4, flame->startSpeedMax = 7;
        flame->startLifetime = 0.25f;
        flame->startSize = 0.7f;
        flame->endSizeFactor = 0.2f;
        flame->coneAngle = 12;
        ship->particulas[i] = flame;
    }
    ship->posBala = child(*hullObj, "Muzzle L", {-0.6f, 0, 2.2f});
    ship->posbala2 = child(*hullObj, "Muzzle R", {0.6f, 0, 2.2f});
    // Five directions from one point at the nose, 10 degrees apart; index 2 flies straight ahead.
    for (const float yaw : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f})
        ship->Posiciones.emplace_back(child(*hullObj, "Volley", {0, 0, 2.2f}, yaw));
    ship->disp1 = buildSideGun(*hullObj, "Gun L", -1);
    ship->disp2 = buildSideGun(*hullObj, "Gun R", 1);

    // playerShotPools reaches this pool through shootController, so the pool has to stay on the
    // object stored there.
    gs::GameObject* shooter = w.createObject("ShootController", &root);
    shooter->addComponent<poolCreator>();
    auto* shots = shooter->addComponent<ChangeShoot>();
    for (int i = 0; i < WeaponTable::kCount; ++i) shots->Shoot[i] = shotTemplate(i);
    ship->shootController = shooter;

    gs::GameObject* bubble = w.createObject("Shield", &root);
    bubble->setTag("Shield");
    bubble->setActive(false);
    auto* guard = bubble->addComponent<gs::SphereCollider>();
    // The trigger has the ring's own radius, 3.6, so the shield touches where it is seen to.
    guard->isTrigger = true;
    guard->radius = 3.6f;
    gs::GameObject* ring = gs::ModelKit::neonShape(*bubble, gs::Outline::regular(20, 3.6f), 0.2f, kGlowColor);
    ring->addComponent<NaveCreator>();
    ship->shield = bubble;

    // Comes last because it needs the hull model and the first jet, both made above.
    auto* flyOut = root.addComponent<MovToOrigin>();
    flyOut->child = hullModel;
    flyOut->particulas = ship->particulas[0];
    flyOut->setEnabled(false);  // switched on by the win
}

}  // namespace

// Works out the shape at its natural size and scales it once at the end, so the loadout's larger
// copy keeps the same proportions as the shot.
std::vector<glm::vec2> weaponOutline(int weapon, float scale) {
    namespace O = gs::Outline;
    const auto shape = [weapon] {
        switch (weapon) {
            case 0:
                return O::dart(1.4f, 0.5f, 0.2f);
            case 1:
                // A square scaled by 0.4 one way and 2.4 the other, so the needle is six times as
                // long as it is wide.
                return O::scaled(O::regular(4, 0.5f, 45), {0.4f, 2.4f});
            case 2:
                return O::regular(6, 0.7f);
            case 3:
                return O::regular(3, 0.6f, 90);
            case 4:
                return O::scaled(O::regular(4, 0.6f), {0.7f, 1.3f});
            case 5:
                return O::star(4, 0.8f, 0.3f);
            // Weapon 6, and also any number outside 0 to 5, since this function does not clamp.
            default:
                return O::star(6, 1.1f, 0.5f);
        }
    };
    return O::scaled(shape(), {scale, scale});
}

// Asking twice for a weapon gives the same template. The builder captures the clamped number by
// value, so it does not depend on this call still being there when it runs.
gs::TemplateRef shotTemplate(int weapon) {
    static std::array<gs::TemplateRef, WeaponTable::kCount> templates;
    const int k = WeaponTable::clampWeapon(weapon);
    if (!templates[k])
        templates[k] =
            gs::makeTemplate("Bala" + std::to_string(k), [k](gs::GameObject& root) { buildShot(root, k); });
    return templates[k];
}

gs::TemplateRef playerTemplate() {
    static const gs::TemplateRef ship = gs::makeTemplate("Player", buildPlayer, false);
    return ship;
}

// Gives up to three pools. A ship without a PlayerController gives an empty list, and a gun or
// shooter that is unset or has no pool is passed over.
std::vector<poolCreator*> playerShotPools(const gs::GameObject& ship) {
    std::vector<poolCreator*> pools;
    if (const auto* c = ship.getComponent<PlayerController>()) {
        if (c->shootController)
            if (auto* p = c->shootController->getComponent<poolCreator>()) pools.push_back(p);
        for (const auto& gun : {c->disp1, c->disp2})
            if (gun)
                if (auto* p = gun->getComponent<poolCreator>()) pools.push_back(p);
    }
    return pools;
}

}  // namespace scene
