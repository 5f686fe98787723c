// The five enemy movement patterns: start of motion, sweeps, lagged stalking, teleports, targets, freezes.

#include <cmath>

#include "enemies/Movement1.h"
#include "enemies/Movement2.h"
#include "enemies/Movement3.h"
#include "enemies/Movement4.h"
#include "enemies/Movement5.h"
#include "enemies/NaveCreator.h"
#include "game/SceneLinks.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// The order is Left, Right, Up, Down, and a sweeper's wichWall is an index into it: 1 is the Right
// wall.
const std::vector<glm::vec3> kWalls{{-180, 2, 0}, {180, 2, 0}, {0, 2, 80}, {0, 2, -80}};

// An enemy ship as the pool hands it out: inactive, a trigger collider, an agent riding at flight height
// (types other than 3), and its model, explosion and portal.
struct Ship {
    GameObject* root = nullptr;
    SphereCollider* collider = nullptr;
    // Stays null for type 3, so code that handles every type checks it before use.
    NavAgent* agent = nullptr;
    // Held as the base type; setUp() and moving() cast it by the type number, so the two must be
    // set together.
    Component* movement = nullptr;
    int type = 0;

    // Index 2 holds because ship() adds the model, the explosion and the portal in that order.
    GameObject* portal() const { return &root->transform().getChild(2)->gameObject(); }
    glm::vec3 position() const { return root->transform().position(); }
};

class Movements : public test::WorldTest {
  protected:
    Movements() {
        // A fixed seed and an empty script make the free draws repeat from run to run, whichever
        // test ran before.
        gameRandom().seed(11);
        gameRandom().clearScript();
        player = make(links::kPlayerName);
        player->setTag(links::kPlayerTag);
        player->transform().setPosition({150, 0, -60});
    }

    Ship ship(int type, glm::vec3 at = {60, 2, 30}) {
        Ship s;
        s.type = type;
        s.root = make("Nave");
        // Switched off before any component is added, so none of them comes to life until the
        // set-up shows the ship.
        s.root->setActive(false);
        s.root->setTag("Nave");
        s.root->transform().setPosition(at);
        s.collider = s.root->addComponent<SphereCollider>();
        s.collider->isTrigger = true;
        if (type != 3) {
            s.agent = s.root->addComponent<NavAgent>();
            // The agent's destination lies on the ground at y = 0 while the ship rides 2 above it,
            // which is why the tests expect different heights for the two.
            s.agent->baseOffset = 2;
        }
        GameObject* model = make("Model", s.root);
        make("Explosion", s.root)->setActive(false);
        make("Portal", s.root);
        // The teleporter's model alone gets a mesh, a materialise effect and a light; the other
        // types make do with a bare object.
        if (type == 5) {
            auto* r = model->addComponent<MeshRenderer>();
            r->mesh().setVertices({{1, 2, 3}, {-2, 1, 1}, {3, -1, 2}});
            r->mesh().setTriangles({0, 1, 2});
            model->addComponent<NaveCreator>();
            make("Light", model)->addComponent<Light>();
        }
        // The movement is added last, when the collider, the agent and the children it may look up
        // are already there.
        switch (type) {
            case 1:
                s.movement = s.root->addComponent<Movement1>();
                break;
            case 2:
                s.movement = s.root->addComponent<Movement2>();
                break;
            case 3:
                s.movement = s.root->addComponent<Movement3>();
                break;
            case 4:
                s.movement = s.root->addComponent<Movement4>();
                break;
            default:
                s.movement = s.root->addComponent<Movement5>();
                break;
        }
        return s;
    }

    // The creation run's call for the type; type 3 comes in from the given side code.
    static void setUp(const Ship& s, int side = 0) {
        // The set-up calls share no common signature: types 1 and 4 take nothing, 2 and 5 the
        // walls, and 3 the side code as well. The side is ignored for every other type.
        switch (s.type) {
            case 1:
                static_cast<Movement1*>(s.movement)->getParameter();
                break;
            case 2:
                static_cast<Movement2*>(s.movement)->GetParameter(kWalls);
                break;
            case 3:
                static_cast<Movement3*>(s.movement)->getParameter(kWalls, side);
                break;
            case 4:
                static_cast<Movement4*>(s.movement)->getParameter();
                break;
            default:
                static_cast<Movement5*>(s.movement)->getParameter(kWalls);
                break;
        }
    }

    static bool moving(const Ship& s) {
        switch (s.type) {
            case 1:
                return static_cast<Movement1*>(s.movement)->move;
            case 2:
                return static_cast<Movement2*>(s.movement)->move;
            case 3:
                return static_cast<Movement3*>(s.movement)->move;
            case 4:
                return static_cast<Movement4*>(s.movement)->move;
            default:
                return static_cast<Movement5*>(s.movement)->move;
        }
    }

