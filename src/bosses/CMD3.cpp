/*
 * Runs a fight in which commanders bud pooled clones and the clones merge into further commanders
 * until nothing is left in play. Commanders ask the manager for clones; a request past the quota
 * starts the gathering while more commanders are allowed, arriving clones report back, and the
 * last report starts the merge, which adds a commander and resets the cycle. A killed unit first
 * switches its own root off and then tells the manager, which ends the fight if it finds nothing
 * active. The quota, the arrival count and the state flag are shared by all commanders.
 */
#include "bosses/CMD3.h"

#include <algorithm>

#include "bosses/BossLinks.h"
#include "bosses/ComandanteManager.h"
#include "enemies/CreatorManager.h"
#include "enemies/NaveCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioManager.h"

// invoke() takes its method by name, so a method scheduled that way below and its entry here must
// be renamed together.
GS_METHODS(Comandante3_Manger, GS_METHOD(ActivateComandante), GS_METHOD(DestoyComandante),
           GS_METHOD(ActivarDefensa), GS_METHOD(Retirarse), GS_METHOD(Destruir))
GS_METHODS(Comandante3, GS_METHOD(Move), GS_METHOD(ActivateClone), GS_METHOD(DestoyComandante),
           GS_METHOD(ActivarDefensa))
GS_METHODS(CloneComandante, GS_METHOD(DestoyComandante), GS_METHOD(ActivarDefensa))

namespace {

constexpr int kSoundClone = 7, kSoundCollapse = 8, kSoundMerge = 6;

float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A unit's behaviour sits on its root's first child, so the order of children matters; a childless
// root gives null, which each caller checks.
gs::GameObject* bodyOf(gs::GameObject& unitRoot) {
    return unitRoot.children().empty() ? nullptr : unitRoot.children().front();
}

void playEffect(AudioManager* am, int id) {
    if (am) am->PlayEfectosSonido(id);
}

// A collapsing body's effect set back to build the body up at its next showing.
void buildUpNextTime(gs::GameObject& body) {
    if (auto* creator = body.getComponent<NaveCreator>()) {
        creator->onEnable = true;
        creator->animacionHaciaAdentro = false;
    }
}

}  // namespace

// --- Manager

void Comandante3_Manger::onEnable() {
    if (Particles && comandante3) {
        Particles->transform().setPosition(comandante3->transform().position());
        if (auto* ps = Particles->getComponentInChildren<gs::ParticleSystem>(true)) ps->play();
    }
    // The entry effect plays first and the commander is switched on only after this delay.
    invoke("ActivateComandante", kEntrySeconds);
}

void Comandante3_Manger::start() {
    if (gs::GameObject* am = gs::find(links::kAudioManagerName)) AM = am->getComponent<AudioManager>();
    for (int i = 0; i < CantidadMaxClones && Clone; ++i) {
        gs::GameObject* clone = gs::instantiate(Clone, gameObject());
        clone->setActive(false);
        CloneList.emplace_back(clone);
    }
    // Merged commanders are made from these unused copies, not from one another, so the random
    // speed gained in one merge never adds to that of the next.
    for (int i = 0; i < MaxCantidadComandantes && comandante3; ++i) {
        gs::GameObject* copy = world()->instantiate(*comandante3, comandante3->transform().position(),
                                                    comandante3->transform().rotation(), gameObject());
        copy->setActive(false);
        copias.emplace_back(copy);
    }
    // The first commander is counted while still hidden. The first merge therefore uses copias[1],
    // and a cap of 4 leaves room for three merges.
    CantidadComandantes = 1;
    if (comandante3) ComandanteList.emplace_back(comandante3.get());
}

void Comandante3_Manger::ActivateComandante() {
    if (comandante3 && !ended_) comandante3->setActive(true);
}

// Not a plain query: a yes uses up one clone of the quota, and a no may start the gathering. With
// a maximum of 15 it says yes while the count is 0 to 13, so 14 clones go out; a lone commander's
// fifth batch of three gets two, and its third request is refused. The quota counts clones handed
// out, so a kill gives nothing back.
bool Comandante3_Manger::stillAvaliableClones() {
    if (CantidadClones + 1 < CantidadMaxClones) {
        ++CantidadClones;
        return true;
    }
    // state keeps later refusals, from the same batch or another commander, from starting a second
    // gathering.
    if (!state && CantidadComandantes < MaxCantidadComandantes) {
        state = true;
        startSequence(sendMessageToClone());
    }
    return false;
}

