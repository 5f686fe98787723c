// The enemy ship and gem templates, and ships of every type in formation on the arena.

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "effects/PerlinNoisePlane.h"
#include "effects/SpriteGenerator.h"
#include "enemies/CreatorManager.h"
#include "enemies/Movement1.h"
#include "enemies/NaveCreator.h"
#include "enemies/NaveManager.h"
#include "enemies/Spawn.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/anim/TweenSystem.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TextMesh.h"
#include "run/Autopilot.h"
#include "scene/Arena.h"
#include "scene/EnemyTemplates.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"

using namespace gs;

TEST(EnemyTemplates, EveryShipHasItsPartsInOrder) {
    World world;
    for (int type = 1; type <= 5; ++type) {
        GameObject* ship = world.instantiate(scene::shipTemplate(type));
        EXPECT_EQ(ship->name(), "N" + std::to_string(type) + "(Clone)");
        EXPECT_EQ(ship->tag(), "Nave");
        ASSERT_GE(ship->transform().childCount(), 3);
        EXPECT_NE(ship->transform().getChild(0)->gameObject().getComponent<NaveCreator>(), nullptr);
        GameObject& explosion = ship->transform().getChild(1)->gameObject();
        EXPECT_NE(explosion.getComponent<SpriteGenerator>(), nullptr);
        EXPECT_FALSE(explosion.activeSelf());
        EXPECT_EQ(ship->transform().getChild(2)->gameObject().name(), "Portal");
        EXPECT_NE(ship->getComponent<NaveManager>(), nullptr);
        NavAgent* agent = ship->getComponent<NavAgent>();
        if (type == 3) {
            EXPECT_EQ(agent, nullptr);  // the sweeper moves itself
        } else {
            ASSERT_NE(agent, nullptr);
            EXPECT_EQ(agent->baseOffset, 2);
        }
    }
}

namespace {

// A level started the way --level starts one, its director kept quiet and the ship out of the way, so the
// test's own requests are all the arena holds.
class Arena : public test::GameSceneTest {
  protected:
    Arena() {
        loadGame();
        startLevel(1);
        if (gc()->spawn) gc()->spawn->detener = true;
        gc()->beginToplay = false;
        if (gc()->Player) gc()->Player->setActive(false);
        manager = gc()->manager.get();
        for (const auto& holder : manager->navesInvasoras)
            pools.push_back(holder->getComponent<poolCreator>());
    }

    std::vector<GameObject*> activeShips() const {
        std::vector<GameObject*> out;
        for (int k = 0; k < 5; ++k)
            for (const auto& r : pools[k]->ObjectList)
                if (r && r->activeInHierarchy()) out.push_back(r.get());
        return out;
    }

    CreatorManager* manager;
    std::vector<poolCreator*> pools;
};

}  // namespace

TEST_F(Arena, ShipsOfEveryTypeInEveryFormationStayInTheArenaAndLeaveOnTheClearFlag) {
    for (int formation = 1; formation <= 10; ++formation)
        for (int type = 1; type <= 5; ++type)
            manager->CrearNave(type, 3, formation, 20, glm::vec3(0, 2, 0), formation % 4);
    int seen = 0;
    for (int second = 0; second < 20; ++second) {
        frames(50);
        for (GameObject* s : activeShips()) {
            const glm::vec3 p = s->transform().position();
            ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.z)) << s->name();
            EXPECT_LE(std::fabs(p.x), 180.01f) << s->name();
            EXPECT_LE(std::fabs(p.z), 80.01f) << s->name();
            EXPECT_NEAR(p.y, 2, 1e-3) << s->name();
        }
        seen = std::max(seen, static_cast<int>(activeShips().size()));
    }
    EXPECT_GE(seen, 50);
    Globals::Destruir = true;
    frames(1);
    EXPECT_TRUE(activeShips().empty());
    EXPECT_EQ(Globals::Puntos, 0);
}