    // There are 50 steps to a second. Rounding to the nearest keeps a product such as 1.9f * 50
    // from losing a step should it fall just below 95.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 50))); }
    // How far the ship goes on the plane in the given seconds.
    float travelled(const Ship& s, float secs) {
        // Measures the straight distance between start and end, not the path, so a ship that goes
        // out and comes back reads as less. It also advances the world by that time.
        const glm::vec3 before = s.position();
        seconds(secs);
        return glm::length(glm::vec2(s.position().x - before.x, s.position().z - before.z));
    }

    GameObject* player = nullptr;
};

}  // namespace

TEST_F(Movements, NoTypeCanBeHitUntilItsOwnBeginMoveTwoSecondsAfterItsSetUp) {
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        Ship s = ship(type);
        setUp(s);
        EXPECT_TRUE(s.root->activeSelf());
        EXPECT_FALSE(s.collider->enabled());
        seconds(1.9f);
        EXPECT_FALSE(s.collider->enabled());
        EXPECT_TRUE(s.portal()->activeSelf());
        seconds(0.2f);
        EXPECT_TRUE(s.collider->enabled());
        EXPECT_FALSE(s.portal()->activeSelf());
        EXPECT_TRUE(moving(s));

        // Back to the pool and out again while the previous life's start is still pending.
        s.root->setActive(false);
        // The start of motion hid the portal, so it is shown again by hand. The next return to the
        // pool needs no such step, because that life ends after 1 s, before its start.
        s.portal()->setActive(true);
        setUp(s);
        seconds(1);
        s.root->setActive(false);
        s.collider->setEnabled(true);  // the previous life left it on
        setUp(s);
        EXPECT_FALSE(s.collider->enabled());
        // The abandoned start was due 2 s after its own set-up, which is 1 s into this life. At
        // 1.5 s it would have shown, while this life's own start is still 0.5 s away.
        seconds(1.5f);
        EXPECT_FALSE(s.collider->enabled()) << "the first set-up's start must not fire into this life";
        seconds(0.6f);
        EXPECT_TRUE(s.collider->enabled());

        // Switching the ship off must clear both the collider and the moving flag, so a pooled
        // ship carries neither into its next life.
        s.root->setActive(false);
        EXPECT_FALSE(s.collider->enabled());
        EXPECT_FALSE(moving(s));
    }
}

TEST_F(Movements, ASweeperKeepsItsLineAndTurnsRoundNearEachWall) {
    struct Case {
        int side;
        float offset;
        glm::vec3 at;
        bool alongX;
        float first, second;  // where the two legs head
    };
    // Side 0 runs along x to the walls themselves, -180 first. Side 6 runs along z and turns 3
    // short of them: -80 + 3 = -77, then 77.
    const Case cases[] = {{0, 0, {100, 2, 40}, true, -180, 180}, {6, 3, {-30, 2, 10}, false, -77, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side);
        Ship s = ship(3, c.at);
        auto* m = static_cast<Movement3*>(s.movement);
        // Set before the set-up, so that the first leg already heads for the shifted end.
        m->offsetFromWall = c.offset;
        setUp(s, c.side);
        seconds(2.1f);
        const auto along = [&] { return c.alongX ? s.position().x : s.position().z; };
        const auto across = [&] { return c.alongX ? s.position().z : s.position().x; };
        // Three legs: toward the first wall, the far one, and back.
        const float ends[] = {c.first, c.second, c.first};
        for (int leg = 0; leg < 3; ++leg) {
            SCOPED_TRACE(testing::Message() << "leg " << leg);
            const float wall = ends[leg];
            const float sign = wall < 0 ? -1.0f : 1.0f;
            // A change of wichWall marks the turn and ends the leg.
            const int heading = m->wichWall;
            float nearest = along();
            int step = 0;
            // 500 steps are 10 s, a limit that keeps a ship that never turns from hanging the
            // test.
            for (; step < 500 && m->wichWall == heading; ++step) {
                frames(1);
                // Keeps the furthest point reached toward the wall, as the ship may already be on
                // its way back when the leg ends.
                nearest = sign < 0 ? std::min(nearest, along()) : std::max(nearest, along());
                ASSERT_FLOAT_EQ(across(), c.alongX ? c.at.z : c.at.x);
                ASSERT_FLOAT_EQ(s.position().y, 2);
            }
            ASSERT_LT(step, 500) << "it never turned round";
            EXPECT_LT(std::abs(nearest - wall), 5) << "it turns round within 5 units of its wall";
            // Multiplying by the sign lets one comparison serve both directions: for the wall at
            // -180 a ship at -177 gives 177 <= 180.
            EXPECT_LE(nearest * sign, wall * sign + 1e-3f) << "and never passes it";
            // By then it faces the wall it came from, which is where it goes next.
            const glm::vec3 facing = s.root->transform().forward();
            EXPECT_GT((c.alongX ? facing.x : facing.z) * -sign, 0.5f);
            // direction holds the coordinate of the next end, not a unit vector: after legs 0 and
            // 2 that is the second end, after leg 1 the first.
            EXPECT_FLOAT_EQ(c.alongX ? m->direction.x : m->direction.z, ends[leg % 2 == 0 ? 1 : 0]);
        }
    }
}

