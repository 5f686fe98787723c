// Animators: triggers and booleans choosing clips, what a clip writes, events, and disabling.

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// Drives a door's animator by setting its parameters, runs a counted number of frames, and then
// checks the state, the values the clip wrote and the calls its events made. Events name their
// method as a string, so a component that receives them lists the method in GS_METHODS. The
// default frame is 0.02 s, and the frame that enters a state plays its clip at time 0. After n
// frames from entry the clip therefore stands at (n - 1) x 0.02 s, which is where the frame counts
// in the tests come from.
class Receiver : public Component {
    GS_COMPONENT(Receiver, Component)
  public:
    void onHalf() { ++halves; }
    void addScore(int n) { score += n; }
    int halves = 0;
    int score = 0;
};
GS_METHODS(Receiver, GS_METHOD(onHalf), GS_METHOD(addScore))

// A door that opens on "open" only while "powered", plays its one-second clip, and closes again.
class AnimatorTest : public test::WorldTest {
  protected:
    AnimatorTest() {
        auto clip = std::make_shared<AnimationClip>("Open");
        // The colour setter captures this and writes to the fixture's colour field, so the clip
        // must not be played after the fixture is gone.
        clip->localPosition({{0, {0, 0, 0}}, {1, {10, 0, 0}}})
            .color({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}},
                   [this](GameObject&, const Color& c) { colour = c; })
            .event(0.5f, "onHalf");
        auto ctl = std::make_shared<AnimatorController>();
        // Closed has no clip, so time spent in it leaves the door's values alone. The tests expect
        // the animator to begin here.
        ctl->addState("Closed");
        ctl->addState("Open", clip);
        ctl->addTrigger("open");
        ctl->addBool("powered");
        // Both conditions must hold on the same frame. A trigger set while powered is false waits
        // instead of being lost.
        ctl->addTransition("Closed", "Open").whenTrigger("open").whenBool("powered", true);
        ctl->addTransition("Open", "Closed").afterClip();
        door = make("door");
        // The receiver sits on the animated object itself, where the clip's onHalf event is
        // expected to reach it.
        receiver = door->addComponent<Receiver>();
        animator = door->addComponent<Animator>();
        animator->setController(ctl);
    }

    GameObject* door;
    Receiver* receiver;
    Animator* animator;
    // Minus one lies outside the clip's 0 to 1 colour range, so a value that was never written can
    // be told from a written one.
    Color colour{-1};
};

}  // namespace

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesIt) {
    animator->setTrigger("open");
    frames(5);
    EXPECT_TRUE(animator->isInState("Closed"));
    EXPECT_TRUE(animator->isTriggerSet("open")) << "no transition could use it yet";
    animator->setBool("powered", true);
    frames(1);
    EXPECT_TRUE(animator->isInState("Open"));
    EXPECT_FALSE(animator->isTriggerSet("open"));
    // One second is 50 frames; the five extra leave room for the transition back to Closed.
    frames(55);  // the one-second clip plays out, then closes
    EXPECT_TRUE(animator->isInState("Closed"));
    frames(5);
    EXPECT_TRUE(animator->isInState("Closed")) << "the used trigger does not open it again";
    animator->setTrigger("open");
    frames(1);
    EXPECT_TRUE(animator->isInState("Open"));
}

TEST_F(AnimatorTest, ItWritesOnlyWhatItsClipAnimates) {
    // Neither value matches anything in the clip, so a stray write to position or scale would
    // show.
    door->transform().setLocalPosition({3, 3, 3});
    door->transform().setLocalScale({2, 2, 2});
    frames(5);
    EXPECT_EQ(door->transform().localPosition(), glm::vec3(3, 3, 3)) << "a state with no clip writes nothing";
    EXPECT_EQ(colour, Color(-1));
    animator->setBool("powered", true);
    animator->setTrigger("open");
    frames(1);
    EXPECT_EQ(door->transform().localPosition(), glm::vec3(0))
        << "the clip starts at 0 on the frame it is entered";
    // 25 frames of 0.02 s bring the clip to 0.5 s: x is halfway from 0 to 10, red has fallen to
    // 0.5 and blue has risen to 0.5. The event at 0.5 s fires on this same frame.
    frames(25);
    EXPECT_NEAR(door->transform().localPosition().x, 5, 1e-4f);
    EXPECT_NEAR(colour.x, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.z, 0.5f, 1e-4f);
    EXPECT_EQ(door->transform().localScale(), glm::vec3(2)) << "the clip has no scale track";
    EXPECT_EQ(receiver->halves, 1);
    // Another 0.8 s takes the door past the clip's end and back to Closed, which writes nothing,
    // so x stays at 10.
    frames(40);
    EXPECT_EQ(receiver->halves, 1) << "one pass, one event";
    EXPECT_EQ(door->transform().localPosition(), glm::vec3(10, 0, 0)) << "the end value stays after the clip";
}

