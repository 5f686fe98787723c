/*
 * Wanders a ship between random points and breaks the wander with timed teleports. BeginMove
 * starts the motion, and fixedUpdate renews the destination and starts one teleport chain at a
 * time: animacionTeletransport, TeleTrasnport, EnableCollider, MoveAfterTeletransport, each
 * invoking the next. OnTeleTrasnport is the latch that keeps a second chain from starting, and the
 * last stage clears it. The move flag stays true through a teleport, so a false value there means
 * the ship was stopped from outside the chain.
 */
#include "enemies/Movement5.h"

#include "enemies/MovementCommon.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Light.h"

GS_METHODS(Movement5, GS_METHOD(BeginMove), GS_METHOD(Movement), GS_METHOD(animacionTeletransport),
           GS_METHOD(TeleTrasnport), GS_METHOD(EnableCollider), GS_METHOD(MoveAfterTeletransport))

void Movement5::setLight(bool on) {
    if (luz) luz->setEnabled(on);
}

void Movement5::start() {
    if (gs::GameObject* model = movement::part(*gameObject(), movement::kModel)) {
        // The light is looked for on the first child of the model; without one, luz stays empty
        // and setLight does nothing.
        if (gs::Transform* lamp = model->transform().getChild(0))
            luz = lamp->gameObject().getComponent<gs::Light>();
        NaveCreator = model->getComponent<::NaveCreator>();
    }
    // Drawn once in start, so later teleports keep the same interval.
    timeTeletrasnport = static_cast<float>(gs::gameRandom().range(2, 5));
}

void Movement5::getParameter(const std::vector<glm::vec3>& wallPosition) {
    gs::GameObject& ship = *gameObject();
    movement::beginSetUp(*this);
    wall = wallPosition;
    ship.setActive(true);
    // Holds teleports back until BeginMove clears it.
    OnTeleTrasnport = true;
    movement::showPart(ship, movement::kPortal, true);
    if (gs::NavAgent* a = movement::agent(*this))
        movement::drawAgentTuning(*a, 3.5f, 12, 10, 21, FactorVelocidad, FactorAceleracion,
                                  FactorVelocidadAngular);
    movement::placeOnMesh(ship);
    movement::showPart(ship, movement::kExplosion, false);
    movement::scheduleBegin(*this);
}

void Movement5::BeginMove() {
    movement::setCollider(*gameObject(), true);
    movement::showPart(*gameObject(), movement::kPortal, false);
    OnTeleTrasnport = false;
    if (gs::NavAgent* a = movement::agent(*this)) a->setDestination(Destination);
    move = true;
}

void Movement5::fixedUpdate() {
    if (!move) return;
    if (movement::planarDistance(transform().position(), Destination) < kReached) {
        Destination = movement::randomInside(wall);
        if (gs::NavAgent* a = movement::agent(*this)) a->setDestination(Destination);
    }
    // With an interval of 3 s the collapse starts after 2.3 s, the jump comes at 3 s, the collider
    // returns at 4 s and the ship moves on at 4.5 s, when the next count begins.
    if (!OnTeleTrasnport) {
        OnTeleTrasnport = true;
        invoke("animacionTeletransport", timeTeletrasnport - kCollapse);
    }
}

void Movement5::animacionTeletransport() {
    movement::setAgentStopped(movement::agent(*this), true);
    // The ship cannot be hit from here until EnableCollider, which covers both the collapse and
    // the reassembly.
    movement::setCollider(*gameObject(), false);
    setLight(false);
    if (NaveCreator) {
        NaveCreator->animacionHaciaAdentro = true;
        NaveCreator->onEnable = true;
    }
    invoke("TeleTrasnport", kCollapse);
}

void Movement5::TeleTrasnport() {
    // A stopped ship does not jump. It stays collapsed, without collider or light, and asks again
    // every 2 s until Movement(0) sets move.
    if (!move) {
        invoke("TeleTrasnport", kRetry);
        return;
    }
    // Destination and landing point are separate draws, so the ship normally has a way to go after
    // it lands. Swapping the two draws would change a seeded game.
    Destination = movement::randomInside(wall);
    const glm::vec3 landing = movement::randomInside(wall);
    // The agent is moved with the ship: it must not steer back from where it was.
    if (gs::NavAgent* a = movement::agent(*this); a && a->isActiveAndEnabled())
        a->warp(landing);
    else
        transform().setPosition(landing);
    if (NaveCreator) {
        NaveCreator->animacionHaciaAdentro = false;
        NaveCreator->onEnable = true;
    }
    invoke("EnableCollider", kReassemble);
}

void Movement5::EnableCollider() {
    movement::setCollider(*gameObject(), true);
    invoke("MoveAfterTeletransport", kSettle);
}

void Movement5::MoveAfterTeletransport() {
    setLight(true);
    move = true;
    movement::setAgentStopped(movement::agent(*this), false);
    movement::showPart(*gameObject(), movement::kModel, true);
    // Cleared last, which lets the next fixedUpdate schedule another teleport.
    OnTeleTrasnport = false;
}

void Movement5::Movement(float b) {
    movement::holdOrResume(*gameObject(), movement::agent(*this), Destination, move, b);
}

void Movement5::onDisable() {
    // Runs also for a ship switched off before its first start or set-up: nothing here may assume either.
    if (NaveCreator) NaveCreator->animacionHaciaAdentro = false;
    movement::setCollider(*gameObject(), false);
    // The chain can be cut at any stage, so both flags are reset below; a latch left set would
    // block later teleports.
    cancelInvoke();
    move = false;
    OnTeleTrasnport = false;
}
