/*
 * Runs the boss in two modes chosen by defenderse: a chase with repeated volleys, or a shielded
 * defence that charges or wanders while ships are called in. Defense trades the repeating call of
 * Disparar for that of instanciarNaves at its start and back at its end, and fixedUpdate reads the
 * flag to pick the movement. Two lives can end the fight, the shots' ComandanteManager and the
 * mines' own manager; murio on each keeps a kill from being paid or carried out twice. The mine
 * life also asks for a defence after enough contacts.
 */
#include "bosses/Comandante9V2.h"

#include "bosses/BossLinks.h"
#include "bosses/BossShoot.h"
#include "bosses/ComandanteManager.h"
#include "enemies/CreatorManager.h"
#include "enemies/NaveCreator.h"
#include "enemies/SpawnBombas.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

GS_METHODS(Comandante9V2, GS_METHOD(Iniciar), GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante),
           GS_METHOD(Disparar), GS_METHOD(instanciarNaves))
GS_METHODS(Comandante9_ManagerV2, GS_METHOD(OnShoot), GS_METHOD(Morir))

void Comandante9V2::start() {
    if (gs::GameObject* m = gs::findWithTag(links::kManagerNavesTag))
        creator = m->getComponent<CreatorManager>();
    if (Shield) Shield->setActive(false);
    // Finds the agent, saves its pace and sets the bursts going, so the bursts run even before
    // Iniciar; movement and fire wait for it.
    Comandante9::start();
    invokeRepeating("Disparar", kFireEvery, kFireEvery);
}

void Comandante9V2::Iniciar() {
    if (!dead_) iniciar = true;
}

ComandanteManager* Comandante9V2::life() const {
    return gameObject()->getComponent<ComandanteManager>();
}

void Comandante9V2::fixedUpdate() {
    if (!iniciar || !Player || Globals::Pause) return;
    if (defenderse) {
        DefenseMovement();
        return;
    }
    gs::NavAgent* a = navmesh.get();
    if (!a || !a->isActiveAndEnabled()) return;
    // DefenseMovement holds the turn at zero for as long as defenderse is up, so the first chasing
    // step after a defence has to give it back.
    if (a->angularSpeed == 0) a->angularSpeed = angularSpeed;
    if (gs::GameObject* ship = links::playerShip()) a->setDestination(ship->transform().position());
}

void Comandante9V2::Disparar() {
    if (iniciar && !dead_) volley_ = startSequence(shooting());
}

gs::Sequence Comandante9V2::shooting() {
    // A volley asked for while one runs is not fired; it only lets the running one be asked for again.
    if (isShooting) {
        isShooting = false;
        co_return;
    }
    isShooting = true;
    for (const gs::Ref<gs::GameObject>& gun : ShootPosition) {
        // Each gun is passed as a list of its own, which spaces the guns kGunEvery apart instead
        // of firing them together.
        const std::vector<gs::Ref<gs::GameObject>> one{gun};
        bosses::fireVolley({one, ShootController.get(), textura, ShootVelocity});
        co_await gs::waitSeconds(kGunEvery);
    }
    isShooting = false;
}

// Going down has two ways: a shield that is showing and has a NaveCreator collapses first, any
// other is switched off at once. The sphere collider follows `up` immediately in both, so a
// collapsing shield no longer touches anything through it.
void Comandante9V2::showShield(bool up) {
    if (!Shield) return;
    auto* build = Shield->getComponent<NaveCreator>();
    if (up) {
        if (build) build->animacionHaciaAdentro = false;
        Shield->setActive(true);
    } else if (Shield->activeSelf() && build) {
        // Collapses, then hides itself.
        build->animacionHaciaAdentro = true;
        build->onEnable = true;
    } else {
        Shield->setActive(false);
    }
    if (auto* sphere = Shield->getComponent<gs::SphereCollider>()) sphere->setEnabled(up);
}

void Comandante9V2::ActivarDefensa() {
    // One defence at a time: a second would arm the ship calls twice and the fire twice at its end.
    if (dead_ || defenderse) return;
    defence_ = startSequence(Defense());
}

gs::Sequence Comandante9V2::Defense() {
    // Draws 0 or 1 for the whole defence: 0 charges at the ship, 1 wanders between random points.
    seguir = gs::gameRandom().range(0, 2);
    randomVector();
    defenderse = true;
    cancelInvoke("Disparar");
    invokeRepeating("instanciarNaves", kShipsEvery, kShipsEvery);
    if (ComandanteManager* l = life()) l->DEFENSA = true;
    showShield(true);
    co_await gs::waitSeconds(kShieldSeconds);
    if (gs::NavAgent* a = navmesh.get()) a->angularSpeed = angularSpeed;
    showShield(false);
    // The shield is on its way down, but DEFENSA, the defence movement and the ship calls stay on
    // through this second wait.
    co_await gs::waitSeconds(kCoverSeconds);
    if (ComandanteManager* l = life()) l->DEFENSA = false;
    cancelInvoke("instanciarNaves");
    invokeRepeating("Disparar", kFireAgainAfter, kFireEvery);
    defenderse = false;
}