TEST_F(AnimatorTest, DisablingLeavesTheValuesAndResetsTheStateAndParameters) {
    animator->setBool("powered", true);
    animator->setTrigger("open");
    // The first frame enters Open and the other 25 reach 0.5 s, so the held position is a mid-clip
    // one, distinct from both ends.
    frames(26);
    const glm::vec3 held = door->transform().localPosition();
    const Color heldColour = colour;
    animator->setEnabled(false);
    frames(20);
    EXPECT_EQ(door->transform().localPosition(), held);
    EXPECT_EQ(colour, heldColour);
    EXPECT_EQ(animator->stateName(), "");
    EXPECT_FALSE(animator->getBool("powered"));
    // Switching off cleared powered and the trigger, so the animator starts over in Closed and has
    // no reason to leave it.
    animator->setEnabled(true);
    frames(10);
    EXPECT_TRUE(animator->isInState("Closed"));
    EXPECT_EQ(door->transform().localPosition(), held) << "back in a state with no clip: nothing written";
}

TEST_F(AnimatorTest, EventsOfALoopingClipFireEachPassWithTheirArgument) {
    auto spin = std::make_shared<AnimationClip>("Spin", true);
    spin->localEulerAngles({{0, {0, 0, 0}}, {0.5f, {0, 180, 0}}}).event(0.25f, "addScore", 7);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addState("Spin", spin);
    // This replaces the door controller from the fixture, so the looping state is the only one
    // left.
    animator->setController(ctl);
    // The third pass would come at 1.25 s, just out of reach, so the score is 2 x 7.
    frames(60);  // 1.18 s of clip time: passes at 0.25 and 0.75
    EXPECT_EQ(receiver->score, 14);
    LogCapture log;
    animator->setTrigger("nothing");
    EXPECT_TRUE(log.contains("Animator.SetTrigger: door has no trigger nothing"));
}

namespace {
// Switches off its own animator from inside an event, that is, while the animators are being
// updated.
class SwitchOff : public Component {
    GS_COMPONENT(SwitchOff, Component)
  public:
    void stopAnimating() { gameObject()->getComponent<Animator>()->setEnabled(false); }
};
GS_METHODS(SwitchOff, GS_METHOD(stopAnimating))
}  // namespace

TEST_F(AnimatorTest, AnAnimatorSwitchedOffByAnEventDoesNotMakeAnotherMissItsFrame) {
    auto once = std::make_shared<AnimationClip>("Once");
    // An event at time 0 fires on the frame the state is entered, so the switch-off falls within
    // the single frame run below.
    once->event(0, "stopAnimating");
    auto first = std::make_shared<AnimatorController>();
    first->addState("Once", once);
    GameObject* quitter = make("quitter");
    quitter->addComponent<SwitchOff>();
    quitter->addComponent<Animator>()->setController(first);

    auto place = std::make_shared<AnimationClip>("Place");
    place->localPosition({{0, {5, 0, 0}}});
    auto second = std::make_shared<AnimatorController>();
    second->addState("Place", place);
    GameObject* other = make("other");
    other->addComponent<Animator>()->setController(second);

    // One frame only: if other were skipped while quitter drops out, it would still be at 0, and a
    // second frame would hide that.
    frames(1);
    EXPECT_FALSE(quitter->getComponent<Animator>()->enabled());
    EXPECT_EQ(other->transform().localPosition(), glm::vec3(5, 0, 0));
}
