#include "scene/BossTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bosses/BossArrival.h"
#include "bosses/CMD2Movement.h"
#include "bosses/CMD3.h"
#include "bosses/CMD4.h"
#include "bosses/CMD5Movement.h"
#include "bosses/CMD6.h"
#include "bosses/CMD8.h"
#include "bosses/CMDAnimationController.h"
#include "bosses/ChangeColorOnImpact.h"
#include "bosses/Comandante1V2.h"
#include "bosses/Comandante7.h"
#include "bosses/Comandante9V2.h"
#include "bosses/ComandanteManager.h"
#include "bosses/Laser.h"
#include "enemies/NaveCreator.h"
#include "enemies/poolCreator.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/Arena.h"
#include "scene/BossWeaponTemplates.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

constexpr gs::Color kBoss1Color{1.0f, 0.42f, 0.12f, 1};
// Applied as a local scale to a ring and a trigger of size 1, so it is the reach in world units
// only while body and root keep scale 1.
constexpr float kWaveRadius = 22;

// How a boss's body is drawn: its outline, height and colour, and the core inside it.
struct BodyLook {
    std::vector<glm::vec2> outline;
    float height;
    gs::Color color;
    std::vector<glm::vec2> core;
    float coreHeight;
    gs::Color coreColor;
};

// The body "Cuerpo" under the root (tag "Boss": the ship dies on it) with its core "Nucleo"; the whole
// model grows out of a line as it appears.
gs::GameObject* buildBody(gs::GameObject& root, const BodyLook& look) {
    gs::GameObject* body = gs::ModelKit::neonShape(root, look.outline, look.height, look.color);
    body->setName("Cuerpo");
    body->setTag("Boss");
    gs::GameObject* core = gs::ModelKit::neonShape(*body, look.core, look.coreHeight, look.coreColor);
    core->setName("Nucleo");
    for (gs::GameObject* part : {body, core}) {
        part->addComponent<ComandanteCreator>();
        for (gs::GameObject* edge : part->children())
            if (edge->name() == "Outline") edge->addComponent<ComandanteCreator>();
    }
    return body;
}

constexpr glm::vec3 kWaveHidden{0.01f, 0.01f, 0.01f};

// A shock wave's two states: "Quieta", shrunk to nothing inside the body, and "Onda", ringing out by the
// keys `out`; with the triggers "Activar" and "Desactivar". Each boss says what moves it between them.
std::shared_ptr<gs::AnimatorController> waveStates(std::vector<gs::Key<glm::vec3>> out) {
    auto rest = std::make_shared<gs::AnimationClip>("Quieta");
    rest->localScale({{0, kWaveHidden}});
    auto wave = std::make_shared<gs::AnimationClip>("Onda");
    wave->localScale(std::move(out));
    auto c = std::make_shared<gs::AnimatorController>();
    c->addState("Quieta", rest);
    c->addState("Onda", wave);
    c->addTrigger("Activar");
    c->addTrigger("Desactivar");
    return c;
}

// The ring "Onda" under `body` that a shock wave rings out as: tag "Boss" (it kills as the body does), a
// trigger, and the ring drawn `inner` of its radius thick, played by its animator through `states`.
gs::Animator* addWaveRing(gs::GameObject& body, const gs::Color& color, float inner,
                          std::shared_ptr<const gs::AnimatorController> states) {
    gs::GameObject* wave = body.world().createObject("Onda", &body);
    wave->setTag("Boss");
    wave->transform().setLocalScale(kWaveHidden);
    auto* reach = wave->addComponent<gs::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 1;
    auto* ring = wave->addComponent<gs::MeshRenderer>();
    ring->setMesh(gs::ModelKit::ring(1, inner, 64));
    ring->setMaterial(gs::ModelKit::neon(color, 1.6f));
    auto* anim = wave->addComponent<gs::Animator>();
    anim->setController(std::move(states));
    return anim;
}

// The shock wave rings out from the body, holds a moment and is gone; it waits inside the body for the
// next charge.
std::shared_ptr<const gs::AnimatorController> shockWave() {
    static const auto controller = [] {
        auto c = waveStates({{0, kWaveHidden},
                             {0.5f, glm::vec3(kWaveRadius)},
                             {0.9f, glm::vec3(kWaveRadius)},
                             {1.0f, kWaveHidden}});
        c->addTransition("Quieta", "Onda").whenTrigger("Activar");
        c->addTransition(gs::AnimatorController::kAnyState, "Quieta").whenTrigger("Desactivar");
        return c;
    }();
    return controller;
}

