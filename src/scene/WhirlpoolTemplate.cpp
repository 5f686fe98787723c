#include "scene/WhirlpoolTemplate.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/RemolinoActiveDesactive.h"
#include "missions/Mission1.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Remolino.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

constexpr gs::Color kSwirlColor{0.7f, 0.3f, 1.0f, 1};
constexpr gs::Color kInnerColor{0.35f, 0.85f, 1.0f, 1};
constexpr gs::Color kTunnelColor{0.4f, 0.9f, 1.0f, 1};
constexpr gs::Color kTunnelFar{0.8f, 0.3f, 1.0f, 1};

// The pull: `fuerza` times the distance from the centre, times the factor of what is pulled. At the rim
// the ship's steering (it closes an eighth of the gap to the stick each step at 50 steps a second) holds a
// drift of pull / 8: 9 units a second against its 30, a drift it can fight anywhere in the volume. Shots
// at 90 a second crossing the volume bend by some 20 degrees; ships drift in at a quarter of that, against
// their drag, and are swallowed when they reach the centre.
constexpr float kFuerza = 1;
constexpr float kShipFactor = 0.5f, kShotFactor = 1, kPlayerFactor = 1.6f;
// The centre: just wider than the ship, so the ship dies only once it has drifted into the core.
constexpr float kCentreRadius = 3;

// Turns its object about its y axis while time runs.
class Giro : public gs::Component {
    GS_COMPONENT(Giro, gs::Component)
  public:
    float gradosPorSegundo = 90;

  protected:
    void update() override { transform().rotate(glm::vec3(0, gradosPorSegundo * gs::Time::deltaTime(), 0)); }
};
GS_METHODS(Giro)

// Steers its particles along a spiral into the centre, on the plane: each turns about the centre at
// `vueltas` radians a second and closes in at `entrada` units a second; one that reaches the core is gone.
class EspiralParticulas : public gs::Component {
    GS_COMPONENT(EspiralParticulas, gs::Component)
  public:
    gs::Ref<gs::ParticleSystem> particles;
    float vueltas = 1.4f, entrada = 9, nucleo = 4;

  protected:
    void update() override {
        if (!particles) return;
        const int n = particles->getParticles(buffer_);
        const glm::vec3 c = transform().position();
        for (int i = 0; i < n; ++i) {
            gs::Particle& p = buffer_[i];
            glm::vec3 r = p.position - c;
            r.y = 0;
            const float d = glm::length(r);
            if (d < nucleo) {
                p.remainingLifetime = 0;
                continue;
            }
            const glm::vec3 in = -r / d;
            const glm::vec3 around{-in.z, 0, in.x};
            p.position.y = c.y;
            p.velocity = around * (vueltas * d) + in * entrada;
        }
        particles->setParticles(buffer_, n);
    }

  private:
    std::vector<gs::Particle> buffer_;
};
GS_METHODS(EspiralParticulas)

// An open spiral arm on the plane from `inner` to `outer`, winding `turns` of a circle, starting at `start`
// degrees.
std::vector<glm::vec2> spiralArm(float inner, float outer, float turns, float start) {
    std::vector<glm::vec2> points;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        const float a = glm::radians(start) + t * turns * glm::two_pi<float>();
        const float r = inner + (outer - inner) * t;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// A set of `arms` spiral arms in a child that turns at `degreesPerSecond`.
void addSwirl(gs::GameObject& parent, const char* name, int arms, float inner, float outer, float width,
              const gs::Color& color, float degreesPerSecond) {
    gs::World& w = parent.world();
    gs::GameObject* swirl = w.createObject(name, &parent);
    swirl->addComponent<Giro>()->gradosPorSegundo = degreesPerSecond;
    for (int k = 0; k < arms; ++k) {
        auto* arm = w.createObject("Arm", swirl)->addComponent<gs::MeshRenderer>();
        arm->setMesh(
            gs::ModelKit::bandOutline(spiralArm(inner, outer, 0.6f, 360.0f * k / arms), width, 0, true));
        arm->setMaterial(gs::ModelKit::neon(color, 1.4f));
    }
}

// A thin ring: the whirlpool's rim and the tunnel's hoops.
const gs::TextureRef& hoop() {
    return gs::TextureKit::ring(128, 0.85f, 0.08f);
}

gs::ParticleSystem* swirlParticles(gs::GameObject& parent) {
    gs::GameObject* o = parent.world().createObject("Particles", &parent);
    auto* p = o->addComponent<gs::ParticleSystem>();
    p->material().setMainTexture(gs::TextureKit::glowDot(16));
    p->material().setColor({glm::vec3(kInnerColor) * 1.6f, 1});
    p->maxParticles = 160;
    p->rateOverTime = 40;
    p->shapeRadius = kWhirlpoolRadius;
    p->startSpeed = 0;
    p->startLifetime = 3, p->startLifetimeMax = 4.5f;
    p->startSize = 1.2f, p->startSizeMax = 2.2f;
    p->endSizeFactor = 0.3f;
    p->startColor = {1, 1, 1, 1};
    p->endColor = {0.6f, 0.3f, 1.0f, 0};
    auto* spiral = o->addComponent<EspiralParticulas>();
    spiral->particles = p;
    auto* emitter = o->addComponent<RemolinoActiveDesactive>();
    emitter->particles = p;
    return p;
}

void setAlpha(gs::GameObject& o, float a) {
    if (auto* s = o.getComponent<gs::SpriteRenderer>()) s->color.w = a;
}

}  // namespace

