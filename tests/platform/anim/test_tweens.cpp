// Tweens: shakes, punches, rotate-add, look-to, replacement, pausing and time scale.

#include "platform/anim/TweenSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// Starts tweens on objects, steps the world at 60 frames a second and compares positions and
// rotations with the expected course. Durations are in seconds, so 30 frames cover half of a
// one-second tween. Tests that end or stop a tween also ask whether the object is still tweening,
// and two check that the system holds none at the end.
class TweenTest : public test::WorldTest {
  protected:
    float angleFrom(const glm::quat& q, GameObject* o) { return angle(q, o->transform().rotation()); }
};

}  // namespace

TEST_F(TweenTest, AShakeEndsAtItsStartPositionEvenWhenPlacedBeforeItsObjectWoke) {
    struct Case {
        const char* name;
        bool startInactive;
    };
    for (const Case& c : {Case{"active", false}, Case{"inactive, placed, then woken", true}}) {
        SCOPED_TRACE(c.name);
        // Clearing first destroys the old world before the new one is built; assignment alone
        // would construct the new one while the old still existed.
        world.reset();
        world = std::make_unique<World>();
        GameObject* o = make("camera");
        o->transform().setPosition({1, 2, 3});
        if (c.startInactive) o->setActive(false);
        Tween::shakePosition(*o, {0.5f, 0, 2}, 0.5f);
        const glm::vec3 start(7, 2, -4);
        // The object moves after the shake was requested, so the shake must take its base from
        // where the object stands when it first runs, not from 1, 2, 3.
        o->transform().setPosition(start);
        if (c.startInactive) {
            frames(10, 60);
            EXPECT_EQ(o->transform().position(), start) << "paused while inactive";
            EXPECT_TRUE(Tween::isTweening(*o));
            o->setActive(true);
        }
        bool shook = false;
        // Thirty frames at 60 a second are exactly the shake's 0.5 seconds, so it has ended after
        // the loop. The y strength is 0, hence the exact comparison there, while x and z allow for
        // rounding.
        for (int i = 0; i < 30; ++i) {
            frames(1, 60);
            const glm::vec3 off = o->transform().position() - start;
            shook |= glm::length(off) > 0.01f;
            EXPECT_LE(std::abs(off.x), 0.5f + 1e-5f);
            EXPECT_EQ(off.y, 0);
            EXPECT_LE(std::abs(off.z), 2 + 1e-5f);
        }
        EXPECT_TRUE(shook);
        EXPECT_EQ(o->transform().position(), start);
        EXPECT_FALSE(Tween::isTweening(*o));
    }
}

TEST_F(TweenTest, APunchOf360DegreesSwingsRoundAndReturns) {
    GameObject* o = make("ship");
    const glm::quat start = euler(0, 30, 0);
    o->transform().setRotation(start);
    Tween::punchRotation(*o, {0, 360, 0}, 1);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1, 60);
        // The angle between two rotations never exceeds 180 degrees, so a full swing shows as a
        // peak near 180, not as 360.
        widest = std::max(widest, angleFrom(start, o));
    }
    EXPECT_GT(widest, 150);
    EXPECT_LT(angleFrom(start, o), 1e-3f);
    EXPECT_FALSE(Tween::isTweening(*o));
}

TEST_F(TweenTest, ARotateAddOf17280DegreesMakes48Turns) {
    GameObject* o = make("boss");
    Tween::rotateAdd(*o, {0, 17280, 0}, 20);
    float turned = 0;
    float yaw = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1, 60);
        const float now = eulerAngles(o->transform().rotation()).y;
        // Whole turns cannot be read from a rotation, so the signed steps are summed. This works
        // only below 180 degrees a frame, beyond which a step would read as a turn the other way;
        // the average here is 17280 / 1200 = 14.4.
        const float step = deltaAngle(yaw, now);
        ASSERT_LT(std::abs(step), 179) << "a frame's turn must stay readable";
        turned += step;
        yaw = now;
    }
    EXPECT_NEAR(turned, 17280, 0.5f);
    EXPECT_LT(angle(glm::quat(1, 0, 0, 0), o->transform().rotation()), 1e-2f);
    EXPECT_FALSE(Tween::isTweening(*o));
}

TEST_F(TweenTest, LookToEasesOutExponentiallyAndASecondOneReplacesTheFirst) {
    GameObject* o = make("turret");
    Tween::lookTo(*o, {10, 0, 0}, 1);
    frames(30, 60);
    // Half way through, the exponential ease has covered 1 - 2^-5 = 0.96875 of the 90 degrees,
    // about 87.2.
    EXPECT_NEAR(eulerAngles(o->transform().rotation()).y, 90 * (1 - std::exp2(-5.0f)), 0.05f);
    const glm::quat before = o->transform().rotation();
    Tween::lookTo(*o, {0, 0, -10}, 1);
    frames(1, 60);
    // Starting again from the unrotated pose would show a jump of nearly 87 degrees.
    EXPECT_LT(angleFrom(before, o), 30) << "the new tween starts where the old one left off";
    frames(60, 60);
    EXPECT_LT(glm::length(o->transform().forward() - glm::vec3(0, 0, -1)), 1e-3f);
    EXPECT_FALSE(Tween::isTweening(*o));
    EXPECT_EQ(world->system<TweenSystem>().count(), 0u);
}

TEST_F(TweenTest, ScaledTimeStopAllAndDestroyedObjects) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    // Linear easing makes half the time half the angle, which gives the 45 degrees expected below.
    Tween::rotateAdd(*a, {0, 90, 0}, 1, Space::World, Ease::Linear);
    Tween::shakePosition(*a, {1, 1, 1}, 1);
    Tween::rotateAdd(*b, {0, 90, 0}, 1);
    world->setTimeScale(0);
    frames(30, 60);
    EXPECT_LT(angle(glm::quat(1, 0, 0, 0), a->transform().rotation()), 1e-4f)
        << "no scaled time, no progress";
    world->setTimeScale(1);
    frames(30, 60);
    EXPECT_NEAR(eulerAngles(a->transform().rotation()).y, 45, 0.01f);
    // Taken in mid-shake: stopping leaves the object at its current offset, unlike a shake that
    // runs out and returns to its start.
    const glm::vec3 held = a->transform().position();
    Tween::stopAll(*a);
    EXPECT_FALSE(Tween::isTweening(*a));
    frames(5, 60);
    EXPECT_EQ(a->transform().position(), held) << "stopped where it stood";
    // The tween on b still has over a third of its second to run, so a count of zero shows that it
    // went with its object.
    world->destroy(b);
    frames(1, 60);
    frames(1, 60);
    EXPECT_EQ(world->system<TweenSystem>().count(), 0u);
}