namespace {

// A level started as --level starts one, its director kept quiet, and the ship left where the level start
// put it (at the centre, still): the test's own requests are all the arena holds.
class ShipsInPlay : public test::GameSceneTest {
  protected:
    ShipsInPlay() {
        loadGame();
        startLevel(1);
        if (gc()->spawn) gc()->spawn->detener = true;
        manager = gc()->manager.get();
    }
    GameObject* firstActive(int type) const {
        for (const auto& r : manager->navesInvasoras[type - 1]->getComponent<poolCreator>()->ObjectList)
            if (r && r->activeInHierarchy()) return r.get();
        return nullptr;
    }
    static float planar(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    CreatorManager* manager;
};

}  // namespace

// Every type's pace as the scene tunes it, so a tuning value left at its default shows: the top speed each
// ship reaches in its first 1.5 s of motion, one ship of each type at once, far from the ship.
TEST_F(ShipsInPlay, EveryShipTypeFliesAtItsIntendedPace) {
    const struct {
        int type;
        float lo, hi;
    } cases[] = {
        {1, 3.5f, 12},  // chaser: 3.5 to 12 a second
        {2, 3.5f, 10},  // wanderer: 3.5 to 10
        {3, 300, 600},  // sweeper: crosses the arena wall to wall in its half-second smoothing
        {4, 6, 8},      // stalker: in line with the others, well below the player's 30
        {5, 3.5f, 12},  // teleporter: 3.5 to 12
    };
    // A ring of one; the sweeper comes as a triangle from the Left wall, in the row 80 below the middle.
    for (const auto& c : cases) manager->CrearNave(c.type, 1, 2, 9, glm::vec3(-120, 2, -50), 0);
    seconds(2.1f);  // created, and each one's motion begins 2 s after its set-up
    float top[6] = {};
    glm::vec3 last[6];
    GameObject* ships[6] = {};
    for (const auto& c : cases) {
        ships[c.type] = firstActive(c.type);
        ASSERT_NE(ships[c.type], nullptr) << "type " << c.type;
        last[c.type] = ships[c.type]->transform().position();
    }
    for (int step = 0; step < 75; ++step) {
        frames(1);
        for (const auto& c : cases) {
            ASSERT_TRUE(ships[c.type]->activeInHierarchy()) << "type " << c.type << " at step " << step;
            const glm::vec3 now = ships[c.type]->transform().position();
            top[c.type] = std::max(top[c.type], planar(now, last[c.type]) * 50);
            last[c.type] = now;
        }
    }
    for (const auto& c : cases) {
        EXPECT_GE(top[c.type], c.lo) << "type " << c.type;
        EXPECT_LE(top[c.type], c.hi * 1.01f) << "type " << c.type;
    }
}

// The player's road to a kill: the autopilot flies and aims, the automatic fire shoots a ship down. The
// wreck shows the level's points, and half a second later the grid rings and the blast sounds.
TEST_F(ShipsInPlay, AKillRingsTheGridAndShowsTheLevelsPoints) {
    gc()->SetSpawner(0);  // ships come as in any level
    auto* grid = world->findWithTag("PN")->getComponent<PerlinNoisePlane>();
    auto* audio = world->find("AudioManager")->getComponent<AudioManager>();
    Autopilot pilot;
    Input::setSource(&pilot);
    for (int f = 0; f < 50 * 90 && Globals::EnemyDestroy == 0; ++f) {
        frames(1);
        ASSERT_NE(grid->state, 6) << "no ring before a kill";
    }
    ASSERT_EQ(Globals::EnemyDestroy, 1);
    const int points = Globals::Puntos;
    const TextMesh* shown = nullptr;
    for (int type = 1; type <= 5; ++type)
        for (const auto& r : manager->navesInvasoras[type - 1]->getComponent<poolCreator>()->ObjectList)
            if (r && r->activeInHierarchy() && r->transform().getChild(1)->gameObject().activeSelf())
                shown = r->getComponent<NaveManager>()->TextMesh.get();
    ASSERT_NE(shown, nullptr) << "the wreck burns";
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
    EXPECT_EQ(shown->text, std::to_string(points));
    const size_t sounds = std::count(audio->played.begin(), audio->played.end(), "PlayExplosion 2");
    seconds(0.4f);
    EXPECT_NE(grid->state, 6);
    seconds(0.2f);
    EXPECT_EQ(grid->state, 6);
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "PlayExplosion 2"), sounds + 1);
    const float ring = grid->noiseDistanceGover;
    seconds(0.2f);
    EXPECT_GT(grid->noiseDistanceGover, ring) << "the ring spreads";
}

