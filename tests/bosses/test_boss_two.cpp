// Boss 2 on the real scene at level 20: its sweeps, the beam at the end of each, the hits it counts, the
// defence's tour of its spots with the rings of ships, its death mid-beam and mid-rings, and the first
// version that no template uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "bosses/BossLevelFixture.h"
#include "bosses/CMD2Movement.h"
#include "bosses/Laser.h"
#include "bosses/MegaRayo.h"
#include "enemies/CreatorManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "scene/BossWeaponTemplates.h"
#include "services/AudioManager.h"

namespace gs::test {
namespace {

// A ring the boss asked for: where, and how wide.
struct Ring {
    glm::vec3 centre;
    int radius;
    bool operator<(const Ring& o) const {
        if (radius != o.radius) return radius < o.radius;
        return std::tie(centre.x, centre.z) < std::tie(o.centre.x, o.centre.z);
    }
};

class BossTwo : public BossLevelTest {
  protected:
    BossTwo() : BossLevelTest(20) {}
    CMD2Movement* weaver() const { return root()->getComponent<CMD2Movement>(); }
    CreatorManager* creator() const {
        return findWithTag(links::kManagerNavesTag)->getComponent<CreatorManager>();
    }
    AudioManager* audio() const { return world->find("AudioManager")->getComponent<AudioManager>(); }
    Laser* beam() const { return part("Boca/Rayo")->getComponent<Laser>(); }
    // Steps until the next beam begins (at most `within` seconds).
    void toTheBeam(float within = 60) {
        for (int f = 0; f < within * 50 && !weaver()->beaming(); ++f) frames(1);
        ASSERT_TRUE(weaver()->beaming()) << "no beam within " << within << " s";
    }
    // The rings of ship type 1 in formation 2 round the boss that came into the queue this frame; the
    // director's requests are never centred on the boss.
    std::vector<Ring> newRings() {
        std::set<Ring> now;
        for (const auto& r : creator()->ListaParametroEnCola)
            if (r.Id == 1 && r.Posiciones == 2 && r.Cantidad == CMD2Movement::kRingShips &&
                flatDistance(r.PuntoCentral, where()) < 0.5f)
                now.insert({r.PuntoCentral, r.Radio});
        std::vector<Ring> fresh;
        for (const Ring& r : now)
            if (!seen_.count(r)) fresh.push_back(r);
        seen_ = now;
        return fresh;
    }
    // Active ships of the five types.
    int shipsInPlay() const {
        const std::vector<int> n = creator()->CantidadDeNaves();
        return std::accumulate(n.begin(), n.begin() + 5, 0);
    }

