#include "effects/PerlinNoisePlane.h"

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

GS_METHODS(PerlinNoisePlane, GS_METHOD(ChangeState))

namespace {

const gs::Name kRemolino("Remolino");

// Every ease of the grid goes through one of these for the step: each call carries the same velocity on
// to the next, vertex after vertex and axis after axis.
struct Ease {
    float& velocity;
    float dt;

    float operator()(float current, float target, float smoothTime) const {
        return gs::smoothDamp(current, target, velocity, smoothTime, dt);
    }
    // Only when away from the target: a coordinate already there leaves the velocity alone.
    void toward(float& c, float target, float smoothTime) const {
        if (c != target) c = (*this)(c, target, smoothTime);
    }
    // Back to the rest shape: x, then z, then y.
    void relaxAll(glm::vec3& v, const glm::vec3& rest, float smoothTime) const {
        toward(v.x, rest.x, smoothTime);
        toward(v.z, rest.z, smoothTime);
        toward(v.y, rest.y, smoothTime);
    }
};

// Noise around 0: from -0.5 to 0.5.
float centredNoise(float a, float b) {
    return gs::perlinNoise(a, b) - 0.5f;
}

}  // namespace

void PerlinNoisePlane::start() {
    light = gameObject()->getComponent<gs::Light>();
    switchLight(false);
    NDB = noiseDistanceBegin;
    NDG = noiseDistanceGover;
    NDFP = noiseDistanceFromPlayer;
    gs::GameObject* ship = links::playerShip();
    Player = ship ? ship : gameObject();
    Plano = &transform();
    PlanoMaterial = gameObject()->getComponent<gs::Renderer>();
    mf = gameObject()->getComponent<gs::MeshRenderer>();
    if (mf) vertices = mf->mesh().vertices();
    PositionList.insert(PositionList.end(), vertices.begin(), vertices.end());
    if (state == 0) alltoZero();
}

void PerlinNoisePlane::ResetND() {
    noiseDistanceBegin = NDB;
    noiseDistanceGover = NDG;
    noiseDistanceFromPlayer = NDFP;
}

// ---------------------------------------------------------------------------------------------------------
// The states

void PerlinNoisePlane::fixedUpdate() {
    if (!Player || Globals::Pause) return;
    if (gs::GameObject* ship = links::playerShip()) {
        Player = ship;
        if (PlayerNull) {
            // Back in play after steps without the ship: fresh radii, the in-game look, no stale timer.
            ResetND();
            inGameLook();
            inCourutine = false;
            PlayerNull = false;
            switchLight(true);
            stopAllSequences();
            if (state == 4) {
                state = 1;
                MakeNoise_Player(gs::findWithTag(kRemolino));
                return;
            }
        }
        float length = 0;
        switch (state) {
            case 1:
                MakeNoise_Player(gs::findWithTag(kRemolino));
                return;
            case 2:
                MakeNoise_Circle_Begin();
                length = 0.7f;
                break;
            case 3:
                Makenoise_GameOver();
                length = 1;
                break;
            case 4:
                MakeNoise_Circle_Gover();
                length = 1;
                break;
            case 5:
                DontMakeNoise();
                length = 1;
                break;
            case 6:
                MakeNoise_Explosion_Center();
                length = 1.5f;
                break;
            default:
                Makenoise_GameOver();
                return;
        }
        startStateTimer(length);
        return;
    }

    switch (state) {
        case 0:
        case 5:
            menuLook();
            state = 6;
            switchLight(false);
            PlayerNull = true;
            Makenoise_GameOver();
            break;
        case 1:
            inGameLook();
            state = 2;
            PlayerNull = true;
            ResetND();
            MakeNoise_Circle_Gover();
            break;
        case 6:
            // On the menus the sideways waves are the grid's look. In play they would sweep each row of
            // the flat grid onto one point, leaving nothing to draw where the ship died: a ring the ship
            // died under, or one that rings out after the death, gives way to the death circle.
            if (!inPlayLook) {
                Makenoise_GameOver();
                break;
            }
            state = 2;
            [[fallthrough]];
        case 2:
            if (!PlayerNull) {
                PlayerNull = true;
                ResetND();
            }
            MakeNoise_Circle_Gover();
            break;
        case 4:
            OnPosition = false;
            switchLight(false);
            PlayerNull = true;
            inCourutine = false;
            state = 7;
            inGameLook();
            [[fallthrough]];
        case 7:
            if (OnPosition) {
                Makenoise_Plane();
            } else {
                DontMakeNoise();
                if (!inCourutine) {
                    inCourutine = true;
                    startSequence(delayOnState4(0.5f));
                }
            }
            break;
        default:  // 3 and anything unknown leave the grid as it stands
            break;
    }
}