// A freeze blast as the freeze bomb lays it: the ship trembles in place and resumes 3.5 s later. A second
// blast meanwhile shakes it anew and brings its own resume, while the first still comes on time.
TEST_F(ShipsInPlay, AFreezeBlastHoldsAShipAndEachBlastBringsItsOwnResume) {
    manager->CrearNave(1, 1, 2, 0, glm::vec3(-150, 2, 60), 0);
    seconds(2.5f);
    GameObject* ship = firstActive(1);
    ASSERT_NE(ship, nullptr);
    const auto blast = [&] {
        GameObject* b = world->createObject("Freeze");
        b->setTag("Congelar");
        b->transform().setPosition(ship->transform().position());
        b->addComponent<SphereCollider>()->isTrigger = true;
        b->getComponent<SphereCollider>()->radius = 8;
        world->destroy(b, 0.1f);  // a blast is brief: the next one is a new contact
    };
    const auto travelled = [&](float s) {
        const glm::vec3 from = ship->transform().position();
        seconds(s);
        return planar(ship->transform().position(), from);
    };
    EXPECT_GT(travelled(0.5f), 1) << "chasing";
    blast();
    seconds(1.5f);  // trembling, and the agent has braked
    EXPECT_TRUE(ship->getComponent<NavAgent>()->isStopped()) << "frozen";
    // The tremble's offsets (half a unit each way by now, and shrinking) are all it moves.
    EXPECT_LT(travelled(0.5f), 1.5f) << "frozen";
    blast();  // 2 s into the first freeze
    seconds(0.2f);
    EXPECT_TRUE(Tween::isTweening(*ship));
    seconds(1.5f);  // 3.7 s after the first blast: its resume came, while the second shake holds it
    EXPECT_TRUE(ship->getComponent<Movement1>()->move) << "the first resume";
    EXPECT_FALSE(ship->getComponent<NavAgent>()->isStopped());
    EXPECT_TRUE(Tween::isTweening(*ship)) << "the second shake runs its own 3.5 s";
    EXPECT_TRUE(ship->getComponent<NaveManager>()->isInvoking("Move")) << "the second resume is on its way";
    seconds(2);  // 5.7 s: the second shake is over and its resume came
    EXPECT_FALSE(Tween::isTweening(*ship));
    EXPECT_FALSE(ship->getComponent<NaveManager>()->isInvoking("Move"));
    EXPECT_GT(travelled(0.5f), 1) << "chasing again";
}

// The gem's visual turns about its own z axis, 400 degrees a second, and holds still while play is paused.
TEST(EnemyTemplates, AGemsVisualSpinsUnlessPaused) {
    Globals::restoreInitialState();
    World world;
    GameObject* gem = world.instantiate(scene::gemTemplate());
    Transform& visual = *gem->transform().getChild(0);
    for (int i = 0; i < 2; ++i) world.runFrame(20'000);
    const glm::quat before = visual.localRotation();
    world.runFrame(20'000);  // one physics step: 8 degrees
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * visual.localRotation())), 8, 0.05);
    const glm::vec3 axis = glm::axis(glm::inverse(before) * visual.localRotation());
    EXPECT_NEAR(std::fabs(axis.z), 1, 1e-3);
    Globals::Pause = true;
    const glm::quat held = visual.localRotation();
    world.runFrame(20'000);
    EXPECT_EQ(visual.localRotation(), held);
    Globals::restoreInitialState();
}
