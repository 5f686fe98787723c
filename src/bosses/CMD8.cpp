/*
 * Runs boss 8's fight: update hunts the ship or tours the firing spots, and two sequences,
 * disparar for the beams and Balas for the volleys at a spot, take over the timing. They steer
 * update through shared flags. canRotate has two uses: during the beams it tells whether the aim
 * is still free, and in a defence it tells whether the boss stands firing or travels. A defence
 * ends by its count of visits, not by a clock.
 */
#include "bosses/CMD8.h"

#include "bosses/BossLinks.h"
#include "bosses/BossShoot.h"
#include "bosses/ComandanteManager.h"
#include "bosses/Laser.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "services/AudioManager.h"

GS_METHODS(CMD8, GS_METHOD(Iniciar), GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante), GS_METHOD(Dis),
           GS_METHOD(DispararBalas))

void CMD8::awake() {
    nav = gameObject()->getComponent<gs::NavAgent>();
    canRotate = true;
    invokeRepeating("Dis", kFirstBeamsAfter, kBeamsEvery);
    if (gs::GameObject* a = gs::find(links::kAudioManagerName)) AM = a->getComponent<AudioManager>();
}

void CMD8::Iniciar() {
    if (!dead_) iniciar = true;
}

ComandanteManager* CMD8::life() const {
    return gameObject()->getComponentInChildren<ComandanteManager>(true);
}

void CMD8::update() {
    if (!iniciar || dead_) return;
    // A paused game stands still: no game time passes, and nothing turns either.
    if (Globals::Pause || gs::Time::deltaTime() <= 0) return;
    player = links::playerShip();
    if (defensa)
        defenseMode();
    else
        movement();
}

// Height is dropped, so the boss turns only on the plane, and a ship right above or below gives no
// direction and no turn. The share turned grows with frame time: at 60 frames a second, rate 5
// closes about a twelfth of the angle each frame.
void CMD8::turnToPlayer(float rate) {
    if (!player) return;
    gs::Transform& t = transform();
    glm::vec3 to = player->transform().position() - t.position();
    to.y = 0;
    if (glm::length(to) < 1e-4f) return;
    t.setRotation(gs::slerp(t.rotation(), gs::lookRotation(to), gs::Time::deltaTime() * rate));
}

void CMD8::movement() {
    // While the beam sequence runs no destination is set, so the boss holds its halt; once
    // canRotate drops, the aim stays frozen as well.
    if (disparo) {
        if (canRotate) turnToPlayer(kTurn);
        return;
    }
    gs::NavAgent* agent = nav.get();
    if (player && agent && agent->isActiveAndEnabled()) agent->setDestination(player->transform().position());
}

void CMD8::Dis() {
    // One beam sequence at a time, none in a defence and none from a dead boss.
    if (defensa || dead_ || beams_.running()) return;
    beams_ = startSequence(disparar());
}

void CMD8::sound(int clip) {
    if (AM) AM->PlayBalaOnShootComandante(clip);
}

void CMD8::show(const std::array<gs::Ref<gs::GameObject>, 2>& effects, bool on) {
    for (const gs::Ref<gs::GameObject>& e : effects)
        if (e) e->setActive(on);
}

// The beams leave 2 seconds in (1.5 + 0.1 + 0.1 + 0.3) and the halt ends at 5.25, well inside the
// 15 seconds between calls.
gs::Sequence CMD8::disparar() {
    gs::NavAgent* agent = nav.get();
    const bool moving = agent && agent->isActiveAndEnabled();
    const glm::vec3 keptVelocity = moving ? agent->velocity() : glm::vec3(0);
    const float keptAcceleration = agent ? agent->acceleration : 0;
    if (moving) agent->setVelocity(glm::vec3(0));
    // Zeroing the velocity alone would let the agent speed up again toward its destination; with
    // no acceleration it stays put. Both values were saved above and are given back at the end.
    if (agent) agent->acceleration = 0;
    disparo = true;
    canRotate = true;
    co_await gs::waitSeconds(kAimSeconds);
    sound(kChargeClip);
    co_await gs::waitSeconds(kChargeStep);
    show(interior, true);
    co_await gs::waitSeconds(kChargeStep);
    show(together, true);
    co_await gs::waitSeconds(kFlashLead);
    sound(kBeamClip);
    // Freezes the aim just before the beams are made, which leaves the ship a chance to step out
    // of line.
    canRotate = false;
    for (const gs::Ref<Laser>& beam : laser)
        if (beam) beam->CreateLaser();
    show(interior, false);
    co_await gs::waitSeconds(kFlashSeconds);
    show(together, false);
    co_await gs::waitSeconds(kAfterBeams);
    // A defence that began meanwhile owns the turning: it reaches its spots only while the boss may not
    // turn, and would otherwise never end. The halt ends either way.
    if (!defensa) canRotate = true;
    disparo = false;
    if (agent) {
        agent->acceleration = keptAcceleration;
        if (agent->isActiveAndEnabled()) agent->setVelocity(keptVelocity);
    }
}

