// Rigid-body integration: the four force modes, drag, constraints and kinematic bodies.

#include "platform/physics/Rigidbody.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// The tests share one pattern: set up a body from body(), run whole frames and read back its
// position and velocity. The expected numbers rest on a frame being one physics step of 0.02 s, so
// a speed of 50 moves a body 1 unit per frame.
class RigidbodyTest : public test::WorldTest {
  protected:
    Rigidbody* body() { return make("body")->addComponent<Rigidbody>(); }
};

}  // namespace

TEST_F(RigidbodyTest, ForceModesAfterOneStep) {
    struct Case {
        ForceMode mode;
        float velocity;  // of (10, 0, 0) added to a body of mass 2, after one step of 0.02 s
    };
    // With mass 2 and a step of 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration leaves out
    // the mass, 10 * 0.02 = 0.2, Impulse leaves out the time, 10 / 2 = 5, and VelocityChange
    // leaves out both.
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5},
                          {ForceMode::VelocityChange, 10}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody* b = body();
        b->mass = 2;
        b->addForce({10, 0, 0}, c.mode);
        EXPECT_EQ(b->velocity(), glm::vec3(0)) << "applies at the next step";
        bodies.push_back(b);
    }
    frames(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].velocity, 1e-5f) << i;
        // The step moves the body by its new velocity, so a body that began at rest has already
        // moved.
        EXPECT_NEAR(bodies[i]->position().x, cases[i].velocity * 0.02f, 1e-6f) << i;
    }
    frames(1);  // forces are spent by the step that applied them
    for (size_t i = 0; i < bodies.size(); ++i) EXPECT_NEAR(bodies[i]->velocity().x, cases[i].velocity, 1e-5f);
}

TEST_F(RigidbodyTest, DragThenMove) {
    Rigidbody* b = body();
    b->drag = 5;
    b->setVelocity({11, 0, 0});
    frames(1);
    EXPECT_NEAR(b->velocity().x, 10, 1e-5f);  // 11 / (1 + 5 * 0.02)
    // Drag comes before the move: 10 * 0.02 = 0.2, where moving first would give 0.22.
    EXPECT_NEAR(b->position().x, 0.2f, 1e-6f);
}

TEST_F(RigidbodyTest, ConstraintsReplaceTheMask) {
    Rigidbody* b = body();
    b->setConstraints(FreezePositionX);
    b->setConstraints(FreezePositionZ | FreezeRotation);
    b->setVelocity({50, 50, 50});
    frames(1);
    // x moved by 50 * 0.02 = 1, so the first mask is gone and not merged into the second; only z
    // is held.
    EXPECT_EQ(b->position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(b->constraints(), FreezePositionZ | FreezeRotation);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreVelocityAndForces) {
    Rigidbody* b = body();
    b->isKinematic = true;
    b->setVelocity({50, 0, 0});
    b->addForce({0, 0, 100}, ForceMode::VelocityChange);
    frames(2);
    EXPECT_EQ(b->position(), glm::vec3(0));
    b->isKinematic = false;  // nothing added while kinematic is left over
    // The velocity set while kinematic is kept and gives 50 * 0.02 = 1 on x, but the queued change
    // of 100 on z was dropped, or z would be 2.
    frames(1);
    EXPECT_EQ(b->position(), glm::vec3(1, 0, 0));
}

TEST_F(RigidbodyTest, AChildBodyMovesInWorldSpace) {
    GameObject* parent = make("parent");
    parent->transform().setLocalScale(glm::vec3(2));
    parent->transform().setPosition({5, 0, 0});
    GameObject* child = make("child", parent);
    auto* b = child->addComponent<Rigidbody>();
    b->setVelocity({50, 0, 0});
    frames(1);
    // The velocity is neither scaled nor turned by the parent: 5 + 50 * 0.02 = 6 in the world,
    // which is (6 - 5) / 2 = 0.5 in the parent's space.
    EXPECT_NEAR(b->position().x, 6, 1e-5f);
    EXPECT_NEAR(child->transform().localPosition().x, 0.5f, 1e-5f);
}
