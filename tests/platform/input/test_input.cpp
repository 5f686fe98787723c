// The input state without SDL: the back key's step rule, which source drives a stick, dead zones and
// the mouse's aim.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "support/WorldFixture.h"

using namespace gs;
using gs::test::WorldTest;

namespace {

// Two readers inside each physics step and two in each frame update, as several screens would be.
class BackReaders : public Component {
    GS_COMPONENT(BackReaders, Component)
  public:
    std::vector<int64_t> stepsSeen;  // one entry per reader that saw the press
    // Counts the reads that got true, not the calls. One update could add two, so a total of 1
    // shows that the second read found the press gone.
    int frameReads = 0;

  protected:
    // A read inside a step does not use the press up, so both readers must get true and one press
    // adds the step's number twice. Storing the number shows which step saw it.
    void fixedUpdate() override {
        for (int reader = 0; reader < 2; ++reader)
            if (Input::backPressed()) stepsSeen.push_back(Time::stepCount());
    }
    // Outside steps the first read takes the press and the second, in the same update, must get
    // false. That is why the two calls stay separate.
    void update() override {
        if (Input::backPressed()) ++frameReads;
        if (Input::backPressed()) ++frameReads;
    }
};
GS_METHODS(BackReaders)

class Autopilot : public InputSource {
  public:
    // The answer sample() gives. When false, the sticks go to the other sources, although move and
    // aim are still written out.
    bool on = true;
    glm::vec2 move{0, 0}, aim{0, 0};
    bool sample(glm::vec2& m, glm::vec2& a) override {
        m = move;
        a = aim;
        return on;
    }
};

// Input is static state that outlives the world, so it is reset before and after each test.
// Otherwise a stick set or a finger left down here would reach the next one.
class InputTest : public WorldTest {
  protected:
    InputTest() {
        Input::reset();
        world->system<InputSystem>();
    }
    ~InputTest() override { Input::reset(); }

    static glm::vec2 move(bool raw = false) {
        return raw ? glm::vec2(Input::getAxisRaw("Horizontal"), Input::getAxisRaw("Vertical"))
                   : glm::vec2(Input::getAxis("Horizontal"), Input::getAxis("Vertical"));
    }
    static glm::vec2 aim(bool raw = false) {
        return raw ? glm::vec2(Input::getAxisRaw("Mouse X"), Input::getAxisRaw("Mouse Y"))
                   : glm::vec2(Input::getAxis("Mouse X"), Input::getAxis("Mouse Y"));
    }
};

// Normalised and rescaled sticks carry float rounding, so each component is compared with a small
// tolerance.
void expectNear(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
}

}  // namespace

