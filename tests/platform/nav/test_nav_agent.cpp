// Navigation agents on the arena floor: steering, braking, turning, the surface, and disabled agents.

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// Runs navigation agents in a fresh world and checks their motion frame by frame against numbers
// worked out by hand. The fixture makes an agent on a new object. Each test then sets its limits
// and a destination, advances frames, and reads back position, velocity, yaw or remaining
// distance. Order matters: velocity and position change only as frames run, while the destination
// and remaining distance are checked straight after the call. The last test needs no world and
// asks the surface directly for the nearest point.
class NavTest : public test::WorldTest {
  protected:
    NavAgent* agent(glm::vec3 at = {0, 0, 0}) {
        GameObject* o = make("agent");
        o->transform().setPosition(at);
        return o->addComponent<NavAgent>();
    }
};

float yawOf(const Transform& t) {
    return eulerAngles(t.rotation()).y;
}

}  // namespace

TEST_F(NavTest, ReachesItsStoppingPointExactlyWithinItsLimits) {
    struct Case {
        float speed, acceleration, stoppingDistance, baseOffset;
    };
    const Case cases[] = {{10, 20, 0, 0}, {10, 20, 2, 2}, {3.5f, 8, 0.5f, 0}, {40, 1000, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " stopping at " << c.stoppingDistance);
        // Resetting first destroys the old world before the new one is built; a plain assignment
        // would construct the new world while the old one still exists.
        world.reset();
        world = std::make_unique<World>();
        NavAgent* a = agent();
        a->speed = c.speed;
        a->acceleration = c.acceleration;
        a->stoppingDistance = c.stoppingDistance;
        a->baseOffset = c.baseOffset;
        ASSERT_TRUE(a->setDestination({30, 0, 0}));
        glm::vec3 before = a->velocity();
        int framesMoving = 0;
        // Velocity is still zero before the first frame, so the frame count lets the loop start.
        // The cap turns an agent that never comes to rest into a failure instead of a hang.
        for (; framesMoving < 2000 && (framesMoving == 0 || a->velocity() != glm::vec3(0)); ++framesMoving) {
            frames(1, 60);
            const glm::vec3 v = a->velocity();
            EXPECT_LE(glm::length(v), c.speed + 1e-4f);
            // Landing sets the velocity to rest at once; before that, it changes by at most accel x dt.
            if (v != glm::vec3(0)) {
                // With acceleration 20, one frame may change the velocity by at most 20 / 60,
                // about 0.33.
                EXPECT_LE(glm::length(v - before), c.acceleration / 60 + 1e-3f);
            }
            before = v;
        }
        ASSERT_LT(framesMoving, 2000);
        const glm::vec3 p = a->transform().position();
        EXPECT_FLOAT_EQ(p.x, 30 - c.stoppingDistance);
        EXPECT_FLOAT_EQ(p.y, c.baseOffset);
        // The distance is measured to the destination, not to the stopping point, so at rest it
        // equals the stopping distance; a base offset of 2 adds nothing.
        EXPECT_NEAR(a->remainingDistance(), c.stoppingDistance, 1e-5f);
        frames(30, 60);
        EXPECT_EQ(a->transform().position(), p) << "it stays at rest";
    }
}

TEST_F(NavTest, TurnsTowardItsMotionAtItsAngularSpeed) {
    NavAgent* a = agent();
    a->angularSpeed = 90;
    a->acceleration = 1000;  // at full speed at once, so only the turn is measured
    a->setDestination({100, 0, 0});
    frames(30, 60);
    // Yaw 0 faces +z and +x is yaw 90, so half a second at 90 degrees a second gives 45.
    EXPECT_NEAR(yawOf(a->transform()), 45, 0.01f);
    frames(30, 60);
    EXPECT_NEAR(yawOf(a->transform()), 90, 0.01f);
    frames(30, 60);
    EXPECT_NEAR(yawOf(a->transform()), 90, 0.01f) << "it stops turning once it faces its motion";
    EXPECT_NEAR(a->transform().position().x, 3.5f * 1.5f, 0.01f)
        << "it moved straight at its destination while turning";
    EXPECT_NEAR(a->transform().position().z, 0, 1e-5f);
}

