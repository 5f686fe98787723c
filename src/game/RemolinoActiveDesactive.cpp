/*
 * Starts the emission with the component and routes each later switch through EmitParticles, which
 * on a stop may also start the timed hiding of the whole object.
 */
#include "game/RemolinoActiveDesactive.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioManager.h"

GS_METHODS(RemolinoActiveDesactive, GS_METHOD(EmitParticles))

void RemolinoActiveDesactive::start() {
    if (gs::GameObject* audio = gs::find("AudioManager")) AM = audio->getComponent<AudioManager>();
    EmitParticles(true);
}

void RemolinoActiveDesactive::EmitParticles(bool t) {
    if (InactiveOnEndParticles && !t) {
        // The particles in flight outlive the emission; the effect goes once the last of them has.
        if (particles) particles->startLifetime = kEndLifetime;
        startSequence(DestoyByTime());
    }
    if (particles) particles->emissionEnabled = t;
}

// With InactiveOnEndParticles set, the object hides about 25 s after this starts: 10 s here, then
// 15 s in DestoyByTime.
gs::Sequence RemolinoActiveDesactive::Prueba() {
    co_await gs::waitSeconds(10);
    EmitParticles(false);
}

gs::Sequence RemolinoActiveDesactive::DestoyByTime() {
    co_await gs::waitSeconds(15);
    gameObject()->setActive(false);
}