void CMD8::ActivarDefensa() {
    if (dead_) return;
    defensa = true;
    if (ComandanteManager* l = life()) l->DEFENSA = true;
    gs::Random& r = gs::gameRandom();
    // Both take the same spot, so the first draw on arrival can't pick the spot the boss is
    // standing on.
    location = beforeLocation = r.range(0, static_cast<int>(locationToShoot.size()));
    visitas = 0;
    TotalVisitas = r.range(3, 6);
    // Puts defenseMode in its travelling state; left true, the boss would turn on the spot and not
    // set out.
    canRotate = false;
}

// canRotate true means the volleys of this spot are still going, so the boss only turns; Balas
// clears it, and the next frame travels on.
void CMD8::defenseMode() {
    if (canRotate) {
        turnToPlayer(kDefenceTurn);
        return;
    }
    gs::NavAgent* agent = nav.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->setDestination(locationToShoot[location]);
    if (agent->remainingDistance() > kArrived) return;
    gs::Random& r = gs::gameRandom();
    const int spots = static_cast<int>(locationToShoot.size());
    // Draws again until the spot differs from the last one, which needs at least two spots to end.
    do location = r.range(0, spots);
    while (location == beforeLocation);
    beforeLocation = location;
    // The next spot is set before the halt, so the agent sets off there when Balas releases it.
    agent->setDestination(locationToShoot[location]);
    agent->setIsStopped(true);
    volleys_ = startSequence(Balas());
    // With TotalVisitas at 3, the third arrival ends the defence at once. Its volleys have already
    // been started and play on while the boss can be hit again, and Balas lifts the halt after
    // them.
    if (++visitas >= TotalVisitas) {
        defensa = false;
        if (ComandanteManager* l = life()) l->DEFENSA = false;
    }
}

// Fires 3 to 6 volleys, with one pause before the first and one after each: four volleys hold the
// boss for 3.75 seconds.
gs::Sequence CMD8::Balas() {
    canRotate = true;
    const int n = gs::gameRandom().range(3, 7);
    co_await gs::waitSeconds(kVolleyEvery);
    for (int k = 0; k < n; ++k) {
        DispararBalas();
        co_await gs::waitSeconds(kVolleyEvery);
    }
    if (nav && nav->isActiveAndEnabled()) nav->setIsStopped(false);
    canRotate = false;
}

void CMD8::DispararBalas() {
    bosses::fireVolley(
        {posiciones, disparador.get(), textura, shootVelocity, bosses::Volley::kMuzzleRotation});
}

void CMD8::stopFighting() {
    cancelInvoke();
    if (beams_.running()) stopSequence(beams_);
    if (volleys_.running()) stopSequence(volleys_);
    // disparar switches these effects off itself, but a sequence stopped halfway doesn't get
    // there, and the charge or flash would stay lit.
    show(interior, false);
    show(together, false);
    disparo = false;
    defensa = false;
}

void CMD8::DestoyComandante() {
    if (dead_) return;
    dead_ = true;
    stopFighting();
    if (ComandanteManager* l = life()) l->DEFENSA = false;
    // A dead boss draws no beam: switched off, a beam ends where it is, and kills nothing.
    for (const gs::Ref<Laser>& beam : laser)
        if (beam) beam->gameObject()->setActive(false);
    iniciar = false;
    bosses::fallAndDie(nav.get(), *gameObject());
}

void CMD8::onDisable() {
    // Delayed calls outlive the object: a boss switched off must not halt or fire again.
    stopFighting();
}