// Finds a free clone but does not reserve it: until the caller activates it, the next call returns
// the same one. Null when the whole pool is in play.
gs::GameObject* Comandante3_Manger::addClone(bool sonido) {
    for (const auto& clone : CloneList)
        if (clone && !clone->activeInHierarchy()) {
            if (sonido) playEffect(AM.get(), kSoundClone);
            return clone.get();
        }
    return nullptr;
}

gs::Sequence Comandante3_Manger::sendMessageToClone() {
    co_await gs::waitSeconds(kConvergeAfter);
    for (const auto& clone : CloneList) {
        // The ship is read after the wait, and the loop never pauses, so all the clones get the
        // same point. The merge later places its commander there too.
        if (!clone || !clone->activeInHierarchy()) continue;
        const gs::GameObject* player = links::playerShip();
        PosicionFinClones = player ? player->transform().position() : glm::vec3(0);
        if (gs::GameObject* body = bodyOf(*clone))
            if (auto* behaviour = body->getComponent<CloneComandante>())
                behaviour->ChangeDestination(PosicionFinClones);
    }
}

// The count starts at 1, so 14 arrivals bring it to 15 and match the 14 clones that were handed
// out. Changing the start value or the quota test alone would break that match.
void Comandante3_Manger::GetParameterFromClone() {
    if (++ClonesEnPosicion != CantidadMaxClones) return;
    ClonesEnPosicion = 1;
    startSequence(InstantiateComandante());
}

// Collapse, flash, new commander, then clones back to the pool, with 2.5 seconds of waits in all.
// The clones stay active until the last step, so StillActive holds the fight open while the new
// commander is on its way.
gs::Sequence Comandante3_Manger::InstantiateComandante() {
    for (const auto& clone : CloneList) {
        if (!clone || !clone->activeInHierarchy()) continue;
        if (gs::GameObject* body = bodyOf(*clone))
            if (auto* creator = body->getComponent<NaveCreator>()) {
                creator->onEnable = true;
                creator->animacionHaciaAdentro = true;
            }
    }
    playEffect(AM.get(), kSoundCollapse);
    co_await gs::waitSeconds(0.5f);

    if (Particles) {
        Particles->transform().setPosition(PosicionFinClones);
        playEffect(AM.get(), kSoundMerge);
        if (auto* ps = Particles->getComponentInChildren<gs::ParticleSystem>(true)) ps->play();
    }
    co_await gs::waitSeconds(1);

    // When no copy is left for this index no commander appears, but the clones still go back and
    // the cycle still resets.
    if (CantidadComandantes >= 0 && CantidadComandantes < static_cast<int>(copias.size()) &&
        copias[CantidadComandantes]) {
        gs::GameObject& source = *copias[CantidadComandantes];
        gs::GameObject* merged =
            world()->instantiate(source, PosicionFinClones, source.transform().rotation(), gameObject());
        merged->setActive(false);
        merged->transform().setPosition(PosicionFinClones);
        if (auto* agent = merged->getComponent<gs::NavAgent>()) {
            agent->speed += static_cast<float>(gs::gameRandom().range(5, 50));
            agent->acceleration += static_cast<float>(gs::gameRandom().range(0, 30));
        }
        // Set before the commander is switched on, so its behaviour already knows its manager when
        // it starts to bud.
        if (auto* behaviour = merged->getComponentInChildren<Comandante3>(true)) behaviour->c3 = this;
        ++CantidadComandantes;
        merged->setActive(true);
        ComandanteList.emplace_back(merged);
    }
    co_await gs::waitSeconds(1);

    for (const auto& clone : CloneList) {
        if (!clone || !clone->activeInHierarchy()) continue;
        clone->setActive(false);
        if (gs::GameObject* body = bodyOf(*clone)) {
            // The root is already off, so the body stays hidden now and shows when the root is
            // next switched on.
            body->setActive(true);
            buildUpNextTime(*body);
        }
    }
    // Reset only after the clones are back: until then the used-up quota refuses every request and
    // state blocks another gathering.
    state = false;
    CantidadClones = 0;
    // A commander this merge made may have been killed while its clones were still collapsing: with them
    // now gone, that kill may have been the last.
    checkEnd();
}

