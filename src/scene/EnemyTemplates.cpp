#include "scene/EnemyTemplates.h"

#include <string>

#include "enemies/FreePosition.h"
#include "enemies/FreeRotation.h"
#include "enemies/Movement1.h"
#include "enemies/Movement2.h"
#include "enemies/Movement3.h"
#include "enemies/Movement4.h"
#include "enemies/Movement5.h"
#include "enemies/NaveCreator.h"
#include "enemies/NaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ModelKit.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

// The kill blast's sheet across, in world units: a ship is three to four.
constexpr float kKillBlastSize = 14;

struct Look {
    gs::Color color;
    std::vector<glm::vec2> outline;
};

// Each type is told apart at a glance: chaser, wanderer, sweeper, stalker, teleporter.
Look lookOf(int type) {
    namespace O = gs::Outline;
    switch (type) {
        case 1:
            return {{0.2f, 1.0f, 0.35f, 1}, O::dart(3.2f, 2.4f, 0.8f)};
        case 2:
            return {{0.2f, 0.6f, 1.0f, 1}, O::regular(6, 1.6f)};
        case 3:
            return {{1.0f, 0.25f, 0.2f, 1}, O::scaled(O::regular(4, 1.7f, 45), {1.6f, 0.85f})};
        case 4:
            return {{0.85f, 0.3f, 1.0f, 1}, O::star(5, 1.9f, 0.8f)};
        default:
            return {{1.0f, 0.8f, 0.2f, 1}, O::star(8, 1.8f, 1.1f)};
    }
}

void buildShip(gs::GameObject& root, int type) {
    gs::World& w = root.world();
    const Look look = lookOf(type);
    root.setTag("Nave");
    auto* hit = root.addComponent<gs::CapsuleCollider>();
    hit->isTrigger = true;
    hit->radius = 1.6f;
    hit->height = 3.2f;
    hit->direction = 2;
    if (type != 3) root.addComponent<gs::NavAgent>()->baseOffset = 2;
    // Pulled by the whirlpool, a ship drifts against this and slows back within a second of leaving it.
    root.addComponent<NaveManager>()->arrastre = 3;
    switch (type) {
        case 1:
            root.addComponent<Movement1>();
            break;
        case 2:
            root.addComponent<Movement2>();
            break;
        case 3:
            root.addComponent<Movement3>();
            break;
        case 4: {
            // The stalker's agent takes these as they are: about the others' pace, accelerating and turning
            // as they do on average.
            auto* stalker = root.addComponent<Movement4>();
            stalker->FactorVelocidad = 7;
            stalker->FactorAceleracion = 15;
            stalker->FactorVelocidadAngular = 7000;
            break;
        }
        default:
            root.addComponent<Movement5>();
            break;
    }

    gs::GameObject* model = gs::ModelKit::neonShape(root, look.outline, 0.8f, look.color, 0.55f);
    model->addComponent<NaveCreator>();

    // A kill flashes: the blast, driven past the ship's hue into white at its core, and a dense cloud of
    // sparks in the ship's colour, together about three times the ship across for a few tenths of a second.
    gs::GameObject* explosion = buildExplosion(root, "Explosion", look.color, kKillBlastSize, 3.5f);
    explosion->setActive(false);
    // Thrown out from the wreck on every kill of the pooled ship; the drag holds them round it.
    addSparks(*explosion, "Sparks", {glm::vec3(look.color) * 1.8f, 1},
              {120, {6, 28}, {0.35f, 0.65f}, {4, 7}, 3}, true);

    // The level's points, shown over the wreck while it burns.
    gs::GameObject* points = w.createObject("Points", explosion);
    points->transform().setLocalPosition({0, 0.45f, 0});
    auto* score = points->addComponent<gs::TextMesh>();
    score->characterSize = 0.6f;
    score->billboard = true;
    score->color = {glm::mix(glm::vec3(look.color), glm::vec3(1), 0.6f), 1};
    root.getComponent<NaveManager>()->TextMesh = score;

    buildArrivalPortal(root, look.color, 5, 1.0f);
}

}  // namespace

gs::TemplateRef shipTemplate(int type) {
    static gs::TemplateRef templates[5];
    const int t = type < 1 ? 1 : type > 5 ? 5 : type;
    if (!templates[t - 1])
        templates[t - 1] =
            gs::makeTemplate("N" + std::to_string(t), [t](gs::GameObject& root) { buildShip(root, t); });
    return templates[t - 1];
}

gs::TemplateRef gemTemplate() {
    static const gs::TemplateRef gem = gs::makeTemplate("Gema", [](gs::GameObject& root) {
        root.setTag("Gema");
        root.addComponent<FreePosition>();
        auto* trail = root.addComponent<gs::TrailRenderer>();
        trail->time = 0.3f;
        trail->setMaterial(gs::ModelKit::neon({0.4f, 1.0f, 0.9f, 1}, 1.2f));
        gs::GameObject* visual =
            gs::ModelKit::neonShape(root, gs::Outline::regular(4, 0.6f, 45), 0.4f, {0.4f, 1.0f, 0.9f, 1});
        visual->addComponent<FreeRotation>();  // the gem flashes as it turns
    });
    return gem;
}

}  // namespace scene