void PerlinNoisePlane::startStateTimer(float length) {
    // One timer at a time: a state set while one runs is ended by that timer.
    if (inCourutine) return;
    inCourutine = true;
    startSequence(delayTime(length));
}

gs::Sequence PerlinNoisePlane::delayTime(float length) {
    co_await gs::waitSeconds(length);
    state = 1;
    // The effect that just ended may have eased the radii, so the next one gets the starting
    // values again.
    ResetND();
    inCourutine = false;
    gs::log(gs::cat("statePerlinNoise: ", state));
}

// Leaves inCourutine set, so state 7 does not queue a second delay. A returning ship, or state 4
// taken again without one, clears it.
gs::Sequence PerlinNoisePlane::delayOnState4(float length) {
    co_await gs::waitSeconds(length);
    switchLight(false);
    OnPosition = true;
}

gs::Sequence PerlinNoisePlane::delayTimeDont() {
    co_await gs::waitSeconds(3);
    state = 1;
    inCourutine = false;
}

bool PerlinNoisePlane::notOnPosition() const {
    for (size_t i = 0; i < vertices.size() && i < PositionList.size(); ++i) {
        const glm::vec3 &v = vertices[i], &r = PositionList[i];
        if (v.x != r.x && v.y != r.y && v.z != r.z) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The looks

void PerlinNoisePlane::inGameLook() {
    inPlayLook = true;
    look(glm::quat(1, 0, 0, 0), posicionEnJuego, scalaPNEnJuego, OnGame, enJuegoPN);
}

void PerlinNoisePlane::menuLook() {
    inPlayLook = false;
    look(gs::euler(0, 90, 0), posicionEnMenu, scalaPNInicial, onMenus, beginPN);
}

void PerlinNoisePlane::look(const glm::quat& rotation, const glm::vec3& position, const glm::vec3& scale,
                            const std::string& shader, const gs::Color& color) {
    if (Plano) {
        Plano->setRotation(rotation);
        Plano->setPosition(position);
        Plano->setLocalScale(scale);
    }
    if (!PlanoMaterial) return;
    gs::Material& m = PlanoMaterial->material();
    if (m.shaderName() != shader) m.setShader(shader);
    m.setColor(color);
}

void PerlinNoisePlane::switchLight(bool on) {
    if (light) light->setEnabled(on);
}

glm::vec3 PerlinNoisePlane::playerPosition() const {
    return Player ? Player->transform().position() : transform().position();
}

void PerlinNoisePlane::settle() {
    if (vertices.size() != PositionList.size()) return;
    vertices = PositionList;
    yVelocity = 0;
    writeBack();
}

void PerlinNoisePlane::writeBack() {
    if (!mf) return;
    gs::Mesh& mesh = mf->mesh();
    // Same size every step: the mesh's array is refilled in place, never reallocated.
    mesh.editVertices().assign(vertices.begin(), vertices.end());
    mesh.recalculateBounds();
    mesh.recalculateNormals();
}

// ---------------------------------------------------------------------------------------------------------
// Per-vertex operations. Distances are taken between world positions and the vertices' own mesh
// coordinates as they stand: the in-game look sits the grid unrotated and unscaled, so they agree on x-z.

template <typename PerVertex>
void PerlinNoisePlane::eachVertex(PerVertex&& perVertex) {
    // The shorter array bounds the walk, so no vertex is paired with a missing rest place.
    const size_t n = std::min(vertices.size(), PositionList.size());
    for (size_t i = 0; i < n; ++i) perVertex(vertices[i], PositionList[i]);
    writeBack();
}

// Adding t to both coordinates slides the noise pattern diagonally over the grid. A noise value of
// 0.8 with power 1 and factor 2 gives (0.8 - 0.5) * 1 * 2 = 0.6; with that power the height stays
// within half the factor either way.
float PerlinNoisePlane::noiseHeight(const glm::vec3& v, float t, float factor) const {
    return centredNoise(t + v.x, t + v.z) * power * factor;
}

void PerlinNoisePlane::MakeNoise_Player(const gs::GameObject* vortex) {
    const Ease ease{yVelocity, gs::Time::deltaTime()};
    const float t = gs::Time::time();
    const glm::vec3 ship = playerPosition();
    const glm::vec3 centre = vortex ? vortex->transform().position() : glm::vec3(0);
    // Both values swing between 0 and 20, x in a 4 s cycle and z in a shorter one. At t = 1 they
    // are 10 and 15, so a rippling vertex at x = 8 aims 10 to the right of its rest place and one
    // at x = -8 aims 10 - 40 = -30, to the left.
    const float rippleX = gs::pingPong(10 * t, 20), rippleZ = gs::pingPong(15 * t, 20);
    const float rRipple = noiseDistanceFromPlayer, rBend = noiseDistanceFromRemolino;

    auto offset = [&](glm::vec3& v, const glm::vec3& rest, float ox, float oz) {
        ease.toward(v.x, rest.x + ox, smothTime);
        ease.toward(v.z, rest.z + oz, smothTime);
        ease.toward(v.y, rest.y, 0.1f);
    };
    eachVertex([&](glm::vec3& v, const glm::vec3& rest) {
        const float dP = glm::length(ship - v);
        // The 0 used without a vortex is not taken for closeness, because each test of dV below
        // checks the vortex first.
        const float dV = vortex ? glm::length(centre - v) : 0;
        if (dP <= rRipple) {
            // The ripple pushes away from the mesh's own origin, not from the ship.
            const float ox = v.x >= 5 ? rippleX : v.x <= -5 ? rippleX - 40 : 0;
            const float oz = v.z >= 5 ? rippleZ : v.z <= -5 ? rippleZ - 40 : 0;
            offset(v, rest, ox, oz);
        } else if (vortex && dV <= rBend) {
            // In x the targets shift 20 toward the vortex, except within 5 of its centre; in z
            // they shift 40 away from it. With the vortex at x = 0, a vertex resting at x = 30
            // aims for 10.
            const float ox = v.x >= centre.x + 5 ? -20 : v.x <= centre.x - 5 ? 20 : 0;
            const float oz = v.z >= centre.z ? 40 : -40;
            offset(v, rest, ox, oz);
        } else if (dP >= rRipple + 20 || (vortex && dV >= rBend + 20)) {
            // With the default ripple radius of 2 and no vortex, vertices up to 2 from the ship
            // ripple, those from 22 on return fully to rest, and those between ease only their
            // height and keep their x and z. Being 20 or more outside the bend also brings the
            // full return.
            ease.toward(v.x, rest.x, 0.1f);
            ease.toward(v.z, rest.z, 0.1f);
            if (v.y != 0) v.y = ease(v.y, rest.y, 0.1f);
        } else {
            ease.toward(v.y, rest.y, 0.1f);  // the band just outside the ripple or the bend
        }
    });
}

void PerlinNoisePlane::MakeNoise_Circle_Begin() {
    const Ease ease{yVelocity, gs::Time::deltaTime()};
    const float t = gs::Time::time();
    // The radius eases through the same velocity as the vertices, before them: by default from 10
    // down toward 2. Vertices the shrinking circle leaves outside relax to rest.
    noiseDistanceBegin = ease(noiseDistanceBegin, noiseDistanceGover, TimeBeginOver);
    const glm::vec3 ship = playerPosition();
    eachVertex([&](glm::vec3& v, const glm::vec3& rest) {
        if (glm::length(ship - v) <= noiseDistanceBegin)
            ease.toward(v.y, rest.y + noiseHeight(v, t, 2), smothTime);
        else
            ease.relaxAll(v, rest, 0.1f);
    });
}

void PerlinNoisePlane::MakeNoise_Circle_Gover() {
    const Ease ease{yVelocity, gs::Time::deltaTime()};
    const float t = gs::Time::time();
    // The reverse of the revival circle: by default this radius grows from 2 toward 10.
    noiseDistanceGover = ease(noiseDistanceGover, noiseDistanceBegin, TimeBeginOver);
    // With no ship in play this is where it was last seen.
    const glm::vec3 ship = playerPosition();
    // By default 102. Vertices between the circle and this distance are left as they stand.
    const float farAway = noiseDistanceFromPlayer + 100;
    eachVertex([&](glm::vec3& v, const glm::vec3& rest) {
        const float d = glm::length(ship - v);
        if (d <= noiseDistanceGover)
            ease.toward(v.y, rest.y + noiseHeight(v, t, 2), 0.1f);
        else if (d >= farAway)
            ease.relaxAll(v, rest, 0.1f);
    });
}

void PerlinNoisePlane::MakeNoise_Explosion_Center() {
    const Ease ease{yVelocity, gs::Time::deltaTime()};
    noiseDistanceGover = ease(noiseDistanceGover, noiseDistanceBegin, 0.15f);
    // The ring is measured from the mesh's own origin, not from the place of an explosion. With
    // default radii it begins near 2 to 52 and drifts toward 10 to 60. A vertex at rest x = 30
    // inside it aims for 90, and once its current position passes the outer edge it starts to
    // relax again.
    const float inner = noiseDistanceGover, outer = noiseDistanceGover + 50;
    eachVertex([&](glm::vec3& v, const glm::vec3& rest) {
        const float d = glm::length(v);
        if (inner <= d && d <= outer) {
            // Vertices on the centre line are pulled onto it.
            ease.toward(v.x, v.x > 1 ? rest.x + 60 : v.x < -1 ? rest.x - 60 : 0, smothTime);
        } else {
            ease.relaxAll(v, rest, 0.1f);
        }
    });
}

void PerlinNoisePlane::Makenoise_GameOver() {
    const Ease ease{yVelocity, gs::Time::deltaTime()};
    const float drift = gs::Time::time() / 3;
    eachVertex([&](glm::vec3& v, const glm::vec3& rest) {
        // Set outright, not eased, and without the rest x: noise of 0.7 with the default reach of
        // 100 gives (0.7 - 0.5) * 100 = 20. The height feeds the noise but is not changed.
        v.x = centredNoise(v.y + drift, v.z + drift) * powerBegin;
        ease.toward(v.z, rest.z, 0.2f);
    });
}

void PerlinNoisePlane::DontMakeNoise() {
    const Ease ease{yVelocity, gs::Time::deltaTime()};
    eachVertex([&](glm::vec3& v, const glm::vec3& rest) {
        ease.toward(v.z, rest.z, 0.04f);
        ease.toward(v.x, rest.x, 0.04f);
        ease.toward(v.y, rest.y, 0.04f);
    });
    // Only the last vertex is asked: the grid counts as settled once it is home.
    const size_t n = std::min(vertices.size(), PositionList.size());
    // The empty case is tested first because n is unsigned and n - 1 would wrap around. The
    // comparison is exact, so nearly home does not count.
    if (n == 0 || vertices[n - 1] != PositionList[n - 1]) return;
    // With a ship, settling leads straight to the play ripple; without one the state stays, and
    // OnPosition tells state 7 to go on.
    if (!PlayerNull) {
        gs::log("Player null");
        state = 1;
    } else {
        gs::log("b");
    }
    OnPosition = true;
}

void PerlinNoisePlane::Makenoise_Plane() {
    const Ease ease{yVelocity, gs::Time::deltaTime()};
    const float t = gs::Time::time();
    eachVertex([&](glm::vec3& v, const glm::vec3& rest) {
        // With factor 1.5 and power 1 the height stays within 0.75 of rest; x and z are left where
        // the calm-down put them.
        ease.toward(v.y, rest.y + noiseHeight(v, t, 1.5f), smothTime);
    });
}

// Flattens z to 0 and keeps y. PositionList is not touched, so later eases can still bring the
// vertices home.
void PerlinNoisePlane::alltoZero() {
    for (glm::vec3& v : vertices) {
        v.x = static_cast<float>(gs::gameRandom().range(-10, 10));
        v.z = 0;
    }
    writeBack();
}