TEST_F(Movements, ASweeperStartsEachLifeAtRest) {
    Ship s = ship(3, {100, 2, 40});
    auto* m = static_cast<Movement3*>(s.movement);
    setUp(s, 0);
    seconds(2.3f);
    // Without some speed left from the first life, the check for zero below would prove nothing.
    ASSERT_NE(m->yVelocity, 0);
    s.root->setActive(false);
    s.root->transform().setPosition({-100, 2, 20});
    setUp(s, 2);
    EXPECT_EQ(m->yVelocity, 0);
    EXPECT_EQ(m->wichWall, 1);
    // One second is less than the 2 s wait before a start, so any movement here would come from
    // the earlier life.
    seconds(1);
    EXPECT_FLOAT_EQ(s.position().x, -100) << "it waits where it was placed";
}

TEST_F(Movements, AStalkerHeadsForWhereThePlayerWasItsLagEarlier) {
    // The set-up takes its draws in this order: x and z of the first point, then the lag in
    // seconds.
    gameRandom().script({10, 20, 2.0});  // the first point, then the lag
    Ship s = ship(4, {-120, 2, 50});
    setUp(s);
    seconds(2.1f);
    auto* m = static_cast<Movement4*>(s.movement);
    ASSERT_FLOAT_EQ(m->timeFollow, 2);
    EXPECT_EQ(s.agent->destination(), glm::vec3(10, 0, 20)) << "its random first point";

    // The player runs along x at 10 units a second, far from the ship.
    std::vector<float> trail;
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // The place is set and noted before the step runs, so the last entry of the trail is
            // what the ship saw in the latest step.
            player->transform().setPosition({-40 + 0.2f * trail.size(), 0, -60});
            trail.push_back(player->transform().position().x);
            frames(1);
        }
    };
    // 90 steps are 1.8 s. With the 0.1 s since the start of motion that makes 1.9 s, still under
    // the lag of 2.
    run(90);
    EXPECT_EQ(s.agent->destination(), glm::vec3(10, 0, 20)) << "nothing new before its lag has passed";
    run(150);
    const float now = trail.back();
    // A lag of 2 s is 100 steps. After 240 steps this is entry 139, x = -40 + 0.2 * 139 = -12.2,
    // while the player stands at 7.8, 20 units further on.
    const float lagged = trail[trail.size() - 1 - 100];
    EXPECT_NEAR(s.agent->destination().x, lagged, 0.5f);
    EXPECT_GT(now - s.agent->destination().x, 15);

    // Close by, it heads for the player where the player is.
    player->transform().setPosition(s.position() + glm::vec3(3, -2, 0));
    frames(2);
    EXPECT_NEAR(glm::distance(s.agent->destination(), player->transform().position()), 0, 1e-4f);
}

TEST_F(Movements, ATeleporterJumpsEveryFourAndAHalfSecondsAndCannotBeHitForOnePointSeven) {
    Ship s = ship(5, {0, 2, 0});
    setUp(s);
    frames(1);
    auto* m = static_cast<Movement5*>(s.movement);
    m->timeTeletrasnport = 3;
    s.agent->acceleration = 2;  // slow to brake, so it still coasts when it jumps
    std::vector<float> offAt, onAt, jumpAt;
    bool wasOn = false;
    glm::vec3 last = s.position();
    // 16 s, enough for three whole cycles after the first start.
    for (int f = 1; f <= 50 * 16; ++f) {
        frames(1);
        const float t = f * 0.02f;
        const bool on = s.collider->enabled();
        // Notes only the changes of the collider, so each list holds the moments it went off or
        // came on.
        if (on != wasOn) (on ? onAt : offAt).push_back(t);
        wasOn = on;
        // More than 1 unit in a step of 0.02 s would be over 50 units a second, so such a step
        // counts as a jump and not as flight.
        if (glm::distance(s.position(), last) > 1) jumpAt.push_back(t);
        last = s.position();
        // The agent went with the ship and lands at rest, not still coasting from where it was.
        if (!jumpAt.empty() && jumpAt.back() == t) {
            EXPECT_EQ(s.agent->velocity(), glm::vec3(0));
        }
    }
    ASSERT_GE(offAt.size(), 3u);
    ASSERT_GE(jumpAt.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(offAt[i] - offAt[i - 1], 4.5f, 0.1f);
        EXPECT_NEAR(jumpAt[i] - jumpAt[i - 1], 4.5f, 0.1f);
    }
    // One cycle in order: the collider goes off, the ship jumps 0.7 s later, and the collider
    // returns 1 s after the jump, 1.7 s in all.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(onAt[i + 1] - offAt[i], 1.7f, 0.06f);  // onAt[0] is its first start
        EXPECT_NEAR(jumpAt[i] - offAt[i], 0.7f, 0.06f);
    }
    EXPECT_LE(std::abs(s.position().x), 180);
    EXPECT_LE(std::abs(s.position().z), 80);
}