// A press lives until a step has run. The 10 ms frame is half a 20 ms step, so only the update
// read gets it. The next 10 ms completes step 2, where both readers see it, and that frame's
// update finds nothing left: frameReads stays 1.
TEST_F(InputTest, ABackPressIsSeenByEveryReaderOfExactlyOneStepAndOnceOutsideSteps) {
    BackReaders* r = make("screen")->addComponent<BackReaders>();
    frames(1);  // step 1
    Input::pressBack();
    frameMicros(10'000);  // runs no step: the press waits for one
    EXPECT_TRUE(r->stepsSeen.empty());
    EXPECT_EQ(r->frameReads, 1);
    frameMicros(10'000);  // step 2
    frames(3);
    EXPECT_EQ(r->stepsSeen, (std::vector<int64_t>{2, 2}));
    EXPECT_EQ(r->frameReads, 1);

    // The three frames before this ran steps 3 to 5, so step 6 is the first that can see this
    // press. Steps 7 and 8 follow in the same frame and must not.
    Input::pressBack();
    frameMicros(60'000);  // three steps in one frame: only the first sees it
    EXPECT_EQ(r->stepsSeen, (std::vector<int64_t>{2, 2, 6, 6}));
}

// Scale 0 runs updates but no steps. The first update takes its one read and the press stays
// pending for the steps, so after resuming, both readers see it in one step: two entries, not
// four.
TEST_F(InputTest, ABackPressAtTimeScaleZeroWaitsForTheGameToResume) {
    BackReaders* r = make("screen")->addComponent<BackReaders>();
    world->setTimeScale(0);
    Input::pressBack();
    frames(5);
    EXPECT_TRUE(r->stepsSeen.empty());
    EXPECT_EQ(r->frameReads, 1);
    world->setTimeScale(1);
    frames(2);
    EXPECT_EQ(r->stepsSeen.size(), 2u);
}

TEST_F(InputTest, TheAutopilotOverridesEveryOtherSourceWhileItSamples) {
    Autopilot pilot;
    pilot.move = {0, -1};
    pilot.aim = {0.6f, 0.8f};
    Input::setStick(VirtualStick::Move, {1, 0});
    Input::setControllerStick(VirtualStick::Aim, {-1, 0});
    Input::setSource(&pilot);
    frames(1);
    expectNear(move(), {0, -1});
    expectNear(move(true), {0, -1});
    expectNear(aim(), {0.6f, 0.8f});
    expectNear(aim(true), {0.6f, 0.8f});

    pilot.on = false;  // it hands back at the next frame
    // Sources are sampled when a frame runs, so switching the pilot off changes nothing until
    // then.
    expectNear(move(), {0, -1});
    frames(1);
    expectNear(move(), {1, 0});
    expectNear(aim(true), {-1, 0});
    // The pilot lives on this test's stack and Input was given its address, so it must be detached
    // before the scope ends.
    Input::setSource(nullptr);
}

// The raw reads are used because keys ramp the smoothed axis and would not be at full value after
// one frame. Keys are not normalised: Right and Up together give {1, 1}. The mouse is 200 above
// the origin, which gives {0, 1}.
TEST_F(InputTest, OnEachStickTheOnScreenStickBeatsTheControllerWhichBeatsKeysAndMouse) {
    struct Case {
        const char* what;
        bool stick, controller, keys, mouse;
        glm::vec2 wantMove, wantAim;
    };
    // Each source, when on, puts its own distinct value on both sticks.
    const Case cases[] = {
        {"nothing", false, false, false, false, {0, 0}, {0, 0}},
        {"keys and mouse", false, false, true, true, {1, 1}, {0, 1}},
        {"controller over keys and mouse", false, true, true, true, {-1, 0}, {0, -1}},
        {"on-screen stick over all", true, true, true, true, {0.5f, 0}, {-0.5f, 0}},
        {"on-screen stick alone", true, false, false, false, {0.5f, 0}, {-0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sources keep their values until changed, so without this a stick from one row would win
        // in the next. It has to come before the aim origin is set.
        Input::reset();
        Input::setAimOrigin({100, 100});
        if (c.stick) {
            Input::setStick(VirtualStick::Move, {0.5f, 0});
            Input::setStick(VirtualStick::Aim, {-0.5f, 0});
        }
        if (c.controller) {
            Input::setControllerStick(VirtualStick::Move, {-1, 0});
            Input::setControllerStick(VirtualStick::Aim, {0, -1});
        }
        if (c.keys) {
            Input::setMoveKey(MoveKey::Right, true);
            Input::setMoveKey(MoveKey::Up, true);
        }
        if (c.mouse) Input::setMousePosition({100, 300});
        frames(1);
        expectNear(move(true), c.wantMove);
        expectNear(aim(true), c.wantAim);
    }
}

TEST_F(InputTest, ControllerSticksHaveADeadZoneAndGiveBothReadsTheSameValue) {
    struct Case {
        glm::vec2 in, out;
    };
    // The zone has radius 0.2, edge included, and the rest is stretched back to 0..1: 0.6 gives
    // (0.6 - 0.2) / 0.8 = 0.5. {0.12, 0.16} has length 0.2 and so rests.
    const Case cases[] = {
        {{0.1f, 0}, {0, 0}},      {{0.2f, 0}, {0, 0}},          {{0.6f, 0}, {0.5f, 0}},
        {{-1, 0}, {-1, 0}},       {{0.6f, 0.8f}, {0.6f, 0.8f}},  // the rescale keeps the direction
        {{0.12f, 0.16f}, {0, 0}},                                // the zone is round, not square
    };
    for (const Case& c : cases) {
        Input::setControllerStick(VirtualStick::Move, c.in);
        frames(1);
        expectNear(move(), c.out);
        expectNear(move(true), c.out);
    }
}

// Only the direction from the origin counts: {30, 40} has length 50 and becomes {0.6, 0.8}. A
// finger takes the aim away from the mouse, and lifting it does not give the aim back; the mouse
// must move again first.
TEST_F(InputTest, TheMouseAimsFromTheOriginUntilAFingerTouches) {
    Input::setAimOrigin({200, 100});
    Input::setMousePosition({230, 140});
    frames(1);
    expectNear(aim(), {0.6f, 0.8f});
    expectNear(aim(true), {0.6f, 0.8f});

    Input::pushPointer({1, PointerPhase::Down, {50, 50}});
    frames(1);
    EXPECT_EQ(Input::fingersDown(), 1);
    expectNear(aim(), {0, 0});
    Input::setMousePosition({300, 100});  // the mouse does not take the aim while a finger is down
    Input::pushPointer({1, PointerPhase::Up, {50, 50}});
    frames(1);
    EXPECT_EQ(Input::fingersDown(), 0);
    expectNear(aim(), {0, 0});
    // This is the first move with no finger down, so the mouse aims again: {0, -50} becomes {0,
    // -1}.
    Input::setMousePosition({200, 50});
    frames(1);
    expectNear(aim(), {0, -1});
}

// Left of x = 100 lies a button: the mouse there holds the aim where it was and does not take it back from
// a finger's release; a finger down there does not take the aim from the mouse. The shield answers only
// while its owner has it installed.
TEST_F(InputTest, OverAButtonTheMouseHoldsTheAimAndAFingerDoesNotTakeIt) {
    int owner = 0, other = 0;
    Input::setAimShield(&owner, [](glm::vec2 p) { return p.x < 100; });
    struct Uninstall {
        int* owner;
        ~Uninstall() { Input::clearAimShield(owner); }
    } uninstall{&owner};
    Input::setAimOrigin({200, 100});
    Input::setMousePosition({230, 140});
    frames(1);
    expectNear(aim(), {0.6f, 0.8f});

    Input::setMousePosition({50, 100});  // onto the button
    frames(1);
    expectNear(aim(), {0.6f, 0.8f});
    Input::pushPointer({0, PointerPhase::Down, {50, 100}});
    Input::pushPointer({0, PointerPhase::Up, {50, 100}});
    frames(1);
    expectNear(aim(), {0.6f, 0.8f});

    Input::pushPointer({1, PointerPhase::Down, {60, 300}});  // a finger on the button
    frames(1);
    expectNear(aim(), {0.6f, 0.8f});
    Input::pushPointer({1, PointerPhase::Up, {60, 300}});
    frames(1);
    expectNear(aim(), {0.6f, 0.8f});

    Input::pushPointer({2, PointerPhase::Down, {500, 300}});  // a finger off it takes the aim
    Input::pushPointer({2, PointerPhase::Up, {500, 300}});
    frames(1);
    expectNear(aim(), {0, 0});
    Input::setMousePosition({60, 100});  // and the mouse over the button does not take it back
    frames(1);
    expectNear(aim(), {0, 0});

    Input::clearAimShield(&other);  // not its owner: the shield stays
    Input::setMousePosition({70, 100});
    frames(1);
    expectNear(aim(), {0, 0});
    Input::clearAimShield(&owner);
    Input::setMousePosition({200, 50});
    frames(1);
    expectNear(aim(), {0, -1});
}

TEST_F(InputTest, WithoutAnAimOriginTheMouseAimsFromTheScreenCentre) {
    Input::setMousePosition({Screen::width / 2.0f - 40, Screen::height / 2.0f});
    frames(1);
    expectNear(aim(), {-1, 0});
}

// Pushed events are queued, and a frame publishes them in place of the previous frame's list. A
// reader that skips a frame misses them.
TEST_F(InputTest, PointerEventsArriveWithTheNextFrameAndLastForIt) {
    Input::pushPointer({0, PointerPhase::Down, {1, 2}});
    EXPECT_TRUE(Input::pointerEvents().empty());
    frames(1);
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    frames(1);
    EXPECT_TRUE(Input::pointerEvents().empty());
}