gs::GameObject* buildShockWave(gs::GameObject& body, Comandante1V2& behaviour) {
    gs::Animator* anim = addWaveRing(body, kBoss1Color, 0.9f, shockWave());
    gs::GameObject* wave = anim->gameObject();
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

    // A broad arrowhead: the rammer leads with its point. Drawn big enough to read at the fight's camera
    // height (a tenth of the screen's height); its trigger keeps the reach the fight is tuned to (a wider
    // one makes its lunges impossible to slip).
    const std::vector<glm::vec2> outline = gs::Outline::dart(28, 24, 8);
    gs::GameObject* body =
        buildBody(root, {outline, 2.2f, kBoss1Color, gs::Outline::regular(6, 6), 2.6f, {1, 0.85f, 0.6f, 1}});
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

constexpr gs::Color kBoss4Color{1.0f, 0.3f, 0.55f, 1};
constexpr float kBoss4WaveRadius = 24;
constexpr float kBoss4WaveReach = 32;  // how near the ship comes before the wave flares

// Boss 4's wave rings out and stays out until it is told to calm.
std::shared_ptr<const gs::AnimatorController> boss4Wave() {
    static const auto controller = [] {
        auto c = waveStates({{0, kWaveHidden}, {0.4f, glm::vec3(kBoss4WaveRadius)}});
        c->addBool("Activado");
        c->addTransition("Quieta", "Onda").whenTrigger("Activar");
        c->addTransition(gs::AnimatorController::kAnyState, "Quieta").whenTrigger("Desactivar");
        return c;
    }();
    return controller;
}

// The reach "Alcance" that sees the ship come near, and the wave "Onda" it sets off.
gs::NavAgent* addAgent(gs::GameObject& root, float speed, float acceleration, float angularSpeed) {
    auto* agent = root.addComponent<gs::NavAgent>();
    agent->baseOffset = 2;
    agent->speed = speed;
    agent->acceleration = acceleration;
    agent->angularSpeed = angularSpeed;
    agent->radius = 6;
    return agent;
}

void buildBoss4Wave(gs::GameObject& body, CMD4& behaviour) {
    gs::GameObject* reach = body.world().createObject("Alcance", &body);
    reach->setTag("Untagged");  // the player's shots fly through it
    auto* seen = reach->addComponent<gs::SphereCollider>();
    seen->isTrigger = true;
    seen->radius = kBoss4WaveReach;
    gs::Animator* anim = addWaveRing(body, kBoss4Color, 0.88f, boss4Wave());
    auto* onda = reach->addComponent<OndaCMD4>();
    onda->onda = anim;
    onda->padre = &behaviour;
    behaviour.animOnda = anim;
}

void buildBoss4(gs::GameObject& root) {
    addAgent(root, 30, 30, 240);
    auto* staging = root.addComponent<CMDAnimationController>();
    auto* behaviour = root.addComponent<CMD4>();
    behaviour->velocidadNormal = 30;
    behaviour->velocidadDefensa = 60;
    behaviour->shootVelocity = 70;
    behaviour->textura = bossBulletTexture(kBoss4Color);
    behaviour->shootCreator = addBulletPool(root);
    // Five guns fanned across its front, which it keeps on the ship while it stands.
    behaviour->positionShoots = addMuzzles(root, 5, 10, 64);

    // A gun platform: an eight-pointed star round a ring of a core.
    gs::GameObject* body = buildBody(root, {gs::Outline::star(8, 15, 8),
                                            2.4f,
                                            kBoss4Color,
                                            gs::Outline::regular(8, 5, 22.5f),
                                            2.8f,
                                            {1, 0.8f, 0.9f, 1}});
    auto* hit = body->addComponent<gs::SphereCollider>();
    hit->isTrigger = true;
    hit->radius = 11;
    auto* life = body->addComponent<ComandanteManager>();
    life->Padre = &root;
    life->Vida = 90;
    life->Puntuacion = 16000;  // a won fight earns its level's first star
    life->ContadorDisparos = 20;
    body->addComponent<ChangeColorOnImpact>()->color = {1, 1, 1, 1};
    buildBoss4Wave(*body, *behaviour);

    // The burst at each stop of a defence.
    gs::GameObject* burst = root.world().createObject("Estallido", &root);
    burst->setActive(false);
    addSparks(*burst, "Chispas", kBoss4Color, {220, {45, 100}, {0.5f, 1.1f}, {2.5f, 4.5f}, 1.5f, 0.2f}, true);
    flatGlow(*burst, "Brillo", gs::TextureKit::glowDot(32), kBoss4Color, 64);
    behaviour->Explosion = burst;

    staging->comandante = body;
    staging->movementScriptContainer = &root;
    staging->portal = buildArrivalPortal(root, kBoss4Color, 34, 1.4f);
    staging->explotion = buildBossExplosion(root, *body, kBoss4Color, 48);
}

}  // namespace