void Comandante9V2::DefenseMovement() {
    gs::NavAgent* a = navmesh.get();
    if (a && a->isActiveAndEnabled()) {
        a->angularSpeed = 0;
        if (seguir == 0) {
            // Multiplies the saved pace, not the current one, so repeating this on each step does
            // not make it grow.
            a->speed = speed * Multiplier;
            a->acceleration = aceleration * Multiplier;
            if (gs::GameObject* ship = links::playerShip()) a->setDestination(ship->transform().position());
        } else {
            a->setDestination(punto);
            if (a->remainingDistance() < kPointReached) randomVector();
        }
    }
    if (Padre) {
        gs::Transform& spin = Padre->transform();
        const glm::vec3 e = gs::eulerAngles(spin.rotation());
        // The goal is set kSpinDegrees ahead of the present rotation on each step, and only the
        // kSpinFactor share of the way is covered, so the spin never arrives and goes on. The
        // agent's turn is zero meanwhile, so it does not steer against it.
        spin.setRotation(gs::slerp(spin.rotation(), gs::euler(e.x, e.y + kSpinDegrees, e.z), kSpinFactor));
    }
}

void Comandante9V2::randomVector() {
    gs::Random& r = gs::gameRandom();
    const float x = r.range(limites.xMin, limites.xMax);
    const float z = r.range(limites.zMin, limites.zMax);
    punto = {x, 1, z};
    gs::NavAgent* a = navmesh.get();
    if (a && a->isActiveAndEnabled()) a->setDestination(punto);
}

void Comandante9V2::instanciarNaves() {
    if (!creator || dead_) return;
    const std::vector<int> active = creator->CantidadDeNaves();
    int ships = 0;
    for (size_t t = 0; t < 5 && t < active.size(); ++t) ships += active[t];
    // Checked before the call, so the cap can be passed: with exactly kShipsAtMost ships out,
    // another group of up to nine still comes.
    if (ships > kShipsAtMost) return;
    gs::Random& r = gs::gameRandom();
    int type = r.range(1, 5);
    // The draw gives 1 to 4 and 3 becomes 4, so types 1 and 2 each come a quarter of the time and
    // type 4 half of it.
    if (type == 3) type = 4;
    const int count = r.range(5, 10);
    creator->CrearNave(type, count, 1, 0, glm::vec3(0), 1);
}

void Comandante9V2::stopFighting() {
    cancelInvoke();
    for (gs::SequenceHandle* s : {&volley_, &defence_, &bursts_})
        if (s->running()) stopSequence(*s);
    // A stopped sequence does not get to lower its own flags.
    isShooting = false;
    defenderse = false;
}

void Comandante9V2::DestoyComandante() {
    if (dead_) return;
    dead_ = true;
    stopFighting();
    // Follows the stop of the bursts: a kill in mid-burst would otherwise leave the agent at the
    // multiplied pace.
    restoreBase();
    showShield(false);
    // Whichever life ended it, the other takes nothing more.
    if (ComandanteManager* l = life()) {
        l->murio = true;
        l->DEFENSA = false;
    }
    if (auto* mines = gameObject()->getComponent<Comandante9_ManagerV2>()) mines->murio = true;
    iniciar = false;
    gs::NavAgent* a = navmesh.get();
    gs::GameObject* root = a ? a->gameObject() : gameObject();
    bosses::fallAndDie(a, *root);
}

void Comandante9V2::onDisable() {
    // Delayed calls outlive the object: a boss switched off must not fire or call ships again.
    cancelInvoke();
}

void Comandante9_ManagerV2::start() {
    ActualLife = Vida;
    disparos = 0;
    bosses::placeOnFloor(transform(), kFloorReach, kPlane);
}

void Comandante9_ManagerV2::onEnable() {
    bosses::placeOnFloor(transform(), kFloorReach, kPlane);
}

void Comandante9_ManagerV2::onTriggerEnter(gs::Collider& other) {
    if (!other.compareTag("Shield") || Defensa || murio) return;
    const std::string_view name = other.gameObject()->name();
    // Damage comes off before OnShoot, which can then act on a spent life at the same contact. A
    // "Shield" contact with neither name costs no life but still counts towards the defence.
    if (name == SpawnBombas::kBigBlast) ActualLife -= static_cast<float>(BigMineDamage);
    if (name == SpawnBombas::kLittleBlast) ActualLife -= static_cast<float>(LittleMineDamage);
    OnShoot(&other);
}

// A spent life is dealt with first, so the killing contact never asks for a defence. With
// MaxDisparos at 3, for example, the third contact sends "ActivarDefensa" and the fourth counts as
// the first again.
void Comandante9_ManagerV2::OnShoot(gs::Collider* other) {
    if (murio) return;
    if (ActualLife <= 0) {
        Morir();
        return;
    }
    if (++disparos >= MaxDisparos) {
        if (Padre) Padre->sendMessage("ActivarDefensa");
        disparos = 0;
    }
}

// Without a Padre the life is only marked as ended. Otherwise the shots' life is marked before the
// message goes out, and its points are added only if it had not ended already.
void Comandante9_ManagerV2::Morir() {
    if (murio) return;
    murio = true;
    if (!Padre) return;
    // A kill by the mines is paid as a kill by the shots is, once: the shots' life takes no more after it.
    if (auto* shots = Padre->getComponent<ComandanteManager>(); shots && !shots->murio) {
        shots->murio = true;
        Globals::Puntos += shots->Puntuacion;
    }
    Padre->sendMessage("DestoyComandante");
}