TEST_F(Movements, ATeleporterSwitchedOffBeforeItsFirstStartIsHarmless) {
    Ship s = ship(5);
    // On and off again with no step in between, so the components are switched off before their
    // first update. The same follows once more after a set-up, and the last set-up must still
    // work.
    s.root->setActive(true);
    s.root->setActive(false);
    static_cast<Movement5*>(s.movement)->getParameter(kWalls);
    s.root->setActive(false);
    setUp(s);
    seconds(2.1f);
    EXPECT_TRUE(moving(s));
}

TEST_F(Movements, AWandererPicksItsNextTargetInsideTheWalls) {
    Ship s = ship(2, {0, 2, 0});
    setUp(s);
    seconds(2.1f);
    auto* m = static_cast<Movement2*>(s.movement);
    struct Case {
        std::vector<double> draws;  // x, then z; none draws freely
        glm::vec3 expected;
    };
    // The x draws already end 5 inside the side walls at 175, but z may be drawn up to 90 and is
    // then held to the wall: 90 becomes 80 and -90 becomes -80.
    const Case cases[] = {{{-175, 90}, {-175, 2, 80}}, {{175, -90}, {175, 2, -80}}, {{12, 30}, {12, 2, 30}}};
    for (const Case& c : cases) {
        gameRandom().script(c.draws);
        // Putting the target where the ship is counts as having arrived, so the next step picks a
        // new one and takes the two scripted draws.
        m->PositionToMove = s.position();
        frames(1);
        EXPECT_EQ(m->PositionToMove, c.expected);
        EXPECT_EQ(s.agent->destination(), glm::vec3(c.expected.x, 0, c.expected.z));
    }
    for (int i = 0; i < 200; ++i) {
        m->PositionToMove = s.position();
        frames(1);
        EXPECT_GE(m->PositionToMove.x, -175);
        EXPECT_LE(m->PositionToMove.x, 175);
        EXPECT_GE(m->PositionToMove.z, -80);
        EXPECT_LE(m->PositionToMove.z, 80);
    }
}

TEST_F(Movements, EveryTypeResumesAfterAFreezeAndStopsForGoodWhenKilled) {
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        Ship s = ship(type, {60, 2, 30});
        if (type == 4) static_cast<Movement4*>(s.movement)->FactorVelocidad = 6;
        setUp(s, 0);
        seconds(2.1f);
        ASSERT_TRUE(moving(s));

        // The number decides what the message does: above zero freezes the ship, zero lets it go
        // on, and below zero stops it for good.
        s.root->sendMessage("Movement", 1.5f);
        EXPECT_FALSE(moving(s));
        if (type != 3) {
            EXPECT_TRUE(Tween::isTweening(*s.root)) << "it trembles while frozen";
        }
        seconds(1.6f);  // the shake is over and the agent has braked
        // More than the 1.5 s sent with the message has passed, yet the ship must still stand: the
        // freeze lasts until the zero message and doesn't run out by itself.
        EXPECT_LT(travelled(s, 1), 0.01f) << "frozen";

        // It resumes toward its goal as that stands now, not where it was heading when it froze.
        const glm::vec3 goal{-40, 2, 50};
        // Types 1 and 4 go after the player, so the player is moved; types 2 and 5 keep a target
        // of their own. The sweeper has no such goal and goes on along its line.
        if (type == 1 || type == 4) player->transform().setPosition(goal);
        if (type == 2) static_cast<Movement2*>(s.movement)->PositionToMove = goal;
        if (type == 5) static_cast<Movement5*>(s.movement)->Destination = goal;
        s.root->sendMessage("Movement", 0.0f);
        // Read before any further step, so the message itself must have given the agent its new
        // destination.
        if (s.agent) {
            EXPECT_FLOAT_EQ(s.agent->destination().x, goal.x);
            EXPECT_FLOAT_EQ(s.agent->destination().z, goal.z);
        }
        EXPECT_TRUE(moving(s));
        EXPECT_GT(travelled(s, 1), 0.5f) << "moving again";

        s.root->sendMessage("Movement", -1.0f);
        // Leaves time to brake, so the distance measured next shows standing still and not
        // coasting.
        seconds(1);
        EXPECT_LT(travelled(s, 4), 0.01f) << "stopped for good";
        s.root->setActive(false);
    }
}