gs::TemplateRef boss4Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe4", buildBoss4);
    return boss;
}

// Made on the first call and kept from then on, so each caller gets the same template.
gs::TemplateRef boss1Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe1", buildBoss1);
    return boss;
}

namespace {

constexpr gs::Color kBoss5Color{0.15f, 1.0f, 0.8f, 1};
constexpr gs::Color kBoss5Core{0.85f, 1.0f, 0.95f, 1};
constexpr gs::Color kBoss6Color{0.62f, 1.0f, 0.15f, 1};
constexpr gs::Color kBoss6Core{0.95f, 1.0f, 0.8f, 1};

// What a boss body is made of beyond its looks: the trigger the shots strike, its life and its flash.
struct BodyFacts {
    float hitRadius, hitLength;
    float vida;
    int puntuacion;  // at least its level's first star
    int contadorDisparos;
};

// What the shots strike and wear down on a body whose behaviour sits on `root`: its trigger, its life and
// its hit flash.
void armBody(gs::GameObject& root, gs::GameObject& body, const BodyFacts& f) {
    auto* hit = body.addComponent<gs::CapsuleCollider>();
    hit->isTrigger = true;
    hit->radius = f.hitRadius;
    hit->height = f.hitLength;
    hit->direction = 2;
    auto* life = body.addComponent<ComandanteManager>();
    life->Padre = &root;
    life->Vida = f.vida;
    life->Puntuacion = f.puntuacion;
    life->ContadorDisparos = f.contadorDisparos;
    body.addComponent<ChangeColorOnImpact>()->color = {1, 1, 1, 1};
}

// The entry and death staging on `root` for `body`, with the boss's portal and explosion.
void stageBoss(gs::GameObject& root, gs::GameObject& body, const gs::Color& color, float size) {
    auto* staging = root.getComponent<CMDAnimationController>();
    staging->comandante = &body;
    staging->movementScriptContainer = &root;
    staging->portal = buildArrivalPortal(root, color, size, 1.4f);
    staging->explotion = buildBossExplosion(root, body, color, size * 1.5f);
}

void buildBoss5(gs::GameObject& root) {
    addAgent(root, 30, 40, 180);
    root.addComponent<CMDAnimationController>();
    auto* behaviour = root.addComponent<CMD5Movement>();
    // The round, clockwise seen from above, just inside the walls.
    behaviour->Esquinas = {{{-150, 2, 58}, {150, 2, 58}, {150, 2, -58}, {-150, 2, -58}}};
    behaviour->DeltaShootTime = 0.5f;
    behaviour->ShootVelocity = 80;

    // A six-pointed sentry with a bright heart; it fires a fan of five ahead of it.
    const std::vector<glm::vec2> star = gs::Outline::star(6, 17, 9.5f);
    gs::GameObject* body =
        buildBody(root, {star, 2.4f, kBoss5Color, gs::Outline::regular(6, 5.5f, 30), 2.8f, kBoss5Core});
    armBody(root, *body, {11, 30, 120, 20000, 15});
    stageBoss(root, *body, kBoss5Color, 40);
    behaviour->ShootCreator = addBulletPool(root);
    behaviour->textura = bossBulletTexture(kBoss5Color);
    behaviour->balaPosition = addMuzzles(root, 5, 17, 120);
}

void buildBoss6(gs::GameObject& root) {
    addAgent(root, 18, 30, 100);
    root.addComponent<CMDAnimationController>();
    auto* behaviour = root.addComponent<CMD6>();
    behaviour->myLayerMask = wallMask();
    behaviour->shootVelocity = 60;

    // A broad hull carrying two long prongs ahead, one beam at each tip.
    const std::vector<glm::vec2> hull = gs::Outline::scaled(gs::Outline::regular(6, 11, 30), {1.25f, 1.1f});
    gs::GameObject* body =
        buildBody(root, {hull, 2.4f, kBoss6Color, gs::Outline::regular(3, 5.5f), 2.8f, kBoss6Core});
    armBody(root, *body, {12, 34, 120, 21000, 20});
    for (float side : {-1.0f, 1.0f}) {
        gs::GameObject* prong = gs::ModelKit::neonShape(
            *body, gs::Outline::scaled(gs::Outline::regular(4, 1, 45), {2.2f, 11}), 2.2f, kBoss6Color);
        prong->setName("Punta");
        prong->transform().setLocalPosition({side * 9, 0, 12});
        prong->addComponent<ComandanteCreator>();
    }
    stageBoss(root, *body, kBoss6Color, 42);
    // A beam from each prong's tip, straight ahead; held a second and a half at full length.
    for (size_t k = 0; k < behaviour->lasers.size(); ++k) {
        gs::GameObject* tip = root.world().createObject(k == 0 ? "PuntaIzquierda" : "PuntaDerecha", &root);
        tip->transform().setLocalPosition({k == 0 ? -9.0f : 9.0f, 0, 24});
        behaviour->lasers[k] = buildBeam(*tip, "Rayo", {kBoss6Color, 2.5f, 400, 1.5f, false});
    }
    behaviour->balasCreator = addBulletPool(root, "Balas", 40);
    behaviour->textura = bossBulletTexture(kBoss6Color);
    behaviour->spawnPosition = addMuzzles(root, 6, 13, 360);
}

constexpr gs::Color kBoss2Color{0.35f, 0.5f, 1.0f, 1};
constexpr gs::Color kBoss2Core{0.85f, 0.9f, 1.0f, 1};
constexpr float kBoss2Bank = 18;  // degrees the body leans into a turn of its sweep

// The lean into a turn: "CR" one way, "AR" the other, each easing back level.
std::shared_ptr<const gs::AnimatorController> boss2Lean() {
    static const auto controller = [] {
        auto lean = [](const char* name, float roll) {
            auto clip = std::make_shared<gs::AnimationClip>(name);
            clip->localEulerAngles({{0, glm::vec3(0)}, {0.35f, {0, 0, roll}}, {1.0f, glm::vec3(0)}},
                                   "Cuerpo");
            return clip;
        };
        auto c = std::make_shared<gs::AnimatorController>();
        c->addState("Nivelado", nullptr);
        c->addState("Derecha", lean("Derecha", -kBoss2Bank));
        c->addState("Izquierda", lean("Izquierda", kBoss2Bank));
        c->addTrigger("CR");
        c->addTrigger("AR");
        c->addTransition(gs::AnimatorController::kAnyState, "Derecha").whenTrigger("CR");
        c->addTransition(gs::AnimatorController::kAnyState, "Izquierda").whenTrigger("AR");
        return c;
    }();
    return controller;
}

void buildBoss2(gs::GameObject& root) {
    addAgent(root, 40, 60, 220);
    root.addComponent<CMDAnimationController>();
    root.addComponent<gs::Animator>()->setController(boss2Lean());
    auto* behaviour = root.addComponent<CMD2Movement>();
    // The spots sit well inside the walls, two at each side, so the rings it calls stay in the arena.
    behaviour->locations = {{{-110, 2, -45}, {110, 2, -45}, {110, 2, 45}, {-110, 2, 45}}};
    behaviour->izquierda = {-150, 2, 0};
    behaviour->derecha = {150, 2, 0};
    behaviour->maxDisparos = 40;
    behaviour->tiempo = 1;

    // A broad manta of a hull with a lens ahead that the beam leaves from.
    const std::vector<glm::vec2> hull = gs::Outline::scaled(gs::Outline::star(6, 15, 9), {1.5f, 1.0f});
    gs::GameObject* body =
        buildBody(root, {hull, 2.4f, kBoss2Color, gs::Outline::regular(4, 5, 45), 2.8f, kBoss2Core});
    armBody(root, *body, {12, 30, 240, 15000, 40});
    body->addComponent<AuxDenfensa>()->padre = &root;
    gs::GameObject* lens = gs::ModelKit::neonShape(*body, gs::Outline::regular(6, 3.5f), 2.2f, kBoss2Core);
    lens->setName("Lente");
    lens->transform().setLocalPosition({0, 0, 14});
    lens->addComponent<ComandanteCreator>();
    behaviour->hijo = lens;
    gs::SpriteRenderer* shine = flatGlow(*lens, "Brillo", gs::TextureKit::glowDot(32), kBoss2Color, 12);
    behaviour->nieto = shine->gameObject();
    stageBoss(root, *body, kBoss2Color, 40);

    // What shows where it came in, for its first second and a half.
    gs::GameObject* arrival = root.world().createObject("Llegada", &root);
    addSparks(*arrival, "Chispas", kBoss2Color, {160, {30, 70}, {0.6f, 1.2f}, {2, 3.5f}, 1.5f, 1.2f});
    behaviour->inicialParticles = arrival;

    gs::GameObject* muzzle = root.world().createObject("Boca", &root);
    muzzle->transform().setLocalPosition({0, 0, 16});
    gs::GameObject* charge = root.world().createObject("Carga", muzzle);
    charge->setActive(false);
    flatGlow(*charge, "Brillo", gs::TextureKit::glowDot(32), kBoss2Core, 18);
    addSparks(*charge, "Chispas", kBoss2Color, {90, {8, 20}, {0.4f, 0.7f}, {1.5f, 2.5f}, 0.5f, 0.5f}, true);
    behaviour->interior = charge;
    gs::GameObject* together = root.world().createObject("Juntos", muzzle);
    together->setActive(false);
    flatGlow(*together, "Brillo", gs::TextureKit::glowDot(32), kBoss2Color, 26);
    auto* glow = together->addComponent<gs::ParticleSystem>();
    glow->looping = true;
    glow->rateOverTime = 60;
    glow->startLifetime = 0.5f;
    glow->startSpeed = 10;
    glow->startSize = 2;
    glow->startColor = kBoss2Color;
    behaviour->juntos = together;
    // Its beam reaches to the wall ahead and is held while the boss holds still.
    behaviour->rayo = buildBeam(*muzzle, "Rayo", {kBoss2Color, 3, 400, 3.8f, false});
}

}  // namespace

