// The whirlpool of a whirlpool level on the real scene: when it comes and goes, its pull, its centre, the
// grid's bend around it and mission 1; and the wormhole the camera shows as a level is chosen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "effects/PerlinNoisePlane.h"
#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "game/CameraMovement.h"
#include "game/SceneLinks.h"
#include "missions/Mission1.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/BalaManager.h"
#include "player/PlayerController.h"
#include "player/Remolino.h"
#include "run/Autopilot.h"
#include "scene/PlayerTemplate.h"
#include "support/GameSceneFixture.h"

namespace gs::test {

namespace {

// Level 51: timed, with the whirlpool and no other option.
constexpr int kLevel = 51;

class Whirlpool : public GameSceneTest {
  protected:
    void SetUp() override {
        store.setInt("Vidas", 5);
        loadGame();
        Globals::Vidas = 5;
    }
    GameObject* vortex() const { return gc()->agujero.get(); }
    Remolino& pull() const { return *vortex()->getComponent<Remolino>(); }
    glm::vec3 centre() const { return vortex()->transform().position(); }
    // Starts the level without its ships and plays on until the vortex has come.
    void startAndWaitForTheVortex() {
        startLevel(kLevel);
        quietLevel();
        seconds(7.1f);
        ASSERT_TRUE(vortex()->activeInHierarchy());
    }
    // A body with a small trigger, tagged `tag` (or none), at `at`.
    GameObject* probe(const std::string& tag, glm::vec3 at, bool withBody = true) {
        GameObject* o = make("Probe " + tag);
        if (!tag.empty()) o->setTag(tag);
        o->transform().setPosition(at);
        if (withBody) o->addComponent<Rigidbody>();
        o->addComponent<SphereCollider>()->isTrigger = true;
        return o;
    }
    PlayerController* ship() const { return gc()->Player->getComponent<PlayerController>(); }
};

float planar(glm::vec3 v) {
    return glm::length(glm::vec2(v.x, v.z));
}

// The pull is the vortex's strength times the distance times the factor of the tag: a body twice as far is
// pulled twice as hard, straight at the centre and never off the plane; what has no body, or another tag,
// is left alone.
TEST_F(Whirlpool, ThePullGrowsWithTheDistanceByTagOnThePlaneOnly) {
    startAndWaitForTheVortex();
    const glm::vec3 c = centre();
    struct Case {
        const char* tag;
        int factor;  // -1: not pulled
        glm::vec3 offset;
        bool body = true;
    };
    const Case cases[] = {
        {"Nave", 0, {10, 0, 0}},        {"Nave", 0, {0, 0, 20}},     {"Shoot", 1, {-20, 0, 0}},
        {"Player", 2, {0, 0, -20}},     {"Player", 2, {28, 0, 28}},  {"Shoot", 1, {-14, 30, 14}},
        {"Untagged", -1, {14, 0, -14}}, {"Gema", -1, {-14, 0, -14}}, {"Nave", -1, {-30, 0, 0}, false},
    };
    std::vector<GameObject*> probes;
    for (const Case& c0 : cases) probes.push_back(probe(c0.tag, c + c0.offset, c0.body));
    frames(4);

    // Speed gained per unit of distance and factor: the same for every pulled probe.
    float unit = -1;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(std::string(k.tag) + " at " + std::to_string(planar(k.offset)));
        auto* body = probes[i]->getComponent<Rigidbody>();
        if (k.factor < 0) {
            if (body) {
                EXPECT_EQ(body->velocity(), glm::vec3(0));
            }
            EXPECT_EQ(probes[i]->transform().position(), c + k.offset) << "not moved";
            continue;
        }
        const glm::vec3 v = body->velocity();
        EXPECT_EQ(v.y, 0) << "flat, even from above the plane";
        const glm::vec3 in = -glm::normalize(glm::vec3(k.offset.x, 0, k.offset.z));
        EXPECT_NEAR(glm::dot(glm::normalize(v), in), 1, 1e-4) << "straight at the centre";
        const float perUnit =
            planar(v) / (pull().fuerza * pull().FactoresMultiplicativos[k.factor] * planar(k.offset));
        if (unit < 0) unit = perUnit;
        EXPECT_GT(perUnit, 0);
        EXPECT_NEAR(perUnit, unit, unit * 0.01f);
    }
}

// The centre takes a shot out of flight at once; a shot elsewhere flies on. The ship that stays on the
// centre is swallowed: it dies without its blast.
TEST_F(Whirlpool, TheCentreSwallowsShotsAndTheShip) {
    startAndWaitForTheVortex();
    poolCreator& shots = *scene::playerShotPools(*gc()->Player)[0];
    GameObject* atCentre = make("Muzzle");
    atCentre->transform().setPosition(centre() - glm::vec3(8, 0, 0));
    atCentre->transform().setRotation(euler(0, 90, 0));  // facing +x, at the centre
    GameObject* away = make("Muzzle");
    away->transform().setPosition(centre() + glm::vec3(0, 0, 60));
    GameObject* swallowed = BalaManager::fireFrom(shots, atCentre->transform(), true)->gameObject();
    GameObject* flying = BalaManager::fireFrom(shots, away->transform(), true)->gameObject();
    // The ship's own fire takes spent shots straight back from the pool: watch each frame.
    bool gone = false, flew = true;
    for (int f = 0; f < 8; ++f) {
        frames(1);
        gone = gone || !swallowed->activeSelf();
        flew = flew && flying->activeSelf();
    }
    EXPECT_TRUE(gone);
    EXPECT_TRUE(flew);

    const int lives = Globals::Vidas;
    gc()->Player->transform().setPosition(centre());
    frames(3);
    EXPECT_FALSE(gc()->Player->activeSelf());
    EXPECT_TRUE(ship()->remolino);
    EXPECT_EQ(gc()->deathsInLevel, 1);
    EXPECT_EQ(Globals::Vidas, lives - 1);
    EXPECT_EQ(world->find("PlayerExplosion(Clone)"), nullptr);
}

// An enemy ship pulled in keeps no speed of the vortex's once it is out of it: it slows back to its own
// pace, so it never coasts off the arena.
TEST_F(Whirlpool, AShipOutOfTheVortexLosesItsDrift) {
    startAndWaitForTheVortex();
    // One ship, asked for as the directors ask, once it can be hit (and pulled).
    CreatorManager* creator = gc()->manager.get();
    creator->CrearNave(1, 1, 1, 10, glm::vec3(0), 0);
    GameObject* nave = nullptr;
    for (int f = 0; f < 300 && !nave; ++f) {
        frames(1);
        for (GameObject* s : world->findAllWithTag("Nave"))
            if (s->getComponent<Rigidbody>() && s->getComponent<Collider>()->enabled()) nave = s;
    }
    ASSERT_NE(nave, nullptr) << "no ship came";
    const Ref<Rigidbody> body = nave->getComponent<Rigidbody>();
    nave->transform().setPosition(centre() + glm::vec3(-40, 0, 0));
    seconds(0.5f);
    ASSERT_TRUE(body);
    const float pulled = planar(body->velocity());
    EXPECT_GT(pulled, 3);
    nave->transform().setPosition({-120, 2, 40});
    seconds(1.5f);
    ASSERT_TRUE(body);
    EXPECT_LT(planar(body->velocity()), pulled * 0.02f);
}

// A minute of a whirlpool level flown by the autopilot: the pull bends ships and shots, yet ships stay on
// their plane inside the arena and shots fly level.
TEST_F(Whirlpool, ShipsStayOnThePlaneInTheArenaAndShotsFlyLevel) {
    Autopilot pilot;
    Input::setSource(&pilot);
    startAndWaitForTheVortex();
    gc()->SetSpawner(0);  // the level's own director back, now that the vortex is in
    float offPlane = 0, climb = 0, widest = 0, deepest = 0;
    int pulled = 0, shots = 0;
    for (int f = 0; f < 60 * 50 && !gc()->GameOver; ++f) {
        frames(1);
        for (GameObject* g : world->findAllWithTag("Shoot"))
            if (auto* body = g->getComponent<Rigidbody>()) {
                climb = std::max(climb, std::fabs(body->velocity().y));
                ++shots;
            }
        for (GameObject* g : world->findAllWithTag("Nave")) {
            const glm::vec3 p = g->transform().position();
            offPlane = std::max(offPlane, std::fabs(p.y - 2));
            widest = std::max(widest, std::fabs(p.x));
            deepest = std::max(deepest, std::fabs(p.z));
            if (auto* body = g->getComponent<Rigidbody>(); body && planar(body->velocity()) > 1) ++pulled;
        }
    }
    Input::setSource(nullptr);
    std::printf(
        "ships off y 2 by %.4f at most, out to x %.1f and z %.1f, %d samples drifting; shots climb at "
        "%.4f at most (%d samples)\n",
        offPlane, widest, deepest, pulled, climb, shots);
    EXPECT_GT(pulled, 0);
    EXPECT_LT(offPlane, 1e-3f);
    EXPECT_EQ(climb, 0);
    EXPECT_LE(widest, 180);
    EXPECT_LE(deepest, 80);
}

// The vortex comes 7 s into the level and goes with its end, won or lost; a level over sooner never shows
// it, however long one waits after.
TEST_F(Whirlpool, TheVortexComesSevenSecondsInAndGoesWithTheLevel) {
    struct Case {
        const char* what;
        float endAt;
        bool won;
    };
    const Case cases[] = {{"won before it came", 5, true},
                          {"lost before it came", 5, false},
                          {"won after", 8, true},
                          {"lost after", 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel(kLevel);
        const float start = Time::time();
        bool shown = false;
        while (Time::time() - start < c.endAt) {
            frames(1);
            const float t = Time::time() - start;
            if (vortex()->activeSelf() && !shown) {
                shown = true;
                EXPECT_NEAR(t, 7, 0.05f);
                EXPECT_EQ(world->findWithTag("Remolino"), vortex()) << "the grid finds it by its tag";
            }
        }
        EXPECT_EQ(shown, c.endAt > 7);
        c.won ? gc()->Win() : gc()->Finalizar();
        seconds(4);
        EXPECT_FALSE(vortex()->activeSelf());
        EXPECT_EQ(world->findWithTag("Remolino"), nullptr);
        seconds(6);
        Globals::Vidas = 5;
    }
}

// The background grid bends around the vortex: vertices within its reach move off their rest far more than
// those beyond.
TEST_F(Whirlpool, TheGridBendsAroundTheVortex) {
    startAndWaitForTheVortex();
    seconds(2);
    auto* grid = world->findWithTag("PN")->getComponent<PerlinNoisePlane>();
    const glm::vec3 c = centre();
    double inside = 0, outside = 0;
    int nIn = 0, nOut = 0;
    const glm::vec3 player = gc()->Player->transform().position();
    for (size_t i = 0; i < grid->vertices.size(); ++i) {
        const glm::vec3& rest = grid->PositionList[i];
        const float offset = glm::length(grid->vertices[i] - rest);
        if (planar(rest - player) < 60) continue;  // the ship's own ripple
        if (glm::length(rest - c) <= grid->noiseDistanceFromRemolino) {
            inside += offset;
            ++nIn;
        } else if (glm::length(rest - c) > grid->noiseDistanceFromRemolino + 20) {
            outside += offset;
            ++nOut;
        }
    }
    ASSERT_GT(nIn, 0);
    ASSERT_GT(nOut, 0);
    inside /= nIn;
    outside /= nOut;
    std::printf("grid offset from rest: %.2f within %.0f of the vortex (%d vertices), %.2f beyond (%d)\n",
                inside, grid->noiseDistanceFromRemolino, nIn, outside, nOut);
    EXPECT_GT(inside, 5 * outside);
}

// Mission 1 is won by a whirlpool level won without the ship swallowed, and paid by the level; a swallowed
// ship, a loss, a quit or a mission not current win nothing.
TEST_F(Whirlpool, MissionOneIsWonOnlyByAWonLevelWithTheShipNeverSwallowed) {
    struct Case {
        const char* what;
        bool current, swallowed;
        enum { Win, Loss, Quit } end;
        bool wins;
    };
    const Case cases[] = {
        {"won", true, false, Case::Win, true},
        {"swallowed, then won", true, true, Case::Win, false},
        {"lost", true, false, Case::Loss, false},
        {"quit", true, false, Case::Quit, false},
        {"not current", false, false, Case::Win, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::Vidas = 5;
        if (c.current) makeCurrent(1);
        startAndWaitForTheVortex();
        if (c.swallowed) {
            gc()->Player->transform().setPosition(centre());
            seconds(4);  // swallowed, and back 3 s later
            ASSERT_TRUE(gc()->Player->activeSelf());
        }
        if (c.end == Case::Quit) gc()->WasQuit = true;
        c.end == Case::Win ? gc()->Win() : gc()->Finalizar();
        EXPECT_EQ(won(1), c.wins);
        if (c.wins) {
            EXPECT_EQ(rewardOf(1), 100) << "levels 51 to 60 pay 100";
        }
        seconds(10);  // the fly-out or the lost screen
        MissionManager::Misiones[0] = false;
    }
}

// Closing the game in the middle of a whirlpool level wins nothing either.
TEST_F(Whirlpool, ClosingTheGameInAWhirlpoolLevelWinsNothing) {
    makeCurrent(1);
    int heard = 0;
    const Subscription s = Mission1::Mission.subscribe([&] { ++heard; });
    startAndWaitForTheVortex();
    world.reset();
    EXPECT_EQ(heard, 0);
}

// The wormhole slides its length in 1 / velocidad frames and goes; shown again, it starts from its start.
TEST_F(Whirlpool, TheWormholeTravelsInFramesAndStartsAgainFromItsStart) {
    auto* rig = world->find(links::kCameraName)->getComponent<CameraMovement>();
    GameObject* hole = rig->WormHole.get();
    ASSERT_NE(hole, nullptr);
    auto* travel = hole->getComponent<WormHole>();
    const int length = static_cast<int>(std::ceil(1 / travel->velocidad));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rig->LevelStart();
        EXPECT_TRUE(hole->activeSelf());
        frames(1);
        EXPECT_EQ(hole->transform().localPosition(), travel->initialPosition);
        EXPECT_TRUE(rig->agujero->isPlaying());
        frames(length / 2);
        const glm::vec3 halfway = (travel->initialPosition + travel->finalPosition) * 0.5f;
        EXPECT_LT(glm::length(hole->transform().localPosition() - halfway), 2);
        frames(length / 2 - 3);
        EXPECT_TRUE(hole->activeSelf());
        frames(4);
        EXPECT_FALSE(hole->activeSelf()) << "gone after " << length << " frames";
        EXPECT_EQ(hole->transform().localPosition(), travel->initialPosition);
        seconds(8);  // the rig's own switch-off comes and finds it off
    }
}

}  // namespace

}  // namespace gs::test
