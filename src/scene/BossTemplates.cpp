#include "scene/BossTemplates.h"

#include <memory>

#include "bosses/CMDAnimationController.h"
#include "bosses/ChangeColorOnImpact.h"
#include "bosses/Comandante1V2.h"
#include "bosses/ComandanteManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "scene/Arena.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

constexpr gs::Color kBoss1Color{1.0f, 0.42f, 0.12f, 1};
constexpr float kWaveRadius = 22;

// The shock wave rings out from the body, holds a moment and is gone; it waits, shrunk to nothing
// inside the body, for the next charge.
std::shared_ptr<const gs::AnimatorController> shockWave() {
    static const auto controller = [] {
        constexpr glm::vec3 kHidden{0.01f, 0.01f, 0.01f};
        auto rest = std::make_shared<gs::AnimationClip>("Quieta");
        rest->localScale({{0, kHidden}});
        auto wave = std::make_shared<gs::AnimationClip>("Onda");
        wave->localScale(
            {{0, kHidden}, {0.5f, glm::vec3(kWaveRadius)}, {0.9f, glm::vec3(kWaveRadius)}, {1.0f, kHidden}});
        auto c = std::make_shared<gs::AnimatorController>();
        c->addState("Quieta", rest);
        c->addState("Onda", wave);
        c->addTrigger("Activar");
        c->addTrigger("Desactivar");
        c->addTransition("Quieta", "Onda").whenTrigger("Activar");
        c->addTransition(gs::AnimatorController::kAnyState, "Quieta").whenTrigger("Desactivar");
        return c;
    }();
    return controller;
}

gs::GameObject* buildShockWave(gs::GameObject& body, Comandante1V2& behaviour) {
    gs::World& w = body.world();
    gs::GameObject* wave = w.createObject("Onda", &body);
    wave->setTag("Boss");  // it kills as the body does
    wave->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto* reach = wave->addComponent<gs::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 1;
    auto* ring = wave->addComponent<gs::MeshRenderer>();
    ring->setMesh(gs::ModelKit::ring(1, 0.9f, 64));
    ring->setMaterial(gs::ModelKit::neon(kBoss1Color, 1.6f));
    auto* anim = wave->addComponent<gs::Animator>();
    anim->setController(shockWave());
    auto* sparks = wave->addComponent<gs::ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->looping = true;
    sparks->rateOverTime = 160;
    sparks->startLifetime = 0.5f;
    sparks->startSpeed = 40;
    sparks->startSpeedMax = 55;
    sparks->startSize = 1.2f;
    sparks->startColor = kBoss1Color;
    sparks->endSizeFactor = 0.2f;
    sparks->maxParticles = 300;
    behaviour.anim = anim;
    behaviour.particulas = sparks;
    return wave;
}

void buildBoss1(gs::GameObject& root) {
    auto* agent = root.addComponent<gs::NavAgent>();
    agent->baseOffset = 2;
    agent->speed = 16;
    agent->acceleration = 24;
    agent->angularSpeed = 160;
    agent->radius = 4;
    auto* staging = root.addComponent<CMDAnimationController>();

    // A broad arrowhead: the rammer leads with its point.
    const std::vector<glm::vec2> outline = gs::Outline::dart(14, 12, 4);
    gs::GameObject* body = gs::ModelKit::neonShape(root, outline, 2.2f, kBoss1Color);
    body->setName("Cuerpo");
    body->setTag("Boss");
    gs::GameObject* core =
        gs::ModelKit::neonShape(*body, gs::Outline::regular(6, 3), 2.6f, {1, 0.85f, 0.6f, 1});
    core->setName("Nucleo");
    // The whole model grows out of a line as it appears.
    for (gs::GameObject* part : {body, core}) {
        part->addComponent<ComandanteCreator>();
        for (gs::GameObject* edge : part->children())
            if (edge->name() == "Outline") edge->addComponent<ComandanteCreator>();
    }
    auto* hit = body->addComponent<gs::CapsuleCollider>();
    hit->isTrigger = true;
    hit->radius = 4.5f;
    hit->height = 13;
    hit->direction = 2;
    auto* life = body->addComponent<ComandanteManager>();
    life->Padre = body;
    life->Vida = 80;
    life->Puntuacion = 10000;  // a won fight earns its level's first star
    life->ContadorDisparos = 10;
    body->addComponent<ChangeColorOnImpact>()->color = {1, 1, 1, 1};
    auto* behaviour = body->addComponent<Comandante1V2>();
    behaviour->myLayerMask = wallMask();
    buildShockWave(*body, *behaviour);

    staging->comandante = body;
    staging->movementScriptContainer = body;
    staging->portal = buildArrivalPortal(root, kBoss1Color, 22, 1.4f);
    gs::GameObject* explosion = buildBossExplosion(root, *body, kBoss1Color, 34);
    staging->explotion = explosion;
    behaviour->explotion = explosion;
}

}  // namespace

gs::TemplateRef boss1Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe1", buildBoss1);
    return boss;
}

}  // namespace scene