gs::TemplateRef boss2Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe2", buildBoss2);
    return boss;
}

gs::TemplateRef boss5Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe5", buildBoss5);
    return boss;
}

gs::TemplateRef boss6Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe6", buildBoss6);
    return boss;
}

namespace {

constexpr gs::Color kBoss3Color{0.72f, 0.38f, 1.0f, 1};
constexpr gs::Color kBoss3Core{0.95f, 0.88f, 1.0f, 1};
constexpr float kBoss3Vida = 100;

// The look a commander and its clones share: a clone is the commander drawn smaller.
BodyLook swarmLook() {
    return {gs::Outline::star(5, 13, 6.5f),    2.4f, kBoss3Color,
            gs::Outline::regular(5, 4.5f, 36), 2.8f, kBoss3Core};
}

// What the shots strike on a unit of the squad. Its kill is heard by its own behaviour on the body, which
// takes the unit out of play and tells the manager. The squad has no defence.
ComandanteManager* armUnit(gs::GameObject& body, float radius, float vida, int puntuacion) {
    auto* hit = body.addComponent<gs::SphereCollider>();
    hit->isTrigger = true;
    hit->radius = radius;
    auto* life = body.addComponent<ComandanteManager>();
    life->Padre = &body;
    life->Vida = vida;
    life->Puntuacion = puntuacion;
    body.addComponent<ChangeColorOnImpact>()->color = {1, 1, 1, 1};
    return life;
}

void buildBoss3Commander(gs::GameObject& root) {
    addAgent(root, 22, 30, 200);
    gs::GameObject* body = buildBody(root, swarmLook());
    armUnit(*body, 11, kBoss3Vida,
            26000);  // the fight ends with a commander's kill: a won fight earns the first star
    body->addComponent<Comandante3>();
}

gs::TemplateRef boss3CommanderTemplate() {
    static const gs::TemplateRef commander = gs::makeTemplate("comandante3", buildBoss3Commander, false);
    return commander;
}

void buildBoss3Clone(gs::GameObject& root) {
    auto* agent = root.addComponent<gs::NavAgent>();
    agent->baseOffset = 2;
    const BodyLook look = swarmLook();
    gs::GameObject* body = gs::ModelKit::neonShape(root, look.outline, look.height, look.color);
    body->setName("Cuerpo");
    body->setTag("Boss");
    gs::ModelKit::neonShape(*body, look.core, look.coreHeight, look.coreColor)->setName("Nucleo");
    body->addComponent<NaveCreator>();
    // Clones sit on the ship they chase: a shot leaving its gun starts inside one.
    armUnit(*body, 18, kBoss3Vida / 5, 1000);
    body->addComponent<CloneComandante>();
}

void buildBoss3(gs::GameObject& root) {
    auto* manager = root.addComponent<Comandante3_Manger>();
    manager->Clone = boss3CloneTemplate();
    gs::GameObject* sparks = root.world().createObject("Particulas", &root);
    addSparks(*sparks, "Chispas", kBoss3Color, {260, {30, 90}, {0.6f, 1.4f}, {2, 4}, 1.2f, 0.3f});
    manager->Particles = sparks;
    manager->Explosion = buildExplosion(root, "Explosion", kBoss3Color, 44, 1.6f);
    manager->Estallido = buildExplosion(root, "Estallido", kBoss3Color, 14, 1.4f);
    for (gs::GameObject* blast : {manager->Explosion.get(), manager->Estallido.get()})
        blast->setActive(false);
    gs::GameObject* first = root.world().buildChild(root, boss3CommanderTemplate());
    first->setActive(false);
    first->getComponentInChildren<Comandante3>(true)->c3 = manager;
    manager->comandante3 = first;
}

}  // namespace

