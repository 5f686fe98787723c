// The ship's steering inside the arena, the hull's aim and bank, and the moving flag.

#include "platform/core/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerFixture.h"

using namespace gs;

namespace {

class Steering : public test::ShipTest {
  protected:
    Rigidbody& body() const { return *ship->getComponent<Rigidbody>(); }
    glm::vec3 hullAngles() const { return eulerAngles(pc->hijoMesh->transform().rotation()); }
};

// Degrees from a to b the short way round.
float gap(float a, float b) {
    return std::abs(deltaAngle(a, b));
}

}  // namespace

TEST_F(Steering, TheBodyFollowsTheMoveStickAtTopSpeedOnThePlane) {
    spawn();
    EXPECT_EQ(ship->transform().position().y, 2);  // placed at the level-start height
    Input::setStick(VirtualStick::Move, {1, 0});
    frames(1);
    // One step closes sensibilidad x dt of the gap to the asked velocity.
    EXPECT_NEAR(body().velocity().x, pc->velocidad * pc->sensibilidad * 0.02f, 1e-3f);
    frames(99);
    EXPECT_NEAR(body().velocity().x, pc->velocidad, 0.01f);
    EXPECT_EQ(body().velocity().z, 0);
    EXPECT_EQ(ship->transform().position().y, 0);
    EXPECT_GT(ship->transform().position().x, 40);
}

TEST_F(Steering, AtABoundOnlyThatAxisStopsAndTheShipStaysInside) {
    spawn({pc->boundary.xMax - 0.5f, 2, 0});
    Input::setStick(VirtualStick::Move, {1, 1});
    frames(60);
    // Pushed outward at the right edge: the x input is gone, the velocity decays, z still moves.
    EXPECT_LT(body().velocity().x, 0.5f);
    EXPECT_NEAR(body().velocity().z, pc->velocidad, 0.5f);
    EXPECT_LE(ship->transform().position().x, pc->boundary.xMax + 0.1f);
    frames(200);
    EXPECT_LE(ship->transform().position().z, pc->boundary.zMax + 0.1f);
    EXPECT_NEAR(body().velocity().z, 0, 0.5f);
    EXPECT_LE(ship->transform().position().x, pc->boundary.xMax + 0.1f);
    // Back inward works at once.
    Input::setStick(VirtualStick::Move, {-1, 0});
    frames(20);
    EXPECT_LT(body().velocity().x, -10);
}

TEST_F(Steering, TheHullAimsBanksAndSettles) {
    spawn();
    Input::setStick(VirtualStick::Aim, {1, 0});  // aim toward +x
    frames(100);
    EXPECT_LT(gap(hullAngles().y, 90), 0.5f);
    EXPECT_LT(gap(hullAngles().z, 0), 0.5f);
    EXPECT_EQ(eulerAngles(body().rotation()), glm::vec3(0));  // the body itself never turns

    // Aiming while sliding sideways banks by the sideways speed.
    Input::setStick(VirtualStick::Move, {1, 0});
    frames(100);
    EXPECT_LT(gap(hullAngles().z, -body().velocity().x * pc->tilt), 1.0f);
    EXPECT_LT(gap(hullAngles().y, 90), 1.0f);

    // Moving without aiming keeps the last heading and the bank.
    Input::setStick(VirtualStick::Aim, {0, 0});
    frames(150);
    EXPECT_LT(gap(hullAngles().y, 90), 1.0f);
    EXPECT_LT(gap(hullAngles().z, -body().velocity().x * pc->tilt), 2.0f);

    // Both sticks let go: the hull returns level to its heading.
    Input::setStick(VirtualStick::Move, {0, 0});
    frames(100);
    EXPECT_LT(gap(hullAngles().y, 90), 0.5f);
    EXPECT_LT(gap(hullAngles().z, 0), 0.5f);
}

TEST_F(Steering, PauseAndFreezeStopTheSteeringButNotTheMovingFlag) {
    spawn();
    Globals::Pause = true;
    Input::setStick(VirtualStick::Move, {1, 0});
    frames(10);
    EXPECT_EQ(body().velocity(), glm::vec3(0));
    Globals::Pause = false;
    pc->congelar = true;
    frames(10);
    EXPECT_EQ(body().velocity(), glm::vec3(0));
    // Standing still: the flag holds for the first 2 s of a life, then drops.
    EXPECT_TRUE(pc->isMoving());
    frames(100);
    EXPECT_FALSE(pc->isMoving());
    pc->congelar = false;
    frames(5);
    EXPECT_TRUE(pc->isMoving());
}
