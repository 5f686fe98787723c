/*
 * Alternates roaming with attacks for one boss and closes its fight. fixedUpdate picks a new
 * random target when the agent nears the last one, while the looping Laser sequence takes the boss
 * over for an attack by clearing move and hands it back by setting it again. A kill reaches the
 * manager on the root, which tells each commander beneath it to stop and explode, then ends the
 * fight through a delayed call so that the blast can be seen.
 */
#include "bosses/Comandante7.h"

#include "bosses/BossLinks.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioManager.h"

GS_METHODS(Comandante7, GS_METHOD(DestoyComandante))
GS_METHODS(Comandante7_Manager, GS_METHOD(DestoyComandante), GS_METHOD(ActivarDefensa), GS_METHOD(endFight))
GS_METHODS(Comandante7_puntas)

namespace {

float wholeSeconds(int from, int to) {
    return static_cast<float>(gs::gameRandom().range(from, to));
}

}  // namespace

// Null when there is neither an agent nor a parent, so callers check it.
gs::GameObject* Comandante7::root() const {
    return navmesh ? navmesh->gameObject() : gameObject()->parent();
}

void Comandante7::start() {
    if (gs::GameObject* a = gs::find(links::kAudioManagerName)) AM = a->getComponent<AudioManager>();
    Rand = roamTarget();
    Player = links::playerShip();
    navmesh = gameObject()->getComponentInParent<gs::NavAgent>();
    if (gs::NavAgent* agent = navmesh.get(); agent && agent->isActiveAndEnabled())
        agent->setDestination(Rand);
    // Its beams need no word from anyone: the attacks begin with the roaming and go on by themselves.
    startSequence(Laser());
}

void Comandante7::fixedUpdate() {
    if (Globals::Pause || !move) return;
    gs::NavAgent* agent = navmesh.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    if (agent->remainingDistance() < kArrived) {
        Rand = roamTarget();
        agent->setDestination(Rand);
    }
}

glm::vec3 Comandante7::roamTarget() {
    const int x = gs::gameRandom().range(-kRoamX, kRoamX);
    const int z = gs::gameRandom().range(-kRoamZ, kRoamZ);
    return {static_cast<float>(x), 2, static_cast<float>(z)};
}

// The bounds check also covers an empty list: Lasers.size() - 1 then wraps round to the largest
// size_t, which is not below a size of 0, and nothing fires.
void Comandante7::fire(size_t beam) const {
    if (beam < Lasers.size() && Lasers[beam]) Lasers[beam]->sendMessage("CreateLaser");
}

void Comandante7::sound(int id) const {
    if (AM) AM->PlayBalaOnShootComandante(id);
}

void Comandante7::stopTrails() const {
    for (size_t i = 0; i < 2 && i < ps.size(); ++i)
        if (ps[i])
            if (auto* trail = ps[i]->getComponent<gs::ParticleSystem>()) trail->stop();
}

void Comandante7::showTrails(bool shown) const {
    for (size_t i = 0; i < 2 && i < ps.size(); ++i)
        if (ps[i]) ps[i]->setActive(shown);
}