TEST_F(NavTest, DestinationsAreProjectedAndRemainingDistanceIsValidAtOnce) {
    NavAgent* a = agent({10, 0, 5});
    EXPECT_EQ(a->remainingDistance(), 0) << "no path yet";
    a->setDestination({500, 7, -300});
    // The point is pulled to the surface's edge on x and z, and its height of 7 is dropped.
    EXPECT_EQ(a->destination(), glm::vec3(185, 0, -85));
    EXPECT_FLOAT_EQ(a->remainingDistance(), glm::length(glm::vec2(175, -90)));
    a->transform().setPosition({185, 2, 0});  // moved from outside: measured from there, height ignored
    EXPECT_FLOAT_EQ(a->remainingDistance(), 85);
    a->resetPath();
    EXPECT_EQ(a->remainingDistance(), 0);
}

TEST_F(NavTest, MovingTheTransformMovesTheAgent) {
    NavAgent* a = agent();
    a->acceleration = 1000;
    a->speed = 6;
    a->setDestination({0, 0, 50});
    frames(10, 60);
    a->transform().setPosition({40, 0, 10});
    // One frame at speed 6 covers 0.1 units, so x must end just under 40. An agent still walking
    // its old path would be back near x = 0.
    frames(1, 60);
    const glm::vec3 p = a->transform().position();
    EXPECT_LT(p.x, 40) << "it heads for its destination from where it was put";
    EXPECT_GT(p.x, 39.5f);
}

TEST_F(NavTest, ADisabledAgentIgnoresCallsLogsOnceAndResumesFromItsTransform) {
    NavAgent* a = agent();
    a->setDestination({20, 0, 0});
    frames(5, 60);
    a->setEnabled(false);
    // Capture begins after disabling, so the single expected line covers all four refused calls
    // below.
    LogCapture log;
    EXPECT_FALSE(a->setDestination({-20, 0, 0}));
    EXPECT_FALSE(a->warp({5, 0, 5}));
    a->setVelocity({3, 0, 0});
    a->setIsStopped(true);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("NavAgent.SetDestination can only be called on an active agent (agent)"));
    EXPECT_FALSE(a->isStopped());
    const glm::vec3 held = a->transform().position();
    frames(5, 60);
    EXPECT_EQ(a->transform().position(), held) << "a disabled agent does not move";
    a->transform().setPosition({0, 0, 30});
    a->setEnabled(true);
    EXPECT_EQ(a->destination(), glm::vec3(20, 0, 0)) << "disabling keeps the destination";
    // Measured from the place set while disabled: from (0, 30) to (20, 0) on x and z, about 36.06.
    EXPECT_FLOAT_EQ(a->remainingDistance(), glm::length(glm::vec2(20, -30)));
    EXPECT_EQ(a->velocity(), glm::vec3(0));
}

TEST(NavSurface, SamplePosition) {
    struct Case {
        glm::vec3 p;
        float maxDistance;
        bool found;
        glm::vec3 at;
    };
    // Height counts towards the distance here: 3 up is out of reach of 2. From x = 190 the edge at
    // 185 is 5 away, so 6 finds it and 4 does not. The corner case is off by 3 and 4, again 5,
    // just within 5.1.
    const Case cases[] = {
        {{10, 0, -20}, 0.1f, true, {10, 0, -20}},
        {{10, 1.5f, -20}, 2, true, {10, 0, -20}},
        {{10, 3, -20}, 2, false, {}},
        {{190, 0, 0}, 6, true, {185, 0, 0}},
        {{190, 0, 0}, 4, false, {}},
        {{-188, 0, 89}, 5.1f, true, {-185, 0, 85}},
    };
    for (const Case& c : cases) {
        NavSample hit;
        ASSERT_EQ(NavSurface::samplePosition(c.p, c.maxDistance, hit), c.found) << c.p.x << "," << c.p.y;
        if (c.found) {
            EXPECT_EQ(hit.position, c.at);
        }
    }
}
