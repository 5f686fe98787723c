/*
 * Drives a ship's agent at the player's current position, one new destination per physics step.
 * Set-up leaves `move` false and the collider off; the scheduled BeginMove turns both on, and
 * disabling turns both off again. In between, the stop and resume message also flips `move`, which
 * gates the steering.
 */
#include "enemies/Movement1.h"

#include "enemies/MovementCommon.h"
#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

GS_METHODS(Movement1, GS_METHOD(BeginMove), GS_METHOD(Movement))

void Movement1::start() {
    Player = links::playerShip();
    // Drawn once per ship object: a pooled ship keeps its pace for all its lives.
    if (gs::NavAgent* a = movement::agent(*this))
        movement::drawAgentTuning(*a, 3.5f, 12, 10, 21, FactorVelocidad, FactorAceleracion,
                                  FactorVelocidadAngular);
}

void Movement1::getParameter() {
    gs::GameObject& ship = *gameObject();
    movement::beginSetUp(*this);
    move = false;
    movement::showPart(ship, movement::kExplosion, false);
    Player = links::playerShip();
    movement::placeOnMesh(ship);
    ship.setActive(true);
    movement::scheduleBegin(*this);
}

void Movement1::BeginMove() {
    movement::setCollider(*gameObject(), true);
    movement::showPart(*gameObject(), movement::kPortal, false);
    move = true;
}

void Movement1::fixedUpdate() {
    // `Player` is only tested here; the destination comes from the fresh look-up below, which also
    // renews `Player` for the resume message to aim at.
    if (!Player || !move) return;
    // A player not found right now leaves the agent on its last destination.
    if (gs::GameObject* p = player_.get()) {
        Player = p;
        if (gs::NavAgent* a = movement::agent(*this)) a->setDestination(p->transform().position());
    }
}

void Movement1::Movement(float b) {
    movement::chaserMovement(*gameObject(), movement::agent(*this), Player.get(), move, b);
}

void Movement1::onDisable() {
    movement::setCollider(*gameObject(), false);
    move = false;
}
