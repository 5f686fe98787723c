#include "player/PowerUps.h"

#include <algorithm>
#include <cmath>

#include "game/GameController.h"
#include "game/SceneLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "player/BalaManager.h"
#include "player/PlayerController.h"

GS_METHODS(PowerUps)

void PowerUps::awake() {
    vx = vy = 0;
    id = kShield;
    r = gameObject()->getComponent<gs::Rigidbody>();
}

void PowerUps::start() {
    if (auto* look = gameObject()->getComponent<gs::Renderer>()) {
        look->material().setShader("Specular");
        if (id >= 1 && id <= static_cast<int>(kKinds.size())) look->material().setColor(kKinds[id - 1].color);
    }
    if (id >= 1 && id <= static_cast<int>(kKinds.size())) vida = kKinds[id - 1].life;
    startSequence(drift());
}

gs::Sequence PowerUps::drift() {
    while (gameObject()->activeInHierarchy()) {
        vx = static_cast<float>(gs::gameRandom().range(kDriftFrom, kDriftTo));
        vy = static_cast<float>(gs::gameRandom().range(kDriftFrom, kDriftTo));
        co_await gs::waitSeconds(kDriftPeriod);
    }
}

void PowerUps::fixedUpdate() {
    if (r) {
        r->setVelocity({vx, 0, vy});
        const glm::vec3 p = r->position();
        r->setPosition(
            {std::clamp(p.x, limites.xMin, limites.xMax), 0, std::clamp(p.z, limites.zMin, limites.zMax)});
    }
    const float dt = gs::Time::deltaTime();
    time_ += dt;
    // A step along the circle's tangent: a circle of the wobble's radius once every 2 pi seconds, whatever
    // the step's length.
    transform().translate(kWobbleRadius * dt * glm::vec3(std::cos(time_), 0, std::sin(time_)),
                          gs::Space::Self);
}

void PowerUps::onTriggerEnter(gs::Collider& other) {
    const std::string& tag = other.tag();
    if (tag == "Wall") {
        vx = -vx;
        vy = -vy;
        return;
    }
    if (tag != "Shoot") return;
    const bool wasAlive = vida > 0;
    vida -= BalaManager::damageOf(other);
    if (vida > 0) return;
    // Every hit in the second before it goes gives the effect again: the effects themselves take overlaps.
    giveEffect();
    // A speed capsule goes like the others: a spent capsule left drifting would read as one still to shoot.
    if (wasAlive && id >= 1 && id <= static_cast<int>(kKinds.size())) gs::destroy(gameObject(), kRemoval);
}

void PowerUps::giveEffect() const {
    GameController* gc = links::gameController();
    gs::GameObject* shipObject = links::playerShip();
    PlayerController* ship = shipObject ? shipObject->getComponent<PlayerController>() : nullptr;
    switch (id) {
        case 1:
            if (gc) gc->Ayuda();
            break;
        case 2:
            if (gc) gc->Mirror();
            break;
        case 3:
            if (gc) gc->disparoMultiple();
            break;
        case 4:
            if (ship) ship->shieldActive(kShieldSeconds);
            break;
        case 5:
            if (ship) ship->BoostVelocidad();
            break;
        default:
            break;
    }
}
