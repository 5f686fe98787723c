/*
 * Stages a commander's entry and death, plays its blast, and builds up a mesh from a collapsed
 * shape. CMDAnimationController keeps the body hidden until its entry sequence shows it, then
 * starts the fight by message; Morir cuts that entry short and hands over to the explosion, the
 * camera and the win. ExplosionComandante replays its effects whenever it is switched on.
 * ComandanteCreator works apart from both: MakeBegin flattens the mesh, and update eases it back a
 * little each frame until it has settled.
 */
#include "bosses/CMDAnimationController.h"

#include <cmath>

#include "bosses/BossLinks.h"
#include "game/Globals.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

GS_METHODS(CMDAnimationController, GS_METHOD(Morir), GS_METHOD(Desactivar))
GS_METHODS(ExplosionComandante, GS_METHOD(Shake), GS_METHOD(Destruir))
GS_METHODS(ComandanteCreator, GS_METHOD(MakeBegin))

namespace {
constexpr glm::vec3 kEntryShake{0.8f, 0.8f, 0.8f};
constexpr float kEntryShakeSeconds = 3;

void shake(const gs::Ref<gs::GameObject>& o) {
    if (o) gs::Tween::shakePosition(*o, kEntryShake, kEntryShakeSeconds);
}
}  // namespace

void CMDAnimationController::awake() {
    // Hidden before anything of the body wakes: its behaviour's creation comes when the entry shows it.
    if (comandante) comandante->setActive(false);
}

void CMDAnimationController::start() {
    // The last fight brings its commanders in by itself.
    if (Globals::Nivel == 100) return;
    startSequence(EntryCommander());
}

// The constants are moments counted from the start of the entry, and each wait is the gap between
// two of them, so they must stay in rising order.
gs::Sequence CMDAnimationController::EntryCommander() {
    shake(portal);
    shake(comandante);
    bosses::cameraState(0);
    co_await gs::waitSeconds(kBodyShownAt);
    if (comandante) {
        // Placed before it is switched on, so its components wake with the body already at the
        // root's origin.
        comandante->transform().setLocalPosition({0, 0, 0});
        comandante->setActive(true);
    }
    co_await gs::waitSeconds(kCameraBackAt - kBodyShownAt);
    bosses::cameraState(1);
    if (portal) portal->setActive(false);
    co_await gs::waitSeconds(kFightAt - kCameraBackAt);
    entered_ = true;
    // Sent by name, so the boss scripts above must keep a method called Iniciar in their
    // GS_METHODS lists; until it arrives they stand idle.
    if (movementScriptContainer) movementScriptContainer->sendMessage("Iniciar");
}

void CMDAnimationController::Morir() {
    // A second call would win the level twice.
    if (dying_) return;
    dying_ = true;
    // A boss killed during its entry must not go on to show its body, move the camera back or send
    // Iniciar.
    stopAllSequences();
    bosses::exitOnSideOf(transform().position().x);
    if (explotion) explotion->setActive(true);
    bosses::cameraState(2);
    bosses::winLevel();
    // Delayed so that the explosion has time to show before the whole object goes.
    invoke("Desactivar", kSwitchOffAfterDeath);
}

void CMDAnimationController::Desactivar() {
    gameObject()->setActive(false);
}

void CMDAnimationController::onDisable() {
    // Delayed calls outlive the object: a boss switched off must not come back to act in a later level.
    cancelInvoke();
}

void ExplosionComandante::onEnable() {
    if (particle1) {
        particle1->setActive(false);
        // Destruir turns off only the flash's renderer, so a blast used again must have it turned
        // back on here.
        if (auto* flash = particle1->getComponent<gs::SpriteRenderer>()) flash->setEnabled(true);
    }
    if (particle2) particle2->setActive(false);
    // Switched on again within the delay, the old sequence would shake and flash a second time
    // beside the new one.
    stopAllSequences();
    startSequence(DestruccionComandante());
}

gs::Sequence ExplosionComandante::DestruccionComandante() {
    co_await gs::waitSeconds(0.5f);
    Shake();
    if (particle1) particle1->setActive(true);
    co_await gs::waitSeconds(2);
}

void ExplosionComandante::Shake() {
    if (Comandante) gs::Tween::shakePosition(*Comandante, AmountOfShake, TimeOfShake);
}

void ExplosionComandante::Destruir() {
    // The blast's flash has played out; whatever else it shows (its sparks) goes on.
    if (particle1)
        if (auto* flash = particle1->getComponent<gs::SpriteRenderer>()) flash->setEnabled(false);
}

void ComandanteCreator::MakeBegin() {
    mf = gameObject()->getComponent<gs::MeshRenderer>();
    gs::MeshRenderer* renderer = mf.get();
    if (!renderer || !renderer->sharedMesh()) {
        gs::logError(gs::cat("ComandanteCreator on ", name(), " has no mesh to build up"));
        onEnable = false;
        return;
    }
    vertices = renderer->mesh().vertices();
    // Taken only the first time: a second call while the mesh is still building up would otherwise
    // store the half-flattened shape as its rest.
    if (restPositions.empty()) restPositions = vertices;
    alltoZero();
    onEnable = true;
}

void ComandanteCreator::alltoZero() {
    // Height is kept, so the mesh begins as a vertical line and widens from there.
    for (glm::vec3& v : vertices) v.x = v.z = 0;
    upload();
}

void ComandanteCreator::update() {
    if (onEnable) DontMakeNoise();
}

// Each frame covers the share smothTime of what is left. With 0.1 and a rest x of 2, x goes 0,
// 0.2, 0.38 and so on, ever closer but not landing, which is why the end is decided by kSettled.
// The step ignores frame time, so a higher frame rate builds up faster.
void ComandanteCreator::DontMakeNoise() {
    const size_t n = std::min(vertices.size(), restPositions.size());
    for (size_t i = 0; i < n; ++i) {
        glm::vec3& v = vertices[i];
        const glm::vec3& rest = restPositions[i];
        v.x = v.x != rest.x ? gs::lerp(v.x, rest.x, smothTime) : rest.x;
        v.z = v.z != rest.z ? gs::lerp(v.z, rest.z, smothTime) : rest.z;
    }
    if (notOnPosition()) {
        // Settled: the last step lands every vertex exactly where it rests.
        for (size_t i = 0; i < n; ++i) vertices[i] = restPositions[i];
        onEnable = false;
    }
    upload();
}

// True once every vertex is within kSettled of its rest on both x and z; a single one further out
// keeps the build-up going.
bool ComandanteCreator::notOnPosition() const {
    const size_t n = std::min(vertices.size(), restPositions.size());
    for (size_t i = 0; i < n; ++i)
        if (std::abs(vertices[i].x - restPositions[i].x) > kSettled ||
            std::abs(vertices[i].z - restPositions[i].z) > kSettled)
            return false;
    return true;
}

void ComandanteCreator::upload() {
    gs::MeshRenderer* renderer = mf.get();
    if (!renderer || !renderer->sharedMesh()) return;
    gs::Mesh& mesh = renderer->mesh();
    // A mesh swapped for one with another vertex count is left as it is, since these positions
    // don't belong to it.
    if (mesh.vertices().size() != vertices.size()) return;
    mesh.setVertices(vertices);  // the bounds follow
    // The shape changes with every upload, so normals from the frame before would light it
    // wrongly.
    mesh.recalculateNormals();
}
