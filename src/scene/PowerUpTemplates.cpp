/*
 * Makes the player's two helpers directly in the world, and the capsule and the explosive as
 * templates to be copied later. The helpers are built once, hidden, and wired to a ship that must
 * already exist, since they take its boundary and its body. Both fire the shared shots from
 * PlayerTemplate, each out of its own pool. buildAllies then gives the helpers, their vanishing
 * effects and their pools to the game controller.
 */
#include "scene/PowerUpTemplates.h"

#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/WeaponTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "player/Ayudante.h"
#include "player/ChangeShoot.h"
#include "player/ItemEffects.h"
#include "player/PlayerController.h"
#include "player/PowerUps.h"
#include "player/clon.h"
#include "scene/EffectBuilders.h"
#include "scene/PlayerTemplate.h"

namespace scene {

namespace {

// The drone in amber, the clone in the ship's shape in violet: beside the ice-cyan ship each reads as a
// helper, not as the ship or an enemy.
constexpr gs::Color kDroneColor{1.0f, 0.72f, 0.3f, 1};
constexpr gs::Color kCloneColor{0.7f, 0.35f, 1.0f, 1};
constexpr gs::Color kBlastColor{1.0f, 0.6f, 0.25f, 1};

// Where an ally vanished: a burst of sparks in its colour, and slower embers that linger on.
gs::GameObject* buildVanish(gs::World& world, const char* name, const gs::Color& color) {
    // Both bursts are children of one hidden object, so switching that object on starts them
    // together.
    gs::GameObject* o = world.createObject(name);
    o->setActive(false);
    // The colour is brightened by 1.6 while alpha stays 1: the drone's amber (1.0, 0.72, 0.3)
    // becomes about (1.6, 1.15, 0.48). The embers keep the plain colour, so they look dimmer.
    addSparks(*o, "Sparks", {glm::vec3(color) * 1.6f, 1}, {60, {10, 26}, {0.5f, 1.1f}, {2.2f, 4}, 2}, true);
    addSparks(*o, "Embers", color, {30, {2, 6}, {1.5f, 3.5f}, {1.4f, 2.6f}, 0.5f, 0.6f}, true);
    return o;
}

// Left hidden; the game controller gets it through buildAllies.
gs::GameObject* buildDrone(gs::World& world, gs::GameObject& player) {
    gs::GameObject* drone = world.createObject(Ayudante::kName);
    drone->setActive(false);
    drone->setTag(Ayudante::kName);
    drone->transform().setPosition({0, 2, 0});
    // Kinematic, so collisions and forces do not push the drone: its own code places it.
    drone->addComponent<gs::Rigidbody>()->isKinematic = true;
    sphereTrigger(*drone, Ayudante::kTargetRange);
    auto* agent = drone->addComponent<gs::NavAgent>();
    agent->updatePosition = false;  // the drone eases itself along
    agent->updateRotation = false;
    auto* helper = drone->addComponent<Ayudante>();
    helper->nav = agent;
    helper->Player = &player;
    // The drone keeps to the ship's boundary; for an object without a PlayerController, Ayudante's
    // own limits stay.
    if (const auto* ship = player.getComponent<PlayerController>()) helper->limites = ship->boundary;
    helper->modelo = gs::ModelKit::neonShape(*drone, gs::Outline::dart(3.2f, 3.0f, 0.8f), 0.5f, kDroneColor);
    // The first muzzle is also the object that holds the pool, and so it is what shootController
    // points at. The second is only a place to fire from.
    gs::GameObject* first = child(*drone, "Muzzle 1", {-0.5f, 0, 1.4f});
    auto* pool = first->addComponent<poolCreator>();
    pool->AmountObjects = 6;
    // Set straight to weapon 0, with no ChangeShoot beside the pool as the clone has.
    pool->objecto = shotTemplate(0);
    helper->shootController = first;
    helper->spawn2 = child(*drone, "Muzzle 2", {0.5f, 0, 1.4f});
    return drone;
}

// Copies the ship's layout by hand: the dart of 4.4 by 3.7, the muzzles at x = -0.6 and 0.6 and
// the five-way volley repeat the numbers in PlayerTemplate.cpp. Change them in both places, or the
// clone will no longer match the ship.
gs::GameObject* buildClone(gs::World& world, gs::GameObject& player) {
    gs::GameObject* mirror = world.createObject("Espejo");
    mirror->setActive(false);
    mirror->addComponent<gs::Rigidbody>()->isKinematic = true;
    auto* clone = mirror->addComponent<clon>();
    clone->player = player.getComponent<gs::Rigidbody>();
    if (const auto* ship = player.getComponent<PlayerController>()) clone->limites = ship->boundary;
    gs::ModelKit::neonShape(*mirror, gs::Outline::dart(4.4f, 3.7f, 1.1f), 0.7f, kCloneColor, 0.55f);
    clone->pos1 = child(*mirror, "Muzzle L", {-0.6f, 0, 2.2f});
    clone->pos2 = child(*mirror, "Muzzle R", {0.6f, 0, 2.2f});
    // Where the ship's side guns would fire from, fanned the same way.
    const std::array<std::pair<float, float>, 4> sides{{{-2.2f, -2}, {-2.2f, -8}, {2.2f, 2}, {2.2f, 8}}};
    // Each pair is an offset in x and a yaw in degrees, so k = 0 is at x = -2.2 turned by -2.
    // posMultiple must have room for all four.
    for (size_t k = 0; k < sides.size(); ++k)
        clone->posMultiple[k] = child(*mirror, "Side", {sides[k].first, 0, 0.6f}, sides[k].second);
    for (const float yaw : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f})
        clone->Posiciones.emplace_back(child(*mirror, "Volley", {0, 0, 2.2f}, yaw));
    // A child of the clone, so hiding the clone takes its shooter with it.
    gs::GameObject* shooter = world.createObject("ShootController", mirror);
    clone->creador = shooter->addComponent<poolCreator>();
    auto* shots = shooter->addComponent<ChangeShoot>();
    for (int i = 0; i < WeaponTable::kCount; ++i) shots->Shoot[i] = shotTemplate(i);
    return mirror;
}

void buildPowerUp(gs::GameObject& root) {
    root.setTag("PowerUp");
    root.addComponent<gs::Rigidbody>();
    // A little wider than the 2.2 octagon, so a touch counts just before the shapes meet.
    sphereTrigger(root, 2.5f);
    auto* body = root.addComponent<gs::MeshRenderer>();
    body->setMesh(gs::ModelKit::extrude(gs::Outline::regular(8, 2.2f, 22.5f), 1.5f));
    auto* capsule = root.addComponent<PowerUps>();
    // Held where the walls still touch it, so it bounces off them.
    capsule->limites = {-180, 180, -80, 80};
    // A white rim, so even the black capsule shows on the dark arena.
    auto* rim = root.world().createObject("Rim", &root)->addComponent<gs::MeshRenderer>();
    // The same octagon as the body, size and turn alike; if one changes the other must follow, or
    // the rim leaves the edge.
    rim->setMesh(gs::ModelKit::bandOutline(gs::Outline::regular(8, 2.2f, 22.5f), 0.3f, 0.8f));
    rim->setMaterial(gs::ModelKit::neon({1, 1, 1, 1}, 0.9f));
}

// The slug and its blast are separate triggers: the root's has radius 1, the child's 12.
void buildExplosive(gs::GameObject& root) {
    root.addComponent<gs::Rigidbody>();
    sphereTrigger(root, 1);
    auto* body = root.addComponent<gs::MeshRenderer>();
    body->setMesh(gs::ModelKit::extrude(gs::Outline::regular(6, 1), 0.6f));
    body->setMaterial(gs::ModelKit::neon(kBlastColor, 1.2f));
    auto* shell = root.addComponent<ShootWithExplotion>();
    gs::GameObject* blast = root.world().createObject("Explosion", &root);
    // While inactive, the blast's trigger and tag affect nothing; ShootWithExplotion holds it
    // through Particulas.
    blast->setActive(false);
    blast->setTag("Shield");  // what a ship dies by
    sphereTrigger(*blast, 12);
    flatGlow(*blast, "Glow", gs::TextureKit::glowDot(64), kBlastColor, 26);
    addSparks(*blast, "Sparks", kBlastColor, {36, {10, 24}, {0.2f, 0.5f}, {0.8f, 1.6f}, 3}, true);
    shell->Particulas = blast;
}

}  // namespace

// Each pool sits on a child of a hidden ally, so the search for it passes true to take in inactive
// objects. Without that the allies' shots would not be listed in gc.shooters.
void buildAllies(gs::World& world, GameController& gc, gs::GameObject& player) {
    gc.ayudante = buildDrone(world, player);
    gc.espejo = buildClone(world, player);
    gc.ayudanteParticles = buildVanish(world, "AyudanteParticles", kDroneColor);
    gc.cloneParticles = buildVanish(world, "CloneParticles", kCloneColor);
    // The level's end clears their shots with the ship's.
    for (const auto& ally : {gc.ayudante, gc.espejo})
        if (auto* pool = ally->getComponentInChildren<poolCreator>(true)) gc.shooters.emplace_back(pool);
}

gs::TemplateRef powerUpTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("PowerUp", buildPowerUp);
    return t;
}

gs::TemplateRef explosiveShotTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("Explosivo", buildExplosive);
    return t;
}

}  // namespace scene