gs::TemplateRef boss3CloneTemplate() {
    static const gs::TemplateRef clone = gs::makeTemplate("Clone", buildBoss3Clone, false);
    return clone;
}

gs::TemplateRef boss3Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe3", buildBoss3);
    return boss;
}

namespace {

constexpr gs::Color kBoss8Color{0.45f, 0.4f, 1.0f, 1};
constexpr gs::Color kBoss8Core{0.85f, 0.85f, 1.0f, 1};
constexpr float kBoss8TipX = 8, kBoss8TipZ = 22;
constexpr float kBoss8SpotRing = 50;

// A beam tip's charge and flash: hidden glows that the beam sequence shows, the flash throwing sparks
// each time it shows.
void buildBeamCharge(gs::GameObject& tip, CMD8& behaviour, size_t k) {
    gs::GameObject* charge = tip.world().createObject("Carga", &tip);
    flatGlow(*charge, "Brillo", gs::TextureKit::glowDot(32), kBoss8Color, 12);
    addSparks(*charge, "Chispas", kBoss8Core, {40, {4, 10}, {0.2f, 0.35f}, {0.8f, 1.6f}, 0.5f, 0.3f}, true);
    charge->setActive(false);
    gs::GameObject* flash = tip.world().createObject("Destello", &tip);
    flatGlow(*flash, "Brillo", gs::TextureKit::glowDot(32), kBoss8Core, 26);
    addSparks(*flash, "Chispas", kBoss8Color, {60, {30, 70}, {0.3f, 0.6f}, {1.2f, 2.4f}, 1.5f}, true);
    flash->setActive(false);
    behaviour.interior[k] = charge;
    behaviour.together[k] = flash;
}

void buildBoss8(gs::GameObject& root) {
    // Quick to start and to stop, and quick between spots, so a defence's tour ends within half a minute.
    addAgent(root, 30, 80, 140);
    root.addComponent<CMDAnimationController>();
    auto* behaviour = root.addComponent<CMD8>();
    behaviour->shootVelocity = 70;
    // Its firing spots: a ring of five about the middle, near enough each other for a tour of five to end
    // within half a minute.
    for (size_t k = 0; k < behaviour->locationToShoot.size(); ++k) {
        const float a = glm::radians(90.0f + 72.0f * static_cast<float>(k));
        behaviour->locationToShoot[k] = {kBoss8SpotRing * std::cos(a), 2, kBoss8SpotRing * std::sin(a)};
    }

    // A wide arrow of a body with a hull ahead at each side, a beam at each hull's tip.
    const std::vector<glm::vec2> hull = gs::Outline::scaled(gs::Outline::regular(5, 11, 90), {1.3f, 1.1f});
    gs::GameObject* body =
        buildBody(root, {hull, 2.4f, kBoss8Color, gs::Outline::regular(4, 5, 45), 2.8f, kBoss8Core});
    armBody(root, *body, {12, 36, 130, 28000, 20});
    for (float side : {-1.0f, 1.0f}) {
        gs::GameObject* prong = gs::ModelKit::neonShape(
            *body, gs::Outline::scaled(gs::Outline::regular(3, 2, 0), {1.6f, 6}), 2.2f, kBoss8Color);
        prong->setName("Punta");
        prong->transform().setLocalPosition({side * kBoss8TipX, 0, 12});
        prong->addComponent<ComandanteCreator>();
    }
    stageBoss(root, *body, kBoss8Color, 44);
    // Each beam held two seconds and a half at its full, measured length.
    for (size_t k = 0; k < behaviour->laser.size(); ++k) {
        gs::GameObject* tip = root.world().createObject(k == 0 ? "PuntaIzquierda" : "PuntaDerecha", &root);
        tip->transform().setLocalPosition({k == 0 ? -kBoss8TipX : kBoss8TipX, 0, kBoss8TipZ});
        behaviour->laser[k] = buildBeam(*tip, "Rayo", {kBoss8Color, 2.5f, 400, 2.5f, false});
        buildBeamCharge(*tip, *behaviour, k);
    }
    behaviour->disparador = addBulletPool(root, "Balas", 30);
    behaviour->textura = bossBulletTexture(kBoss8Color);
    behaviour->posiciones = addMuzzles(root, 7, 14, 150);
}

}  // namespace

