/*
 * Assembles the object trees of four kinds of pickup and points the script on each at the
 * children, lights and renderers it works with. The template getters build their template on the
 * first call and return the same one after that. The stone carries its whole reward with it as
 * switched-off children, and the splitting orb carries its smaller orbs the same way, so nothing
 * has to be built when one breaks. At scene set-up the game controller receives the stone as a
 * template, but the bonus target goes to a spawner object that must have it before it wakes.
 */
#include "scene/PickupTemplates.h"

#include <array>

#include "enemies/SpawnX2.h"
#include "game/GameController.h"
#include "missions/PiedraMission.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ItemX2.h"
#include "player/PiedraMistica.h"
#include "player/ResistenciaItem.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

constexpr gs::Color kStoneColor{0.75f, 0.35f, 1.0f, 1};
constexpr gs::Color kCrystalColor{0.55f, 0.9f, 1.0f, 1};
constexpr gs::Color kOrbColor{1.0f, 0.6f, 0.25f, 1};
// The grid's three bands, by colour code: gold, magenta, cyan.
constexpr std::array<gs::Color, 3> kBandColors{
    {{1.0f, 0.8f, 0.25f, 1}, {1.0f, 0.3f, 0.75f, 1}, {0.3f, 0.9f, 1.0f, 1}}};

// Sets the collider's bounds only: the stone's outline is written out by hand with its top point
// at 3.2, so a change here must be matched there.
constexpr float kStoneRadius = 3.2f;
// Both the trigger's radius and the scale of the unit-sized star, so what is seen and what is hit
// stay the same size.
constexpr float kTargetRadius = 2.2f;
// The crystal flies in the display's units (reference pixels).
constexpr float kCrystalSize = 46;

gs::GameObject* child(gs::GameObject& parent, const char* name) {
    return parent.world().createObject(name, &parent);
}

// The light gets a child of its own, 3 units above the pickup, so it can be switched without
// touching the rest. The stone keeps that child object, the bonus target keeps the light
// component.
gs::Light* addLight(gs::GameObject& parent, const gs::Color& color, float range, float intensity) {
    gs::GameObject* o = child(parent, "Luz");
    o->transform().setLocalPosition({0, 3, 0});
    auto* light = o->addComponent<gs::Light>();
    light->color = color;
    light->range = range;
    light->intensity = intensity;
    return light;
}

// A glowing band along `outline`, alone: what a target hides at its break is all of it.
gs::MeshRenderer* glowingBand(gs::GameObject& o, const std::vector<glm::vec2>& outline, const gs::Color& c) {
    auto* r = o.addComponent<gs::MeshRenderer>();
    r->setMesh(gs::ModelKit::bandOutline(outline, 0.6f, 0.2f));
    r->setMaterial(gs::ModelKit::neon(c, 1.6f));
    return r;
}

// Kinematic, so forces do not push the pickup about, with a trigger that reports contact without
// blocking anything.
void kinematicTrigger(gs::GameObject& root, float radius) {
    root.addComponent<gs::Rigidbody>()->isKinematic = true;
    sphereTrigger(root, radius);
}

// The crystal, drawn under the in-play display's counter once it flies.
void buildCrystal(gs::GameObject& stone, PiedraMistica& piedra) {
    gs::GameObject* crystal = child(stone, "Cristal");
    crystal->setActive(false);
    auto* flight = crystal->addComponent<CrystalAnimation>();
    crystal->addComponent<PiedraMission>();
    gs::GameObject* look = child(*crystal, "Modelo");
    look->transform().setLocalScale(glm::vec3(kCrystalSize));
    auto* gem = look->addComponent<gs::SpriteRenderer>();
    gem->sprite.texture = gs::TextureKit::glowDot(64);
    // As many pixels to a unit as the dot is wide, so the sprite measures one unit and the scale
    // above makes it 46 across.
    gem->sprite.pixelsPerUnit = 64;
    gem->setMaterial(gs::ModelKit::neon({1, 1, 1, 1}, 0.7f));
    gem->color = kCrystalColor;
    gs::GameObject* core = child(*crystal, "Nucleo");
    // Outlines are built lying flat for the camera overhead; the crystal flies in the display's
    // upright plane, so its core is turned to face it.
    core->transform().setLocalEulerAngles({-90, 0, 0});
    // 46 * 0.32 = 14.72, so the diamond stands about 29 units tall and, narrowed to 0.7, about 21
    // wide.
    core->transform().setLocalScale(glm::vec3(kCrystalSize * 0.32f));
    glowingBand(*core, gs::Outline::scaled(gs::Outline::regular(4, 1, 0), {0.7f, 1}), kCrystalColor);
    gs::GameObject* sparkle = child(*crystal, "Brillo");
    sparkle->setActive(false);
    auto* sparks = sparkle->addComponent<gs::ParticleSystem>();
    sparks->material().setMainTexture(gs::TextureKit::glowDot(16));
    sparks->material().setColor(kCrystalColor);
    sparks->maxParticles = 60;
    sparks->rateOverTime = 40;
    sparks->startSpeed = 20, sparks->startSpeedMax = 60;
    sparks->startLifetime = 0.3f, sparks->startLifetimeMax = 0.6f;
    flight->child = sparks;
    gs::GameObject* burst = child(*crystal, "Explotion");
    burst->setActive(false);
    addSparks(*burst, "Chispas", kCrystalColor, {40, {60, 180}, {0.3f, 0.6f}, {6, 12}, 2}, true);
    flight->Explotion = burst;
    piedra.Cometa = crystal;
}