// A pass with the roll takes 0.6 + 2 + 0.5 + 2 + 1.5 = 6.6 s and one with the broadside 0.6 + 2 +
// 1.5 = 4.1 s, each followed by 3, 4 or 5 s of roaming. With five emitters the roll fires 0 and 4
// together and then 1.
gs::Sequence Comandante7::Laser() {
    co_await gs::waitSeconds(kFirstAttackAfter);
    for (;;) {
        gs::GameObject* self = root();
        if (!self || !self->activeInHierarchy()) co_return;
        // A ship that was not there as the boss came (dead, waiting for its revival) is looked for again.
        if (!Player) Player = links::playerShip();
        if (!Player) {
            co_await gs::waitSeconds(wholeSeconds(kRoamSecondsFrom, kRoamSecondsTo));
            continue;
        }
        stopTrails();
        // Levels the body under its root, so that each roll starts from the same pose.
        transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        // Must come before the halt, which sends the agent to where it already stands: with move
        // still on, fixedUpdate would see less than kArrived to go and pick a new target.
        move = false;
        gs::NavAgent* agent = navmesh.get();
        if (agent && agent->isActiveAndEnabled()) agent->setDestination(self->transform().position());
        // Draws 0 to 9: 0 to 6 give the roll, 7 to 9 the broadside.
        const int r = gs::gameRandom().range(0, 10);
        const bool roll = r < kRollChances;
        if (roll) {
            // Level with the ship at the boss's own height: the ship rides lower, and a beam aimed down at it
            // would dive under the floor.
            glm::vec3 at = Player->transform().position();
            at.y = self->transform().position().y;
            gs::Tween::lookTo(*self, at, kLookSeconds);
        }
        co_await gs::waitSeconds(kHaltTurn);
        showTrails(false);
        if (roll) {
            // The look turned the root and was over after 0.5 s; the roll turns the body below it.
            // It lasts 3 s, so the beams at 2 s and 2.5 s leave while it still runs.
            gs::Tween::rotateAdd(*gameObject(), {0, 0, kRollDegrees}, kRollSeconds, gs::Space::Self);
            co_await gs::waitSeconds(kRollToBeams);
            fire(0);
            fire(Lasers.size() - 1);
            sound(kChargeSound);
            co_await gs::waitSeconds(kBetweenBeams);
            sound(kShotSound);
            fire(1);
        } else {
            fire(2);
            fire(3);
            sound(kShotSound);
        }
        co_await gs::waitSeconds(kAfterBeams);
        showTrails(true);
        co_await gs::waitSeconds(kTrailsBack);
        // The agent's target is still the spot it halted on, so the next fixedUpdate finds it
        // arrived and chooses a new one.
        move = true;
        agent = navmesh.get();
        if (agent && agent->isActiveAndEnabled()) agent->setIsStopped(false);
        co_await gs::waitSeconds(wholeSeconds(kRoamSecondsFrom, kRoamSecondsTo));
    }
}

void Comandante7::DestoyComandante() {
    dead_ = true;
    move = false;
    stopTrails();
    for (const gs::Ref<gs::GameObject>& beam : Lasers)
        if (beam) beam->setActive(false);
    if (gs::NavAgent* agent = navmesh.get(); agent && agent->isActiveAndEnabled()) agent->setIsStopped(true);
    // Without this Laser would wake from its wait, switch move back on and go on firing.
    stopAllSequences();
    // Caught mid-turn or mid-roll, it stays as it was caught.
    gs::Tween::stopAll(*gameObject());
    if (gs::GameObject* self = root()) gs::Tween::stopAll(*self);
    if (Explosion) Explosion->setActive(true);
}

void Comandante7_Manager::DestoyComandante() {
    if (ending_) return;
    ending_ = true;
    for (Comandante7* unit : gameObject()->getComponentsInChildren<Comandante7>()) {
        // Read before the kill is passed on. With several commanders below, the last one visited
        // would decide the exit side.
        lastKilledX_ = unit->transform().position().x;
        unit->gameObject()->sendMessage("DestoyComandante");
    }
    invoke("endFight", kExplosionShown);
}

void Comandante7_Manager::endFight() {
    bosses::exitOnSideOf(lastKilledX_);
    // Switched off before the post, so whoever hears "MuerteBoss" finds the boss already out of
    // play.
    gameObject()->setActive(false);
    gs::notifications().post(this, "MuerteBoss");
}

void Comandante7_Manager::onDisable() {
    // Delayed calls outlive the object: a boss switched off by a lost level must not end a later one.
    cancelInvoke();
}

void Comandante7_puntas::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Shoot") return;
    if (gs::GameObject* body = gameObject()->parent()) body->sendMessage("onShoot", &other);
}