gs::TemplateRef boss8Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe8", buildBoss8);
    return boss;
}

namespace {

constexpr gs::Color kBoss9Color{1.0f, 0.75f, 0.15f, 1};
constexpr gs::Color kBoss9Core{1.0f, 0.95f, 0.75f, 1};
constexpr float kBoss9ShieldRadius = 21;

// The shield: two bright rings round the body that build up out of a line when raised, round a trigger.
gs::GameObject* buildBoss9Shield(gs::GameObject& body) {
    gs::GameObject* shield = body.world().createObject("Shield", &body);
    // Its cover is the body's defence, not a wall: the ship and its shots pass through it.
    shield->setTag("Untagged");
    shield->setActive(false);
    // Lifted off the plane and started off the axes, so every point of the rings has all three of its
    // coordinates to build up from.
    const float lift = 1.5f;
    auto* outer = shield->addComponent<gs::MeshRenderer>();
    outer->setMesh(
        gs::ModelKit::bandOutline(gs::Outline::regular(32, kBoss9ShieldRadius, 5.625f), 1.2f, lift));
    outer->setMaterial(gs::ModelKit::neon(kBoss9Color, 1.8f));
    auto* inner = shield->world().createObject("Anillo", shield)->addComponent<gs::MeshRenderer>();
    inner->setMesh(
        gs::ModelKit::bandOutline(gs::Outline::regular(24, kBoss9ShieldRadius * 0.8f, 7.5f), 0.5f, lift));
    inner->setMaterial(gs::ModelKit::neon(kBoss9Core, 1.2f));
    shield->addComponent<NaveCreator>();
    auto* guard = shield->addComponent<gs::SphereCollider>();
    guard->isTrigger = true;
    guard->radius = kBoss9ShieldRadius;
    return shield;
}

void buildBoss9(gs::GameObject& root) {
    // Slow between its bursts: a burst, and a charging defence, run at three times this.
    addAgent(root, 13, 18, 120);
    auto* staging = root.addComponent<CMDAnimationController>();

    // A round mine-runner: a twelve-pointed rim round a bright hexagon.
    gs::GameObject* body = buildBody(root, {gs::Outline::star(12, 14, 10.5f), 2.4f, kBoss9Color,
                                            gs::Outline::regular(6, 5.5f), 2.8f, kBoss9Core});
    // Both lives and the behaviour sit on the body, which hears its own kill and defence.
    armBody(*body, *body, {11, 22, 130, 27000, 30});
    auto* mines = body->addComponent<Comandante9_ManagerV2>();
    mines->Padre = body;
    mines->Vida = 100;
    mines->BigMineDamage = 25;
    mines->LittleMineDamage = 10;
    mines->MaxDisparos = 4;
    auto* behaviour = body->addComponent<Comandante9V2>();
    behaviour->Padre = body;
    behaviour->limites = {-160, 160, -65, 65};
    behaviour->ShootVelocity = 70;
    behaviour->Shield = buildBoss9Shield(*body);
    stageBoss(root, *body, kBoss9Color, 40);
    staging->movementScriptContainer = body;
    behaviour->ShootController = addBulletPool(root, "Balas", 30);
    behaviour->textura = bossBulletTexture(kBoss9Color);
    // Six guns all round, fired one after the other round the ring.
    behaviour->ShootPosition = addMuzzles(root, 6, 15, 360);
}

}  // namespace