void buildStone(gs::GameObject& root) {
    root.setTag("Piedra");
    root.addComponent<gs::Rigidbody>()->isKinematic = true;
    auto* collider = root.addComponent<gs::MeshCollider>();
    collider->isTrigger = true;
    // The bounds are given by hand, a cube 6.4 on a side, which reaches 3.2 each way and so covers
    // the outline.
    collider->setLocalBounds({0, 0, 0}, glm::vec3(kStoneRadius * 2));
    auto* piedra = root.addComponent<PiedraMistica>();
    const std::vector<glm::vec2> outline{{0, 3.2f},      {2.4f, 2.1f},   {3.1f, -0.4f}, {1.6f, -2.9f},
                                         {-1.3f, -3.1f}, {-3.0f, -1.0f}, {-2.3f, 2.0f}};
    gs::GameObject* body = child(root, "Modelo");
    auto* mesh = body->addComponent<gs::MeshRenderer>();
    mesh->setMesh(gs::ModelKit::extrude(outline, 2));
    // The body takes 30% of the stone's colour, about (0.23, 0.11, 0.3), so the bright edge stands
    // out against it.
    mesh->setMaterial(gs::ModelKit::solid({glm::vec3(kStoneColor) * 0.3f, 1}));
    // Shown only once the stone has come: it is laid without a look for its first 0.4 s.
    mesh->setEnabled(false);
    // The edge is a renderer of its own, so it has to start hidden too, or its glow would give the
    // stone away while the body is still unseen.
    glowingBand(*child(*body, "Borde"), outline, kStoneColor)->setEnabled(false);
    piedra->renderer = mesh;
    piedra->luz = addLight(root, kStoneColor, 14, 1.2f)->gameObject();
    gs::GameObject* explosion = child(root, "Explosion");
    explosion->setActive(false);
    addSparks(*explosion, "Chispas", kStoneColor, {60, {8, 26}, {0.4f, 0.9f}, {0.6f, 1.4f}, 2});
    flatGlow(*explosion, "Destello", gs::TextureKit::glowDot(64), kStoneColor, 12);
    piedra->Explosion = explosion;
    buildCrystal(root, *piedra);
}

void buildBonusTarget(gs::GameObject& root) {
    root.setActive(false);  // the grid's pool holds them switched off
    root.setTag(ItemX2::kTag);
    kinematicTrigger(root, kTargetRadius);
    auto* target = root.addComponent<ItemX2>();
    target->luz = addLight(root, kBandColors[0], 9, 0.1f);
    gs::GameObject* portal = buildArrivalPortal(root, {1, 1, 1, 1}, 7, 1.6f);
    target->portal = portal;
    // Relies on the portal's sprite sitting on the very object buildArrivalPortal returns, not on
    // a child.
    target->sprites.emplace_back(portal->getComponent<gs::SpriteRenderer>());
    gs::GameObject* body = child(root, "Item");
    body->transform().setLocalScale(glm::vec3(kTargetRadius));
    // Both lists grow in step, so one colour code indexes either: 0 gold, 1 magenta, 2 cyan.
    for (const gs::Color& c : kBandColors) {
        target->colores1.push_back(c);
        target->colores.push_back(gs::ModelKit::neon(c, 0.9f));
    }
    target->render = glowingBand(*body, gs::Outline::star(4, 1, 0.45f), kBandColors[0]);
    target->item = body;
    gs::GameObject* brk = child(root, "Particulas");
    brk->setActive(false);
    target->Explotion =
        addSparks(*brk, "Chispas", kBandColors[0], {30, {8, 22}, {0.3f, 0.5f}, {0.5f, 1.1f}, 2}, true);
    target->particulas = brk;
    // Comes last, once the colour lists, light, sprites, band and sparks are all in place.
    target->SetColors(0);
}

