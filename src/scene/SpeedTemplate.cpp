#include "scene/SpeedTemplate.h"

#include <cmath>
#include <vector>

#include "game/Acorralar.h"
#include "game/GameController.h"
#include "game/VelocityControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace scene {

namespace {

// The ring sits on the ship wherever it flies, and shows only while the ship is in play; its dashes turn
// slowly so it reads as a gauge rather than a second shield.
class RingOnShip : public gs::Component {
    GS_COMPONENT(RingOnShip, gs::Component)
  public:
    gs::Ref<gs::GameObject> ship, looks, dashes;
    float spin = 40;  // degrees a second

  protected:
    void lateUpdate() override {
        const bool inPlay = ship && ship->activeInHierarchy();
        gs::setShown(looks, inPlay);
        if (!inPlay) return;
        transform().setPosition(ship->transform().position());
        if (dashes) dashes->transform().rotate({0, spin * gs::Time::deltaTime(), 0});
    }
};
GS_METHODS(RingOnShip)

constexpr float kInnerRadius = 5.4f, kDashRadius = 6.5f;
constexpr int kDashes = 12;

std::vector<glm::vec2> arc(float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<glm::vec2> points;
    for (int k = 0; k <= steps; ++k) {
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * float(k) / float(steps));
        points.emplace_back(radius * std::sin(a), radius * std::cos(a));
    }
    return points;
}

gs::MeshRenderer* meshUnder(gs::GameObject& parent, const char* name, gs::MeshRef mesh,
                            const gs::MaterialRef& material) {
    auto* r = parent.world().createObject(name, &parent)->addComponent<gs::MeshRenderer>();
    r->setMesh(std::move(mesh));
    r->setMaterial(material);
    return r;
}

void buildSpeedRing(gs::World& world, GameController& gc) {
    gs::GameObject* root = world.createObject("Velocidad");
    root->setActive(false);
    auto* cycle = root->addComponent<VelocityControl>();
    cycle->player = gc.Player ? gc.Player->getComponent<PlayerController>() : nullptr;
    cycle->color = {0.25f, 0.85f, 1.0f, 1};
    cycle->color2 = {1.0f, 0.18f, 0.12f, 1};
    // Every part of the ring shares the one material the cycle flashes.
    const gs::MaterialRef glow = gs::ModelKit::neon(cycle->color);
    cycle->m = {glow};

    gs::GameObject* looks = world.createObject("Looks", root);
    meshUnder(*looks, "Inner", gs::ModelKit::ring(kInnerRadius + 0.12f, kInnerRadius - 0.12f, 64), glow);
    gs::GameObject* dashes = world.createObject("Dashes", looks);
    const gs::MeshRef dash =
        gs::ModelKit::bandOutline(arc(kDashRadius, -9, 9, 6), gs::ModelKit::kOutlineWidth * 1.4f, 0, true);
    for (int k = 0; k < kDashes; ++k)
        meshUnder(*dashes, "Dash", dash, glow)
            ->transform()
            .setLocalEulerAngles({0, 360.0f * float(k) / kDashes, 0});
    // A soft halo under the lines, so the warning reads at a glance even in a crowd of ships.
    gs::GameObject* halo = world.createObject("Halo", looks);
    halo->transform().setLocalEulerAngles({90, 0, 0});
    halo->transform().setLocalScale(glm::vec3(kDashRadius * 2.4f));
    auto* sprite = halo->addComponent<gs::SpriteRenderer>();
    const gs::TextureRef& haloTexture = gs::TextureKit::ring(128, 0.8f, 0.16f);
    sprite->sprite.texture = haloTexture;
    sprite->sprite.pixelsPerUnit = float(haloTexture->width());
    sprite->setMaterial(glow);
    sprite->color = {1, 1, 1, 0.45f};

    auto* follow = root->addComponent<RingOnShip>();
    follow->ship = gc.Player;
    follow->looks = looks;
    follow->dashes = dashes;
    gc.speedController = root;
}

// Close enough that a ship this near is about to hit; the looks reach past a ship's length and a half.
constexpr float kDetectorRadius = 4, kDetectorReach = 15;

void buildDetector(gs::World& world, GameController& gc) {
    gs::GameObject* root = world.createObject("Acorralar");
    root->addComponent<gs::Rigidbody>()->isKinematic = true;
    auto* touch = root->addComponent<gs::SphereCollider>();
    touch->isTrigger = true;
    touch->radius = kDetectorRadius;
    auto* detector = root->addComponent<Acorralar>();
    detector->player = gc.Player;
    detector->distancia = kDetectorReach;
}

}  // namespace

void buildSpeedObjects(gs::World& world, GameController& gc) {
    buildSpeedRing(world, gc);
    buildDetector(world, gc);
}

}  // namespace scene