gs::TemplateRef boss9Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe9", buildBoss9);
    return boss;
}

namespace {

constexpr gs::Color kBoss7Color{0.35f, 0.65f, 1.0f, 1};
constexpr gs::Color kBoss7Core{0.85f, 0.93f, 1.0f, 1};
constexpr gs::Color kBoss7Beam{0.55f, 0.8f, 1.0f, 1};

// A prong of boss 7 under `body`: a long diamond at `at`, pointing along `yaw`, whose tip is a hit zone that
// passes its shots to the body. Untagged: the shots fly on through it, and the ship with them.
void addProng(gs::GameObject& body, const glm::vec3& at, float yaw) {
    constexpr float kHalfLength = 7;
    gs::GameObject* prong = gs::ModelKit::neonShape(
        body, gs::Outline::scaled(gs::Outline::regular(4, 1, 0), {1.5f, kHalfLength}), 2.2f, kBoss7Color);
    prong->setName("Punta");
    prong->transform().setLocalPosition(at);
    prong->transform().setLocalEulerAngles({0, yaw, 0});
    for (gs::GameObject* part : {prong, prong->children().front()}) part->addComponent<ComandanteCreator>();
    auto* zone = prong->addComponent<gs::SphereCollider>();
    zone->isTrigger = true;
    zone->radius = 3;
    zone->center = {0, 0, kHalfLength - 2};
    prong->addComponent<Comandante7_puntas>();
    prong->addComponent<ChangeColorOnImpact>()->color = {1, 1, 1, 1};
}

// A trail behind the body: sparks left in the world as the boss goes, fading as they fall behind.
gs::GameObject* addTrail(gs::GameObject& body, const char* name, const glm::vec3& at) {
    gs::GameObject* o = body.world().createObject(name, &body);
    o->transform().setLocalPosition(at);
    o->transform().setLocalEulerAngles({0, 180, 0});
    auto* trail = o->addComponent<gs::ParticleSystem>();
    trail->material().setMainTexture(gs::TextureKit::glowDot(16));
    trail->material().setColor(kBoss7Color);
    trail->playOnEnable = true;  // back at full as soon as it is shown again
    trail->rateOverTime = 45;
    trail->startSpeed = 4;
    trail->startLifetime = 0.7f;
    trail->startSize = 2.2f;
    trail->endSizeFactor = 0.2f;
    trail->coneAngle = 10;
    trail->maxParticles = 60;
    return o;
}

// A beam emitter "Emisor<k>" under the root at `at`, facing `yaw`, with its beam measured to the walls.
gs::GameObject* addEmitter(gs::GameObject& root, int k, const glm::vec3& at, float yaw, float width,
                           float hold) {
    gs::GameObject* emitter = root.world().createObject("Emisor" + std::to_string(k), &root);
    emitter->transform().setLocalPosition(at);
    emitter->transform().setLocalEulerAngles({0, yaw, 0});
    return buildBeam(*emitter, "Rayo", {kBoss7Beam, width, 400, hold, false})->gameObject();
}

void buildBoss7(gs::GameObject& root) {
    // Quick to brake, so a halt stands it still before its turn on the ship is over.
    addAgent(root, 26, 160, 220);
    root.addComponent<Comandante7_Manager>();
    auto* arrival = root.addComponent<BossArrival>();

    // A long hull with two prongs splayed ahead and one out to each flank; a beam at each prong's tip and
    // one at the nose. The beams sit on the root, so the hull's roll leaves them on the play plane.
    const std::vector<glm::vec2> hull = gs::Outline::scaled(gs::Outline::regular(6, 10), {1, 1.35f});
    gs::GameObject* body =
        buildBody(root, {hull, 2.4f, kBoss7Color, gs::Outline::regular(4, 5), 2.8f, kBoss7Core});
    armBody(root, *body, {9, 27, 140, 25000, 10});
    body->getComponent<ComandanteManager>()->oneHitAShot = true;
    auto* behaviour = body->addComponent<Comandante7>();
    for (float side : {-1.0f, 1.0f}) {
        addProng(*body, {side * 6, 0, 13}, side * 20);
        addProng(*body, {side * 13, 0, -2}, side * 90);
    }
    behaviour->ps = {addTrail(*body, "Estela0", {-4, 0, -12}), addTrail(*body, "Estela1", {4, 0, -12})};
    // 0 and the last: the fore prongs' tips, fired together; 1: the nose, half a second after; 2 and 3: the
    // flanks' broadside.
    behaviour->Lasers = {addEmitter(root, 0, {-8.4f, 0, 19.6f}, 0, 2.5f, 1),
                         addEmitter(root, 1, {0, 0, 14.5f}, 0, 3.5f, 1),
                         addEmitter(root, 2, {-20.5f, 0, -2}, -90, 2.5f, 1.2f),
                         addEmitter(root, 3, {20.5f, 0, -2}, 90, 2.5f, 1.2f),
                         addEmitter(root, 4, {8.4f, 0, 19.6f}, 0, 2.5f, 1)};
    behaviour->Explosion = buildBossExplosion(root, *body, kBoss7Color, 60);

    gs::GameObject* flare = root.world().createObject("Aparicion", &root);
    flare->setActive(false);
    addSparks(*flare, "Chispas", kBoss7Color, {180, {15, 50}, {0.6f, 1.4f}, {2, 4}, 1.2f, 0.3f});
    arrival->body = body;
    arrival->flare = flare;
}

}  // namespace

gs::TemplateRef boss7Template() {
    static const gs::TemplateRef boss = gs::makeTemplate("Jefe7", buildBoss7);
    return boss;
}

}  // namespace scene