// One orb of the splitting family, with its children built under the same holder.
ResistenciaItem* buildOrb(gs::GameObject& holder, int capa, const char* name) {
    gs::GameObject* o = child(holder, name);
    // The radius shrinks by 0.5 a layer: 1.9, 1.4, then 0.9. The band below repeats the sum, so
    // change both together.
    kinematicTrigger(*o, 2.4f - 0.5f * static_cast<float>(capa));
    auto* orb = o->addComponent<ResistenciaItem>();
    orb->capa = capa;
    // Life falls with the layer: 3, 2, then 1.
    orb->vida = 4 - capa;
    glowingBand(*o, gs::Outline::regular(10, 2.4f - 0.5f * static_cast<float>(capa)), kOrbColor);
    // Layers 1 and 2 each build two orbs of the next, 1 + 2 + 4 = 7 in all, and layer 3 ends the
    // recursion. All hang from the holder, not from the orb they come out of, so switching a
    // parent off leaves its children free to appear. The names Capa3a and Capa3b each occur twice,
    // so reach those orbs through hijo1 and hijo2, not by name.
    if (capa < 3) {
        orb->hijo1 = buildOrb(holder, capa + 1, capa == 1 ? "Capa2a" : "Capa3a");
        orb->hijo2 = buildOrb(holder, capa + 1, capa == 1 ? "Capa2b" : "Capa3b");
        orb->hijo1->gameObject()->setActive(false);
        orb->hijo2->gameObject()->setActive(false);
    }
    return orb;
}

void buildOrbitingTarget(gs::GameObject& root) {
    root.addComponent<gs::Rigidbody>()->isKinematic = true;
    auto* collider = root.addComponent<gs::MeshCollider>();
    collider->isTrigger = true;
    // A box 3 wide and deep, to fit the hexagon of radius 1.5.
    collider->setLocalBounds({0, 0, 0}, {3, 2, 3});
    auto* rotation = root.addComponent<RotationItem>();
    gs::GameObject* mesh = child(root, "Mesh");
    glowingBand(*mesh, gs::Outline::regular(6, 1.5f), kOrbColor);
    rotation->mesh = mesh;
    gs::GameObject* brk = child(root, "Particulas");
    brk->setActive(false);
    addSparks(*brk, "Chispas", kOrbColor, {30, {8, 22}, {0.3f, 0.5f}, {0.5f, 1.1f}, 2}, true);
    rotation->particulas = brk;
    // Made once and shared by every copy of the target. The one transition goes from Visible to
    // Desaparecer and none leads back.
    static const auto controller = [] {
        auto c = std::make_shared<gs::AnimatorController>();
        c->addState("Visible");
        c->addState("Desaparecer");
        c->addTrigger("Desaparecer");
        c->addTransition("Visible", "Desaparecer").whenTrigger("Desaparecer");
        return c;
    }();
    root.addComponent<gs::Animator>()->setController(controller);
}

}  // namespace

gs::TemplateRef mysticStoneTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("PiedraMistica", buildStone);
    return t;
}

gs::TemplateRef bonusTargetTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("ItemX2", buildBonusTarget);
    return t;
}

gs::TemplateRef splittingOrbTemplate() {
    // The root is a bare holder: the script, body and trigger are on the orbs beneath it, starting
    // with layer 1.
    static const gs::TemplateRef t =
        gs::makeTemplate("Resistencia", [](gs::GameObject& root) { buildOrb(root, 1, "Capa1"); });
    return t;
}

gs::TemplateRef orbitingTargetTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("RotationItem", buildOrbitingTarget);
    return t;
}

void buildPickupObjects(gs::World& world, GameController& gc) {
    gc.piedraMistica = mysticStoneTemplate();
    gs::GameObject* grid = world.createObject("SpawnX2");
    grid->setActive(false);  // its pool is made as it wakes, from the template set here
    auto* spawn = grid->addComponent<SpawnX2>();
    spawn->x2 = bonusTargetTemplate();
    grid->setActive(true);
    // The controller gets the live spawner here, not a template as with the stone.
    gc.objetoX2 = grid;
}

}  // namespace scene