// Judged by what is active in the hierarchy, so a unit counts as gone as soon as its root is off,
// and an empty reference counts as gone too.
bool Comandante3_Manger::StillActive() const {
    auto active = [](const gs::Ref<gs::GameObject>& o) { return o && o->activeInHierarchy(); };
    return std::any_of(CloneList.begin(), CloneList.end(), active) ||
           std::any_of(ComandanteList.begin(), ComandanteList.end(), active);
}

void Comandante3_Manger::DestoyComandante() {
    checkEnd();
}

// The unit's root must be off before this call, or the end check would still find it in play and
// the last kill would not end the fight.
void Comandante3_Manger::unitDown(const glm::vec3& where, bool commander) {
    lastKilledX_ = where.x;
    burst(commander ? Explosion.get() : Estallido.get(), where);
    DestoyComandante();
}

void Comandante3_Manger::burst(gs::GameObject* effect, const glm::vec3& at) {
    if (!effect) return;
    // Switching it off and on restarts an effect still showing from an earlier kill. It moves
    // across the plane only and keeps its own height.
    effect->setActive(false);
    effect->transform().setPosition({at.x, effect->transform().position().y, at.z});
    effect->setActive(true);
}

void Comandante3_Manger::checkEnd() {
    if (ended_ || StillActive()) return;
    ended_ = true;
    // Clearing comes before Retirarse is scheduled below, since the other order would cancel that
    // as well.
    cancelInvoke();
    stopAllSequences();
    // No death staging leads the ship out: it leaves on the side where the last unit fell.
    bosses::exitOnSideOf(lastKilledX_);
    gs::notifications().post(this, "MuerteBoss");
    // The squad goes once the last explosion has shown.
    invoke("Retirarse", kLeaveAfter);
}

void Comandante3_Manger::Retirarse() {
    gameObject()->setActive(false);
}

void Comandante3_Manger::FixedUpdateS() {
    if (++TimeFixedUpdate == 20) TimeFixedUpdate = 0;
}

// --- Commander

void Comandante3::awake() {
    takeWalls();
    Player = links::playerShip();
    navmesh = gameObject()->getComponentInParent<gs::NavAgent>();
    if (!c3) c3 = gameObject()->getComponentInParent<Comandante3_Manger>();
}

void Comandante3::takeWalls() {
    if (gs::GameObject* manager = gs::findWithTag(links::kManagerNavesTag))
        if (auto* creator = manager->getComponent<CreatorManager>()) wallpos = creator->wallPosition_Send();
}

// The first two walls bound x and the last two bound z; with fewer than four known, the target is
// the arena's centre.
glm::vec3 Comandante3::wanderTarget() const {
    if (wallpos.size() < 4) return {0, 2, 0};
    auto& rng = gs::gameRandom();
    return {rng.range(wallpos[0].x, wallpos[1].x), 2, rng.range(wallpos[2].z, wallpos[3].z)};
}

void Comandante3::onEnable() {
    takeWalls();
    PositionToMove = wanderTarget();
    invoke("Move", kFirstMoveAfter);
}

void Comandante3::Move() {
    if (navmesh && navmesh->isActiveAndEnabled()) navmesh->setDestination(PositionToMove);
}

void Comandante3::fixedUpdate() {
    if (glm::distance(transform().position(), PositionToMove) < kNewTargetWithin) {
        PositionToMove = wanderTarget();
        Move();
    }
    // ActiveClone stays set until the batch has run, so only one is pending at a time rather than
    // one per fixed step.
    if (!ActiveClone && CantidadClones) {
        ActiveClone = true;
        invoke("ActivateClone", TimeToActivate);
    }
}

void Comandante3::ActivateClone() {
    // Only the first clone of a batch makes the sound, because CreateClone clears this once it has
    // shown one.
    sonido = true;
    for (int i = 0; i < kBatch; ++i) CreateClone();
    ActiveClone = false;
}