gs::GameObject* buildWhirlpool(gs::World& world, GameController& gc) {
    gs::GameObject* root = world.createObject("Remolino");
    root->setActive(false);
    root->setTag("Remolino");
    root->transform().setPosition({kWhirlpoolX, 2, kWhirlpoolZ});
    auto* volume = root->addComponent<gs::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kWhirlpoolRadius;
    auto* pull = root->addComponent<Remolino>();
    pull->fuerza = kFuerza;
    pull->FactoresMultiplicativos = {kShipFactor, kShotFactor, kPlayerFactor};

    gs::GameObject* centre = world.createObject("BlackHole", root);
    centre->setTag("BlackHole");
    auto* hole = centre->addComponent<gs::SphereCollider>();
    hole->isTrigger = true;
    hole->radius = kCentreRadius;
    centre->addComponent<CentroRemolino>();
    centre->addComponent<Mission1>();

    // Under the ships: a faint violet haze out to the rim, the rim's ring, the arms, then the dark core with
    // its bright edge on top.
    gs::GameObject* looks = world.createObject("Looks", root);
    looks->transform().setLocalPosition({0, -1.5f, 0});
    flatGlow(*looks, "Haze", gs::TextureKit::glowDot(64), {glm::vec3(kSwirlColor) * 0.35f, 1},
             kWhirlpoolRadius * 2.4f);
    flatGlow(*looks, "Rim", hoop(), {glm::vec3(kSwirlColor) * 0.6f, 1}, kWhirlpoolRadius * 2.3f);
    addSwirl(*looks, "Swirl", 5, 5, kWhirlpoolRadius, 0.9f, kSwirlColor, 70);
    addSwirl(*looks, "Inner", 3, 3.5f, kWhirlpoolRadius * 0.45f, 0.6f, kInnerColor, 160);
    gs::GameObject* core = gs::ModelKit::neonShape(*looks, gs::Outline::regular(32, kCentreRadius * 1.6f),
                                                   0.4f, {0.3f, 0.1f, 0.5f, 1}, 0.6f);
    core->transform().setLocalPosition({0, 0.5f, 0});
    swirlParticles(*root);

    gc.agujero = root;
    return root;
}

void buildWormhole(gs::GameObject& camera, CameraMovement& rig) {
    gs::World& w = camera.world();
    // The mount's y axis runs along the camera's view, so the tunnel turns about it and slides down it.
    gs::GameObject* mount = w.createObject("Wormhole Mount", &camera);
    mount->transform().setLocalEulerAngles({90, 0, 0});
    gs::GameObject* hole = w.createObject("WormHole", mount);
    auto* travel = hole->addComponent<WormHole>();
    travel->initialPosition = {0, 420, 0};
    travel->finalPosition = {0, 20, 0};
    // Three and a half seconds at 60 frames a second: it comes and goes while the level map gives way to the
    // loadout.
    travel->velocidad = 1.0f / 210;
    travel->velocidadGiro = 4;
    travel->direction = 1;
    hole->transform().setLocalPosition(travel->initialPosition);

    // Rings further down the tunnel are smaller and redder; the front one carries the spiral arms.
    constexpr int kRings = 6;
    auto clip = std::make_shared<gs::AnimationClip>("Open");
    for (int i = 0; i < kRings; ++i) {
        const std::string name = "Ring" + std::to_string(i);
        const float t = float(i) / (kRings - 1);
        gs::SpriteRenderer* ring =
            flatGlow(*hole, name.c_str(), hoop(), glm::mix(kTunnelColor, kTunnelFar, t) * 1.2f, 90 - 55 * t);
        ring->gameObject()->transform().setLocalPosition({0, 30.0f * i, 0});
        // Each ring lights up a moment after the one before it, and all fade together at the end.
        clip->alpha({{0, 0}, {0.2f + 0.1f * i, 0}, {0.6f + 0.1f * i, 1}, {2.8f, 1}, {3.5f, 0}}, setAlpha,
                    name);
    }
    addSwirl(*hole, "Arms", 4, 4, 40, 1.2f, kTunnelColor, -120);
    clip->localScale({{0, glm::vec3(0.2f)}, {1, glm::vec3(1)}, {3.5f, glm::vec3(1.3f)}}, "Arms");

    auto controller = std::make_shared<gs::AnimatorController>();
    controller->addState("Idle");
    controller->addState("Open", clip);
    controller->addTrigger("Start");
    controller->addTransition(gs::AnimatorController::kAnyState, "Open").whenTrigger("Start");
    controller->addTransition("Open", "Idle").afterClip();
    hole->addComponent<gs::Animator>()->setController(controller);

    auto* spray = hole->addComponent<gs::ParticleSystem>();
    spray->material().setMainTexture(gs::TextureKit::glowDot(16));
    spray->material().setColor({glm::vec3(kTunnelColor) * 1.5f, 1});
    spray->playOnAwake = false;
    spray->looping = false;
    spray->duration = 3;
    spray->rateOverTime = 60;
    spray->maxParticles = 300;
    spray->shapeRadius = 30;
    spray->startSpeed = 20, spray->startSpeedMax = 60;
    spray->startLifetime = 0.8f, spray->startLifetimeMax = 1.6f;
    spray->startSize = 1.5f, spray->startSizeMax = 3;
    spray->endSizeFactor = 0.2f;

    hole->setActive(false);
    rig.WormHole = hole;
    rig.agujero = spray;
}

}  // namespace scene