  private:
    std::set<Ring> seen_;
};

TEST_F(BossTwo, ItsSweepsZigZagFromTheNegativeSideTowardTheOtherHalfAndKeepInsideTheWalls) {
    struct Case {
        int b;
        float x;  // where the boss stands
        int a, z;
        int points;
    };
    const Case cases[] = {
        {4, -100, 70, 65, 4}, {4, 100, 70, 65, 4},  {5, -40, 60, 60, 4},
        {5, 40, 79, 74, 4},   {6, -100, 66, 70, 6}, {6, 100, 79, 74, 6},  // its ends clamped at the walls
    };
    toTheFight();
    CMD2Movement* w = weaver();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b " << c.b << " from x " << c.x);
        root()->transform().setPosition({c.x, 2, 0});
        gameRandom().script({double(c.z), double(c.a), double(c.b)});
        w->GenerarLista();
        ASSERT_EQ(static_cast<int>(w->posiciones.size()), c.points);
        EXPECT_EQ(w->z, c.z);
        EXPECT_EQ(w->posicion, 0);
        EXPECT_EQ(w->punto, w->posiciones[0]);
        const int step = c.x > 0 ? -c.a : c.a;  // toward the other half
        for (int k = 0; k < c.points; ++k) {
            const glm::vec3& p = w->posiciones[k];
            const float unclamped = float(-step * (c.b / 2) + k * step);
            EXPECT_EQ(p.x, std::clamp(unclamped, -CMD2Movement::kMaxX, CMD2Movement::kMaxX)) << k;
            EXPECT_EQ(p.z, k % 2 == 0 ? -c.z : c.z) << k;
            EXPECT_EQ(p.y, 2);
        }
    }
    // Drawn, every sweep keeps the same shape.
    for (int draw = 0; draw < 200; ++draw) {
        root()->transform().setPosition({draw % 2 ? 90.0f : -90.0f, 2, 0});
        w->GenerarLista();
        const auto& p = w->posiciones;
        ASSERT_TRUE(p.size() == 4 || p.size() == 6);
        EXPECT_GE(w->z, 60);
        EXPECT_LE(w->z, 74);
        for (size_t k = 0; k < p.size(); ++k) {
            EXPECT_LE(std::abs(p[k].x), CMD2Movement::kMaxX);
            EXPECT_EQ(p[k].z, k % 2 == 0 ? -w->z : w->z);
            if (k == 0 || std::abs(p[k].x) == CMD2Movement::kMaxX ||
                std::abs(p[k - 1].x) == CMD2Movement::kMaxX)
                continue;
            const float gap = std::abs(p[k].x - p[k - 1].x);
            EXPECT_GE(gap, 60);
            EXPECT_LE(gap, 79);
        }
        EXPECT_EQ(p.back().x > p.front().x, draw % 2 == 0);
    }
}

TEST_F(BossTwo, ItLeansIntoTheTurnsOfItsSweepByItsHeading) {
    const struct {
        float yaw;
        const char* trigger;
    } cases[] = {{0, nullptr}, {0.5f, "CR"}, {90, "CR"},  {90.5f, "AR"}, {180, "AR"},
                 {200, "CR"},  {270, "CR"},  {300, "AR"}, {359, "AR"},   {359.5f, nullptr}};
    for (const auto& c : cases) {
        const char* got = CMD2Movement::headingTrigger(c.yaw);
        EXPECT_EQ(std::string(got ? got : "none"), std::string(c.trigger ? c.trigger : "none")) << c.yaw;
    }
    // In the fight, each turn of a sweep sets one of them on the animator.
    toTheFight();
    auto* anim = root()->getComponent<Animator>();
    int leans = 0;
    for (int f = 0; f < 50 * 20 && !weaver()->beaming(); ++f) {
        const int before = weaver()->posicion;
        frames(1);
        if (weaver()->posicion != before && !weaver()->beaming())
            leans += anim->isTriggerSet("CR") || anim->isTriggerSet("AR") || !anim->isInState("Nivelado");
    }
    EXPECT_GT(leans, 0);
}

TEST_F(BossTwo, ItsLensLightsASecondInTheArrivalSparksGoHalfASecondLaterAndTheFightBeginsWithInicio) {
    LogCapture log;
    startBossLevel();
    CMD2Movement* w = weaver();
    EXPECT_FALSE(w->nieto->activeSelf());
    EXPECT_TRUE(w->inicialParticles->activeSelf());
    seconds(0.98f);
    EXPECT_FALSE(w->nieto->activeSelf());
    seconds(0.04f);
    EXPECT_TRUE(w->nieto->activeSelf());
    EXPECT_TRUE(w->inicialParticles->activeSelf());
    seconds(0.5f);
    EXPECT_FALSE(w->inicialParticles->activeSelf());
    EXPECT_FALSE(log.contains("Inicio"));
    for (int f = 0; f < 50 * 6 && !staging()->entered(); ++f) frames(1);
    EXPECT_TRUE(w->iniciar);
    EXPECT_EQ(log.count("Inicio"), 1);
}

// The beam at the end of a sweep, with its lens in place and without it: the charge and the hold happen
// either way, the beam and its clip only with the lens.
TEST_F(BossTwo, AtTheEndOfASweepItChargesForASecondAndAHalfThenHoldsItsBeamFiveSeconds) {
    for (const bool lens : {true, false}) {
        SCOPED_TRACE(lens ? "with its lens" : "lens switched off");
        toTheFight();
        CMD2Movement* w = weaver();
        if (!lens) w->hijo->setActive(false);
        toTheBeam();
        auto& played = audio()->played;
        const size_t heardBefore = played.size();
        EXPECT_FALSE(agent()->enabled());
        EXPECT_FALSE(w->moverse);
        const glm::vec3 at = where();
        seconds(0.96f);
        EXPECT_FALSE(w->interior->activeSelf());
        seconds(0.06f);
        EXPECT_TRUE(w->interior->activeSelf());
        seconds(0.5f);
        EXPECT_FALSE(w->interior->activeSelf());
        EXPECT_TRUE(w->juntos->activeSelf());
        EXPECT_TRUE(w->rotar);
        EXPECT_EQ(beam()->firing(), lens);
        std::vector<std::string> clips;
        for (size_t i = heardBefore; i < played.size(); ++i)
            if (played[i].rfind("PlayBalaOnShootComandante", 0) == 0) clips.push_back(played[i]);
        const std::vector<std::string> expected =
            lens ? std::vector<std::string>{"PlayBalaOnShootComandante 7", "PlayBalaOnShootComandante 8"}
                 : std::vector<std::string>{"PlayBalaOnShootComandante 7"};
        EXPECT_EQ(clips, expected);
        // It holds its heading while the beam is out.
        const glm::quat heading = root()->transform().rotation();
        seconds(4.9f);
        EXPECT_EQ(root()->transform().rotation(), heading);
        EXPECT_TRUE(w->juntos->activeSelf());
        EXPECT_EQ(flatDistance(where(), at), 0);
        seconds(0.1f);
        EXPECT_FALSE(w->juntos->activeSelf());
        EXPECT_TRUE(w->moverse);
        EXPECT_TRUE(agent()->enabled());
        EXPECT_TRUE(w->punto == w->izquierda || w->punto == w->derecha);
        EXPECT_EQ(w->posicion, 0);
        seconds(1);
        EXPECT_GT(flatDistance(where(), at), 1);  // off to the side it heads for
        freshGame();
    }
}

TEST_F(BossTwo, HitsCountTowardItsDefenceOnlyWhileItSweepsWithMoreThanTenLife) {
    const struct {
        const char* name;
        int counted;
    } cases[] = {{"sweeping", 1}, {"mid-beam", 0}, {"mid-defence", 0}, {"at ten life", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toTheFight();
        CMD2Movement* w = weaver();
        const std::string name = c.name;
        if (name == "mid-beam") toTheBeam();
        if (name == "mid-defence") {
            TestShot one(*world, 1);
            strike(one, w->maxDisparos);
            ASSERT_TRUE(w->defender);
        }
        if (name == "at ten life") life()->ActualLife = 10;
        const int before = w->disparos;
        const float lifeBefore = life()->ActualLife;
        TestShot one(*world, 1);
        strike(one);
        EXPECT_EQ(w->disparos - before, c.counted);
        EXPECT_FLOAT_EQ(life()->ActualLife, lifeBefore - 1);  // the hit itself always tells
        freshGame();
    }
}

TEST_F(BossTwo, ADefenceToursTwoToFourSpotsNeverTheSameTwiceInARowRingingItselfTwiceOrThriceAtEach) {
    toTheFight();
    CMD2Movement* w = weaver();
    // The spots, and where it turns after a beam, lie inside the walls, where its rings can form.
    for (const glm::vec3& p :
         {w->locations[0], w->locations[1], w->locations[2], w->locations[3], w->izquierda, w->derecha}) {
        EXPECT_LE(std::abs(p.x), CMD2Movement::kMaxX);
        EXPECT_LE(std::abs(p.z), CMD2Movement::kMaxZ);
    }
    std::set<int> spotCounts, ringCounts;
    int peak = 0;
    for (int defence = 0; defence < 6; ++defence) {
        SCOPED_TRACE(testing::Message() << "defence " << defence);
        LogCapture log;
        TestShot one(*world, 1);
        for (int f = 0; f < 50 * 60 && !w->defender; ++f) {
            if (!w->moverse) {
                frames(1);
                continue;
            }
            strike(one);
            life()->ActualLife = life()->Vida;  // a long defence tour, not a kill
        }
        std::vector<int> spots;
        std::map<int, std::vector<int>> radii;  // by stop
        glm::vec3 lastCentre{0};
        for (int f = 0; f < 50 * 90 && w->defender; ++f) {
            frames(1);
            peak = std::max(peak, shipsInPlay());
            for (const Ring& r : newRings()) {
                int spot = -1;
                for (int s = 0; s < 4; ++s)
                    if (flatDistance(r.centre, w->locations[s]) < CMD2Movement::kSpotReached + 1) spot = s;
                ASSERT_GE(spot, 0) << "a ring away from every spot";
                // A ring at another centre begins the next stop: two stops at one spot would read as one
                // stop of too many rings.
                if (spots.empty() || flatDistance(r.centre, lastCentre) > 1) spots.push_back(spot);
                lastCentre = r.centre;
                radii[int(spots.size()) - 1].push_back(r.radius);
            }
        }
        ASSERT_FALSE(w->defender) << "the defence never ended";
        EXPECT_EQ(static_cast<int>(spots.size()), w->puntos);
        EXPECT_GE(w->puntos, 2);
        EXPECT_LE(w->puntos, 4);
        spotCounts.insert(w->puntos);
        for (size_t s = 1; s < spots.size(); ++s) EXPECT_NE(spots[s], spots[s - 1]);
        for (const auto& [visit, rs] : radii) {
            ASSERT_TRUE(rs.size() == 2 || rs.size() == 3) << rs.size();
            ringCounts.insert(static_cast<int>(rs.size()));
            for (size_t k = 0; k < rs.size(); ++k) EXPECT_EQ(rs[k], 35 + 20 * static_cast<int>(k));
        }
        // Each stop's end says where it goes next.
        EXPECT_EQ(log.count(formatValue(w->locations[w->position])) >= 1, true);
        EXPECT_FALSE(w->rotar);
        seconds(1);
        EXPECT_FALSE(agent()->isStopped());  // the sweep goes on
    }
    RecordProperty("peak_ships", peak);
    std::printf("level 20: at most %d ships in play with the rings\n", peak);
    EXPECT_GT(peak, 0);
}

// Killed in the middle of its beam or of its rings, it stays where it fell: no more beam, no ring.
TEST_F(BossTwo, AKillMidBeamOrMidRingsLeavesItFallenWithNoBeamAndNoRing) {
    for (const bool inRings : {false, true}) {
        SCOPED_TRACE(inRings ? "mid-rings" : "mid-beam");
        toTheFight();
        CMD2Movement* w = weaver();
        if (inRings) {
            TestShot one(*world, 1);
            for (int f = 0; f < 50 * 60 && !w->defender; ++f) {
                if (w->moverse)
                    strike(one);
                else
                    frames(1);
            }
            for (int f = 0; f < 50 * 30 && !w->ringing(); ++f) frames(1);
            ASSERT_TRUE(w->ringing());
            seconds(1.5f);  // one ring made, more to come
            newRings();
        } else {
            toTheBeam();
            seconds(2);
            ASSERT_TRUE(beam()->firing());
        }
        kill();
        EXPECT_TRUE(w->dead());
        EXPECT_TRUE(gc()->win);
        EXPECT_TRUE(part("Explosion")->activeSelf());
        EXPECT_FALSE(beam()->gameObject()->activeSelf());
        EXPECT_FALSE(w->juntos->activeSelf());
        const glm::vec3 at = where();
        int rings = 0;
        for (int f = 0; f < 50 * 8; ++f) {
            frames(1);
            rings += static_cast<int>(newRings().size());
            ASSERT_FALSE(agent()->enabled()) << f;
        }
        EXPECT_EQ(rings, 0);
        EXPECT_EQ(where(), at);
        EXPECT_FALSE(pending(*w));
        seconds(2.1f);
        EXPECT_FALSE(root()->activeSelf());
        freshGame();
    }
}

TEST_F(BossTwo, APausedGameHoldsItOnItsSweep) {
    toTheFight();
    seconds(1);
    ASSERT_GT(glm::length(agent()->velocity()), 1);
    expectHeldByThePause();
}

// The first version on a root of its own in a running level: corner to corner, swaying, and at the corner
// its beam, then the mega ray while it turns on the ship, then off to the opposite corner.
TEST_F(BossTwo, TheFirstVersionGoesCornerToCornerFiringItsBeamThenItsMegaRay) {
    startBossLevel();
    GameObject* boss = make("Viejo");
    boss->transform().setPosition({0, 2, 0});
    auto* agent = boss->addComponent<NavAgent>();
    agent->baseOffset = 2;
    agent->speed = agent->acceleration = 60;
    GameObject* model = make("Modelo", boss);
    Laser* laser = scene::buildBeam(*boss, "Rayo", {{1, 1, 1, 1}, 2, 100, 1, true});
    GameObject* rayObject = make("MegaRayo", boss);
    auto* rayAnim = rayObject->addComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Quieto", nullptr);
    controller->addTrigger("Disparar");
    rayAnim->setController(controller);
    auto* ray = rayObject->addComponent<MegaRayo>();
    gameRandom().script({1, 0});
    auto* old = boss->addComponent<Comandante2>();
    old->m = ray;
    old->cmdHijo = model;
    EXPECT_EQ(old->destino, glm::vec3(old->destinosx[1], 2, old->destinosz[0]));
    EXPECT_LE(std::abs(old->destino.x), CMD2Movement::kMaxX);
    EXPECT_LE(std::abs(old->destino.z), CMD2Movement::kMaxZ);
    seconds(1);
    EXPECT_EQ(agent->destination().x, old->destino.x);
    EXPECT_GT(std::abs(model->transform().localPosition().z), 1);  // the sway
    int beamAt = -1;
    for (int f = 0; f < 50 * 20 && beamAt < 0; ++f) {
        frames(1);
        if (laser->firing()) beamAt = f;
    }
    ASSERT_GE(beamAt, 0);
    EXPECT_LT(flatDistance(boss->transform().position(), old->destino), 10);
    EXPECT_FALSE(ray->shooting);
    seconds(5.02f);
    EXPECT_TRUE(old->disparando);
    EXPECT_TRUE(old->girar);
    EXPECT_TRUE(ray->shooting);
    seconds(3);
    EXPECT_FALSE(old->girar);
    EXPECT_TRUE(old->disparando);
    const float side = boss->transform().position().x < 0 ? 90.0f : -90.0f;
    EXPECT_LT(angle(model->transform().localRotation(), euler(0, side, 0)), 5);
    const glm::vec3 corner = old->destino;
    seconds(4);
    EXPECT_FALSE(old->disparando);
    EXPECT_EQ(old->destino.x, -corner.x);
    EXPECT_EQ(old->destino.z, -corner.z);
    seconds(1);
    EXPECT_GT(flatDistance(boss->transform().position(), corner), 1);  // off to the opposite corner
}

}  // namespace
}  // namespace gs::test