void Comandante3::CreateClone() {
    const glm::vec3 p = transform().position();
    if (!c3) return;
    if (!c3->stillAvaliableClones()) {
        // Refused for now, or for good: below the commander cap it keeps asking, since a merge
        // will refill the quota; at the cap it stops scheduling batches.
        CantidadClones = c3->CantidadComandantes < c3->MaxCantidadComandantes;
        return;
    }
    CantidadClones = true;
    gs::GameObject* clone = c3->addClone(sonido);
    gs::GameObject* body = clone ? bodyOf(*clone) : nullptr;
    if (!body) return;
    const auto* mine = gameObject()->getComponent<ComandanteManager>();
    if (auto* life = body->getComponent<ComandanteManager>(); life && mine) {
        // Taken from the commander's Vida and not its ActualLife, so a wounded commander buds
        // clones as strong as before: a Vida of 100 with a scale of 5 gives 20.
        life->Vida = mine->Vida / scaleOfLife;
        life->ActualLife = life->Vida;  // a clone back from the pool comes out whole
    }
    body->transform().setLocalScale(transform().localScale() / scaleOfClone);
    auto& rng = gs::gameRandom();
    // Placed before it is switched on, because the clone's onEnable looks for the navigation mesh
    // around where it then stands.
    clone->transform().setPosition(
        {p.x + static_cast<float>(rng.range(-5, 5)), 2, p.z + static_cast<float>(rng.range(-5, 5))});
    clone->setActive(true);
    sonido = false;
}

void Comandante3::DestoyComandante() {
    // It leaves play at once: nothing it had scheduled, a clone batch above all, outlives it.
    cancelInvoke();
    ActiveClone = false;
    if (gs::GameObject* root = gameObject()->parent()) root->setActive(false);
    if (c3) c3->unitDown(transform().position(), true);
}

// --- Clone

void CloneComandante::start() {
    manager();
}

// Climbs from body to clone root to boss root and keeps the result. Looked up on demand, so it
// doesn't depend on start having run.
Comandante3_Manger* CloneComandante::manager() {
    if (!C3_Manager)
        if (gs::GameObject* root = gameObject()->parent())
            if (gs::GameObject* owner = root->parent())
                C3_Manager = owner->getComponent<Comandante3_Manger>();
    return C3_Manager.get();
}

// Runs at each showing from the pool, so it must undo the last trip: the merge flags, the faster
// travel settings and the agent switched off on arrival.
void CloneComandante::onEnable() {
    gotoDestroy = SendingToParent = false;
    Player = links::playerShip();
    chasing_ = Player != nullptr;
    gs::NavSample hit;
    if (gs::NavSurface::samplePosition(transform().position(), 1000, hit))
        transform().setPosition({hit.position.x, 2, hit.position.z});
    navmesh = gameObject()->getComponentInParent<gs::NavAgent>();
    if (gs::NavAgent* agent = navmesh.get()) {
        agent->radius = 2;
        agent->acceleration = 60;
        agent->speed = 75;
        agent->angularSpeed = 3000;
        agent->setEnabled(true);
        if (agent->isActiveAndEnabled()) agent->setIsStopped(false);
    }
}

// Chases the ship's current position until ChangeDestination is called, then heads for the fixed
// merge point and reports there once.
void CloneComandante::fixedUpdate() {
    if (!chasing_ || Globals::Pause) return;
    gs::NavAgent* agent = navmesh.get();
    if (!gotoDestroy) {
        Player = links::playerShip();
        if (Player && agent && agent->isActiveAndEnabled())
            agent->setDestination(Player->transform().position());
        return;
    }
    if (!agent) return;
    // The ship's step holds it on the floor while clones fly above it: arrival is judged across the plane.
    if (flatDistance(agent->transform().position(), DestroyingPosition) <= kArrived && !SendingToParent) {
        SendingToParent = true;
        // Stopped while the agent is still enabled, then switched off; with it off, later steps do
        // nothing.
        if (agent->isActiveAndEnabled()) agent->setIsStopped(true);
        agent->setEnabled(false);
        SendParameterToParent();
    } else if (agent->isActiveAndEnabled()) {
        agent->setDestination(DestroyingPosition);
    }
}

void CloneComandante::ChangeDestination(const glm::vec3& Destino) {
    if (gs::NavAgent* agent = navmesh.get()) {
        // With no radius the agents don't hold one another apart, so all can reach the same point.
        agent->radius = 0;
        agent->acceleration = 100;
        agent->speed = 100;
        agent->angularSpeed = 10000;
    }
    DestroyingPosition = Destino;
    gotoDestroy = true;
}

void CloneComandante::SendParameterToParent() {
    if (Comandante3_Manger* m = manager()) m->GetParameterFromClone();
}

void CloneComandante::DestoyComandante() {
    // It leaves play at once, and its body is set to build up again when the pool hands it out next.
    cancelInvoke();
    buildUpNextTime(*gameObject());
    gs::GameObject* root = gameObject()->parent();
    if (root) root->setActive(false);
    if (Comandante3_Manger* m = manager()) m->unitDown(transform().position(), false);
}
