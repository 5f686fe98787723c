#include "scene/WeaponPreviews.h"

#include <functional>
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

namespace scene {

namespace {

// Far below the grid: the camera frames one model at a time from this far in front of it.
constexpr glm::vec3 kStage{0, -600, 0};
constexpr float kCameraDistance = 36, kSpacing = 30;

// Each weapon's colour, and the shape of its emblem ahead of the hull.
struct Look {
    gs::Color color;
    std::vector<glm::vec2> emblem;
};

Look look(int weapon) {
    namespace O = gs::Outline;
    switch (weapon) {
        case 0:
            return {{0.3f, 0.95f, 1.0f, 1}, O::dart(4.2f, 1.6f, 0.6f)};
        case 1:
            return {{0.95f, 0.95f, 1.0f, 1}, O::scaled(O::regular(4, 1.4f, 45), {0.45f, 2.6f})};
        case 2:
            return {{0.35f, 0.5f, 1.0f, 1}, O::regular(6, 2.2f)};
        case 3:
            return {{0.2f, 1.0f, 0.3f, 1}, O::regular(3, 2.4f, 90)};
        case 4:
            return {{1.0f, 0.55f, 0.2f, 1}, O::scaled(O::regular(4, 2.0f), {0.8f, 1.4f})};
        case 5:
            return {{1.0f, 0.3f, 0.85f, 1}, O::star(4, 2.8f, 1.0f)};
        default:
            return {{1.0f, 0.9f, 0.3f, 1}, O::star(6, 2.8f, 1.3f)};
    }
}

void onLayer(gs::GameObject& o, int layer) {
    o.setLayer(layer);
    for (gs::GameObject* child : o.children()) onLayer(*child, layer);
}

}  // namespace

WeaponPreviews buildWeaponPreviews(gs::World& world) {
    gs::Layers::setName(kWeaponPreviewLayer, "WeaponPreview");
    gs::GameObject* stage = world.createObject("WeaponsAntejuego");
    stage->transform().setPosition(kStage);

    gs::GameObject* cam = world.createObject("camaraWeaponsAntejuegoMenu", stage);
    cam->transform().setLocalPosition({0, 0, -kCameraDistance});
    auto* camera = cam->addComponent<gs::Camera>();
    camera->fieldOfView = 30;
    camera->depth = 101;  // over the screens' canvas, in the frame the loadout keeps for it
    camera->clearFlags = gs::ClearFlags::DepthOnly;
    camera->cullingMask = 1u << kWeaponPreviewLayer;
    cam->setActive(false);

    gs::GameObject* container = world.createObject("Weapons", stage);
    for (int k = 0; k < WeaponTable::kCount; ++k) {
        gs::GameObject* preview = world.createObject(gs::cat("Weapon", k), container);
        preview->transform().setLocalPosition({0, kSpacing * static_cast<float>(k), 0});
        // Nose up the screen, its top turned most of the way toward the camera.
        preview->transform().setLocalRotation(gs::euler(-68, 0, 0));
        const Look l = look(k);
        gs::GameObject* hull =
            gs::ModelKit::neonShape(*preview, gs::Outline::dart(9, 7.5f, 1.8f), 1.2f, l.color, 0.35f);
        hull->transform().setLocalPosition({0, 0, -2});
        gs::GameObject* emblem = gs::ModelKit::neonShape(*preview, l.emblem, 1.6f, l.color, 0.3f);
        emblem->transform().setLocalPosition({0, 0.8f, 5});
        for (gs::GameObject* part : {hull, emblem}) {
            part->addComponent<NaveCreator>();
            part->setActive(false);
        }
        onLayer(*preview, kWeaponPreviewLayer);
    }
    return {cam, container};
}

}  // namespace scene
