/*
 * Drives two bosses with a state check at each fixed step plus timed sequences. CMD2Movement, once
 * Iniciar has run, sweeps a list of points and fires a beam at its end; enough calls to contar
 * send it to defend, moving between set spots and calling rings of ships. Comandante2 travels,
 * rests, fires and crosses to the opposite point. Sequences and fixedUpdate work together through
 * shared flags, so a sequence that sets one must reach the line that clears it.
 */
#include "bosses/CMD2Movement.h"

#include <algorithm>

#include "bosses/BossLinks.h"
#include "bosses/Laser.h"
#include "bosses/MegaRayo.h"
#include "enemies/CreatorManager.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioManager.h"

GS_METHODS(CMD2Movement, GS_METHOD(Iniciar), GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante),
           GS_METHOD(contar), GS_METHOD(SpawnNaves), GS_METHOD(Activar), GS_METHOD(DesaparecerParticulas))
GS_METHODS(Comandante2)

namespace {

void show(const gs::Ref<gs::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The rotation that turns `t` a share `f` of the way to facing `target` on the plane.
glm::quat turnedToward(const gs::Transform& t, const glm::vec3& target, float f) {
    glm::vec3 d = target - t.position();
    d.y = 0;
    if (glm::length(d) < 1e-4f) return t.rotation();
    // The share is of what is left: at 0.25, an 80 degree gap closes by 20, then by 15, so the
    // turn slows as it nears.
    return gs::slerp(t.rotation(), gs::lookRotation(d), f);
}

}  // namespace

void CMD2Movement::awake() {
    if (gs::GameObject* a = gs::find(links::kAudioManagerName)) au = a->getComponent<AudioManager>();
    if (gs::GameObject* m = gs::findWithTag(links::kManagerNavesTag))
        creator = m->getComponent<CreatorManager>();
    if (!anim) anim = gameObject()->getComponent<gs::Animator>();
    show(nieto, false);
    show(inicialParticles, true);
    // Fills posiciones and punto, which the first sweep step reads without checking.
    GenerarLista();
    invokeRepeating("SpawnNaves", tiempo, tiempo);
    rotar = false;
    moverse = true;
    nav = gameObject()->getComponent<gs::NavAgent>();
    player = links::playerShip();
    invoke("Activar", 1);
}

void CMD2Movement::Activar() {
    show(nieto, true);
    invoke("DesaparecerParticulas", 0.5f);
}

void CMD2Movement::DesaparecerParticulas() {
    show(inicialParticles, false);
}

void CMD2Movement::Iniciar() {
    if (dead_) return;
    iniciar = true;
    gs::log("Inicio");
}

void CMD2Movement::fixedUpdate() {
    if (Globals::Pause || !iniciar || dead_) return;
    if (defender)
        DefenseMovement();
    else
        NormalMovement();
}

void CMD2Movement::GenerarLista() {
    gs::Random& r = gs::gameRandom();
    z = static_cast<float>(r.range(60, 75));
    int a = r.range(60, 80);
    const int b = r.range(4, 7);
    // The sign puts the first point on the side where the boss stands: at x above 0, a turns
    // negative and -a * half is positive.
    if (transform().position().x > 0) a = -a;
    // Halving drops an odd one, so the count is even: b of 5 with a of 70 gives four points at x
    // -140, -70, 0 and 70 before clamping, with z alternating from the negative side.
    const int half = b / 2;
    posiciones.clear();
    for (int k = 0; k < 2 * half; ++k) {
        // The widest sweeps would reach past the walls: their ends keep to where ships may go.
        const float x = std::clamp(static_cast<float>(-a * half + k * a), -kMaxX, kMaxX);
        const float side = k % 2 == 0 ? -z : z;
        posiciones.emplace_back(x, 2, std::clamp(side, -kMaxZ, kMaxZ));
    }
    posicion = 0;
    punto = posiciones.front();
}

// Opposite quadrants share a trigger: 45 and 225 give CR, 135 and 300 give AR. Exactly 0 and
// anything above 359 give none, and the caller then sets no trigger.
const char* CMD2Movement::headingTrigger(float yaw) {
    if (yaw <= 0 || yaw > 359) return nullptr;
    if (yaw <= 90) return "CR";
    if (yaw <= 180) return "AR";
    if (yaw <= 270) return "CR";
    return "AR";
}

void CMD2Movement::NormalMovement() {
    gs::NavAgent* agent = nav.get();
    if (!moverse) {
        // Here rotar locks the heading: the boss tracks the ship while charging and stops turning
        // once the beam is due. In DefenseMovement the same flag means the opposite, turn while
        // set.
        if (!rotar) faceThePlayer();
        return;
    }
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->setDestination(punto);
    if (agent->remainingDistance() >= kSweepReached) return;
    ++posicion;
    if (posicion >= static_cast<int>(posiciones.size())) {
        // The new list is built before the beam, but disparar then replaces punto, so the next
        // sweep opens at izquierda or derecha and goes on from posiciones[1].
        GenerarLista();
        agent->setDestination(punto);
        beam_ = startSequence(disparar());
        return;
    }
    punto = posiciones[posicion];
    agent->setDestination(punto);
    if (const char* trigger = headingTrigger(gs::eulerAngles(transform().rotation()).y))
        if (anim) anim->setTrigger(trigger);
}

void CMD2Movement::faceThePlayer() {
    if (!player || !player->activeInHierarchy()) player = links::playerShip();
    if (!player) return;
    transform().setRotation(turnedToward(transform(), player->transform().position(), kTurn));
}

void CMD2Movement::play(int clip) {
    if (au) au->PlayBalaOnShootComandante(clip);
}

// Runs about 6.5 seconds: charge at 1, beam at 1.5, then 5 more before the agent and moverse come
// back on.
gs::Sequence CMD2Movement::disparar() {
    moverse = false;
    if (nav) nav->setEnabled(false);
    co_await gs::waitSeconds(1);
    show(interior, true);
    play(kChargeClip);
    co_await gs::waitSeconds(0.5f);
    show(juntos, true);
    if (juntos)
        if (auto* glow = juntos->getComponent<gs::ParticleSystem>()) glow->stop();
    if (hijo && hijo->activeInHierarchy() && rayo) {
        rayo->gameObject()->sendMessage("CreateLaser");
        play(kBeamClip);
    }
    rotar = true;
    show(interior, false);
    co_await gs::waitSeconds(5);
    show(juntos, false);
    punto = punto.x == izquierda.x ? derecha : izquierda;
    rotar = false;
    moverse = true;
    if (nav) nav->setEnabled(true);
}

void CMD2Movement::contar() {
    // Calls during a beam or a defence are not counted, so a defence cannot start while disparar
    // holds the boss.
    if (defender || !moverse || dead_) return;
    if (++disparos < maxDisparos) return;
    defender = true;
    gs::Random& r = gs::gameRandom();
    position = actualAnterior = r.range(0, 4);
    puntoActual = 0;
    puntos = r.range(2, 5);
    punto = locations[position];
    disparos = 0;
}

void CMD2Movement::DefenseMovement() {
    gs::NavAgent* agent = nav.get();
    if (defenderaux) {
        if (rotar) faceThePlayer();
        return;
    }
    // Tested after the defenderaux hold, so the last rings finish before sweeping resumes. The
    // sweep first heads for the spot still in punto.
    if (puntoActual == puntos) {
        defender = false;
        return;
    }
    if (!agent || !agent->isActiveAndEnabled()) return;
    if (agent->remainingDistance() > kSpotReached) {
        agent->setDestination(punto);
        return;
    }
    ++puntoActual;
    gs::Random& r = gs::gameRandom();
    do position = r.range(0, 4);
    while (position == actualAnterior);
    actualAnterior = position;
    punto = locations[position];
    agent->setDestination(punto);
    agent->setIsStopped(true);
    defenderaux = true;
    rings_ = startSequence(crearNaves());
}

// With a count of 3 the rings come at 1, 2 and 3 seconds, each kRadiusStep wider than the last,
// and the boss moves on at 6.
gs::Sequence CMD2Movement::crearNaves() {
    const int count = gs::gameRandom().range(2, 4);
    int radius = kFirstRadius;
    rotar = true;
    co_await gs::waitSeconds(1);
    for (int i = 0; i < count; ++i) {
        if (creator) creator->CrearNave(1, kRingShips, 2, radius, transform().position(), 0);
        radius += kRadiusStep;
        co_await gs::waitSeconds(1);
    }
    co_await gs::waitSeconds(2);
    rotar = false;
    defenderaux = false;
    punto = locations[position];
    gs::log(gs::formatValue(punto));
    if (nav && nav->isActiveAndEnabled()) nav->setIsStopped(false);
}

gs::Sequence CMD2Movement::ROTAR() {
    rotar = true;
    co_await gs::waitSeconds(2);
    rotar = false;
}

void CMD2Movement::DestoyComandante() {
    if (dead_) return;
    // Final: Iniciar, contar and fixedUpdate all return early once this is set.
    dead_ = true;
    iniciar = false;
    // A kill mid-beam or mid-rings ends them there: the fallen boss neither walks on nor calls more ships.
    stopAllSequences();
    cancelInvoke();
    // The stopped sequences can no longer hide their own effects, so it is done here.
    show(interior, false);
    show(juntos, false);
    // A dead boss draws no beam: switched off, a beam ends where it is and kills nothing.
    if (rayo) rayo->gameObject()->setActive(false);
    bosses::fallAndDie(nav.get(), *gameObject());
}

void CMD2Movement::onDisable() {
    // Delayed calls outlive the object: a boss switched off neither fires nor calls ships.
    cancelInvoke();
    stopAllSequences();
}

void Comandante2::awake() {
    nav = gameObject()->getComponent<gs::NavAgent>();
    gs::Random& r = gs::gameRandom();
    const float x = destinosx[r.range(0, 2)];
    destino = {x, 2, destinosz[r.range(0, 2)]};
    tiempo = gs::Time::time();
}

void Comandante2::fixedUpdate() {
    gs::GameObject* model = cmdHijo.get();
    if (disparando) {
        // girar is cleared before disparando, so for the last kAfterRaySeconds the root holds its
        // heading while the model still eases to its side.
        if (girar)
            if (gs::GameObject* ship = links::playerShip())
                transform().setRotation(
                    turnedToward(transform(), ship->transform().position(), gs::Time::deltaTime()));
        if (model) {
            const float side = transform().position().x < 0 ? 90.0f : -90.0f;
            model->transform().setLocalRotation(
                gs::slerp(model->transform().localRotation(), gs::euler(0, side, 0), kFaceSideEase));
        }
        return;
    }
    if (!nav || !nav->isActiveAndEnabled()) return;
    nav->setDestination(destino);
    const glm::vec3 v = nav->velocity();
    if (v.x != 0 || v.z != 0) {
        firedHere_ = false;
        t += gs::Time::fixedDeltaTime();
        if (model) {
            gs::Transform& m = model->transform();
            const glm::vec3 sway =
                glm::mix(m.localPosition(), glm::vec3(0, 0, kSway * std::cos(t)), kSwayEase);
            m.setLocalPosition(sway);
            m.setLocalRotation(gs::euler(sway.z * kTiltPerUnit, 0, 0));
        }
        return;
    }
    // tiempo is stamped at creation and at the end of a shot, so travel counts towards the rest.
    // firedHere_ must be set before the sequence starts: disparando turns true only after
    // kBeamSeconds, and each step until then would start another.
    if (!firedHere_ && gs::Time::time() - tiempo > kRestBeforeFiring) {
        firedHere_ = true;
        startSequence(disparar());
    }
}

gs::Sequence Comandante2::disparar() {
    if (auto* beam = gameObject()->getComponentInChildren<Laser>()) beam->CreateLaser();
    co_await gs::waitSeconds(kBeamSeconds);
    tiempo = gs::Time::time();
    disparando = true;
    girar = true;
    if (m) m->Disparo();
    co_await gs::waitSeconds(kRaySeconds);
    tiempo = gs::Time::time();
    girar = false;
    co_await gs::waitSeconds(kAfterRaySeconds);
    tiempo = gs::Time::time();
    disparando = false;
    // Crosses through the origin: (40, 2, -30) becomes (-40, -2, 30), and the next line puts the
    // height back to 2.
    destino = -destino;
    destino.y = 2;
}
