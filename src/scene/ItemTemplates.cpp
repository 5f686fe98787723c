#include "scene/ItemTemplates.h"

#include <string>

#include "game/GameController.h"
#include "missions/MisionesSuperNova.h"
#include "missions/Mission8.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ModelKit.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "player/ItemEffects.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

constexpr gs::Color kNovaColor{1.0f, 0.85f, 0.4f, 1};
constexpr gs::Color kFreezeColor{0.45f, 0.8f, 1.0f, 1};
constexpr gs::Color kWaveColor{0.75f, 0.45f, 1.0f, 1};
constexpr gs::Color kRescueColor{0.45f, 1.0f, 0.55f, 1};

const gs::TextureRef& glow() {
    return gs::TextureKit::glowDot(64);
}
const gs::TextureRef& ringTexture() {
    return gs::TextureKit::ring(128, 0.85f, 0.1f);
}

gs::SphereCollider* sphere(gs::GameObject& o, float radius) {
    auto* c = o.addComponent<gs::SphereCollider>();
    c->isTrigger = true;
    c->radius = radius;
    return c;
}

// A shot leaves its muzzle faster than a step can see it near the ship: the bomb laid under the ship reaches
// past that first step, so the ship's own fire sets it off once it is armed.
constexpr float kBombReach = 6.5f;

}  // namespace

void buildBomb(gs::GameObject& root, float bodyRadius, float blastRadius, bool upright,
               std::string_view blastName, const gs::Color& color) {
    gs::World& w = root.world();
    root.setTag("Bomba");
    root.addComponent<gs::Rigidbody>()->isKinematic = true;
    auto* bomb = root.addComponent<Bomba>();
    bomb->collidersBomba = {sphere(root, kBombReach)};
    gs::GameObject* blastHolder = &root;
    if (!blastName.empty()) {
        blastHolder = w.createObject(std::string(blastName), &root);
        // Its collider is on only while the bomb has blown, so the tag a ship dies by can stay.
        blastHolder->setTag("Shield");
    }
    bomb->collidersExplosion = {sphere(*blastHolder, blastRadius)};
    bomb->id = 3;
    bomb->colores = {
        {1.0f, 0.55f, 0.2f, 1}, {1.0f, 0.3f, 0.5f, 1}, {0.4f, 1.0f, 0.6f, 1}, {1.0f, 0.9f, 0.4f, 1}};
    gs::GameObject* flat = w.createObject("Looks", &root);
    if (upright) flat->transform().setLocalEulerAngles({-90, 0, 0});
    gs::GameObject* body = w.createObject("Body", flat);
    gs::ModelKit::neonShape(*body, gs::Outline::star(8, bodyRadius, bodyRadius * 0.55f), 0.5f, color);
    bomb->sprite = body;
    gs::GameObject* cover = w.createObject("Cover", flat);
    gs::ModelKit::neonShape(*cover, gs::Outline::regular(16, bodyRadius * 1.3f), 0.1f, color, 0.25f);
    bomb->cobertura = cover;
    gs::GameObject* blast = w.createObject("Blast", flat);
    flatGlow(*blast, "Glow", glow(), color, blastRadius * 2.2f);
    flatGlow(*blast, "Ring", ringTexture(), color, blastRadius * 2);
    bomb->g = blast;
}

namespace {

// A nova: a ring that grows from the ship for `seconds` and kills (or freezes) what it touches.
gs::GameObject* buildNova(gs::World& world, const char* name, const gs::Color& color, float seconds,
                          float size) {
    gs::GameObject* nova = world.createObject(name);
    nova->setActive(false);
    nova->addComponent<gs::Rigidbody>()->isKinematic = true;
    sphere(*nova, 1);
    auto* grow = nova->addComponent<ExpansionNova>();
    grow->duracion = seconds;
    grow->escalaFinal = size;
    flatGlow(*nova, "Ring", ringTexture(), color, 2.2f);
    flatGlow(*nova, "Core", glow(), {glm::vec3(color) * 0.35f, 1}, 1.6f);
    return nova;
}

}  // namespace

void buildItemObjects(gs::World& world, GameController& gc) {
    static const gs::TemplateRef bomb =
        gs::makeTemplate("Bomba", [](gs::GameObject& root) { buildBomb(root, 3, 20, false); });
    static const gs::TemplateRef superBomb =
        gs::makeTemplate("SuperBomba", [](gs::GameObject& root) { buildBomb(root, 4.5f, 45, true); });
    // The cornered ship's rescue: laid flat with the ship's own rotation, wider than a bomb, for a pilot
    // whose deaths rate badly.
    static const gs::TemplateRef rescue = gs::makeTemplate(
        "BombaEmergencia", [](gs::GameObject& root) { buildBomb(root, 3.5f, 30, false, {}, kRescueColor); });
    gc.items = {rescue, superBomb, bomb};
    // Rescues for a whole run, never refilled: the big one, the debug sequence's super bomb, the bomb.
    gc.cantidad = {2, 1, 3};

    gs::GameObject* nova = buildNova(world, "SuperNova", kNovaColor, 1.2f, 70);
    nova->addComponent<SuperNova>();
    nova->addComponent<MisionesSuperNova>();
    nova->addComponent<NovasYMinas>();

    gs::GameObject* freeze = buildNova(world, "FreezeNova", kFreezeColor, Congelar::kLife, 55);
    freeze->setTag("Congelar");
    auto* cold = freeze->addComponent<Congelar>();
    cold->mision = freeze->addComponent<Mission8>();
    gc.GameItems = {nova, freeze};

    // The wave stands on the ship at each pulse: its flash, and its band widening across the ship's way.
    gs::GameObject* wave = world.createObject("Onda");
    wave->setTag("Onda");
    wave->setActive(false);
    gs::GameObject* flash = world.createObject("Flash", wave);
    flash->addComponent<OndaActivation>();
    flatGlow(*flash, "Glow", glow(), kWaveColor, 26);
    gs::GameObject* band = world.createObject("Band", wave);
    band->setTag("Congelar");
    band->transform().setLocalScale(OndaObjeto::kStartScale);
    band->addComponent<gs::Rigidbody>()->isKinematic = true;
    auto* strip = band->addComponent<gs::BoxCollider>();
    strip->isTrigger = true;
    strip->size = {1, 1, 1.5f};
    band->addComponent<OndaObjeto>();
    gs::ModelKit::neonShape(*band, gs::Outline::scaled(gs::Outline::regular(4, 0.7071f, 45), {1, 1.5f}), 0.1f,
                            kWaveColor, 0.3f);
    gc.Onda = wave;

    gs::GameObject* text = world.createObject("ItemText");
    text->setActive(false);
    auto* words = text->addComponent<gs::TextMesh>();
    words->characterSize = 1.6f;
    words->billboard = true;
    words->color = {1, 1, 0.7f, 1};
    gc.ItemText = text;
}

}  // namespace scene
