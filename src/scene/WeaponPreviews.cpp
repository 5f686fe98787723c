#include "scene/WeaponPreviews.h"

#include <functional>
#include <tuple>
#include <vector>

#include "enemies/NaveCreator.h"
#include "game/WeaponTable.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "scene/EffectBuilders.h"
#include "scene/PlayerTemplate.h"

namespace scene {

namespace {

// Far below the grid: the camera frames one model at a time from this far in front of it. The shop's stage
// lies well outside the loadout camera's view, and the other way round.
constexpr glm::vec3 kStage{0, -600, 0}, kShopStage{400, -600, 0};
constexpr float kCameraDistance = 36, kSpacing = 30;

// Each weapon's colour; its emblem ahead of the hull is its shot's shape, this many times as large.
constexpr gs::Color kColors[WeaponTable::kCount] = {
    {0.3f, 0.95f, 1.0f, 1}, {0.95f, 0.95f, 1.0f, 1}, {0.35f, 0.5f, 1.0f, 1}, {0.2f, 1.0f, 0.3f, 1},
    {1.0f, 0.55f, 0.2f, 1}, {1.0f, 0.3f, 0.85f, 1},  {1.0f, 0.9f, 0.3f, 1}};
constexpr float kEmblemScale = 3.2f;
// A purchase's sparks: fast cyan-white ones, with slower gem-green glints among them.
constexpr gs::Color kShopSparks{0.55f, 1.0f, 1.0f, 1}, kShopGlints{0.4f, 1.0f, 0.6f, 1};

void onLayer(gs::GameObject& o, int layer) {
    o.setLayer(layer);
    for (gs::GameObject* child : o.children()) onLayer(*child, layer);
}

// A stage of the seven models under `stageName` at `at`, weapon k `step` times k from the first, and the
// camera `cameraName` in front of them.
WeaponPreviews buildStage(gs::World& world, const char* stageName, glm::vec3 at, const char* cameraName,
                          glm::vec3 step) {
    gs::Layers::setName(kWeaponPreviewLayer, "WeaponPreview");
    gs::GameObject* stage = world.createObject(stageName);
    stage->transform().setPosition(at);

    gs::GameObject* cam = world.createObject(cameraName, stage);
    cam->transform().setLocalPosition({0, 0, -kCameraDistance});
    auto* camera = cam->addComponent<gs::Camera>();
    camera->fieldOfView = 30;
    camera->depth = 101;  // over the screens' canvas, in the frame its screen keeps for it
    camera->clearFlags = gs::ClearFlags::DepthOnly;
    camera->cullingMask = 1u << kWeaponPreviewLayer;
    cam->setActive(false);

    gs::GameObject* container = world.createObject("Weapons", stage);
    for (int k = 0; k < WeaponTable::kCount; ++k) {
        gs::GameObject* preview = world.createObject(gs::cat("Weapon", k), container);
        preview->transform().setLocalPosition(step * static_cast<float>(k));
        // Nose up the screen, its top turned most of the way toward the camera.
        preview->transform().setLocalRotation(gs::euler(-68, 0, 0));
        const gs::Color& color = kColors[k];
        gs::GameObject* hull =
            gs::ModelKit::neonShape(*preview, gs::Outline::dart(9, 7.5f, 1.8f), 1.2f, color, 0.35f);
        hull->transform().setLocalPosition({0, 0, -2});
        gs::GameObject* emblem =
            gs::ModelKit::neonShape(*preview, weaponOutline(k, kEmblemScale), 1.6f, color, 0.3f);
        emblem->transform().setLocalPosition({0, 0.8f, 5});
        for (gs::GameObject* part : {hull, emblem}) {
            part->addComponent<NaveCreator>();
            part->setActive(false);
        }
        onLayer(*preview, kWeaponPreviewLayer);
    }
    return {cam, container};
}

}  // namespace

WeaponPreviews buildWeaponPreviews(gs::World& world) {
    return buildStage(world, "WeaponsAntejuego", kStage, "camaraWeaponsAntejuegoMenu", {0, kSpacing, 0});
}

ShopWeaponPreviews buildShopWeaponPreviews(gs::World& world) {
    ShopWeaponPreviews shop{
        buildStage(world, "WeaponsShop", kShopStage, "camaraWeaponsMenu", {kSpacing, 0, 0}), nullptr};
    // Just in front of the shown model: sparks thrown out all round it, gone within the second it shows.
    gs::GameObject* stage = &shop.camera->transform().parent()->gameObject();
    gs::GameObject* burst = world.createObject("ParticlescamaraWeaponsMenu", stage);
    burst->transform().setLocalPosition({0, 0, -6});
    // Each from a sequence of its own, so a purchase leaves every other effect's draws as they were.
    for (const auto& [name, color, speed, seed] : {std::tuple{"Sparks", kShopSparks, glm::vec2{14, 34}, 13},
                                                   std::tuple{"Glints", kShopGlints, glm::vec2{3, 9}, 17}})
        addSparks(*burst, name, color, {100, speed, {0.4f, 0.9f}, {0.5f, 1.3f}, 1.8f, 0.15f}, true)
            ->useOwnRandom(uint64_t(seed));
    onLayer(*burst, kWeaponPreviewLayer);
    burst->setActive(false);
    shop.particles = burst;
    return shop;
}

}  // namespace scene
