// Methods by name, typed events and the notification centre.

#include <gtest/gtest-spi.h>

#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using namespace gs;
using gs::test::WorldTest;

namespace {

// Exercises the three ways components hear of something without a direct call: sendMessage and
// broadcastMessage with a method name, Event with a callback, and the notification centre with a
// name. Receiver and LoudReceiver append a text to got on each call, so a test compares that
// vector to see what arrived, in what order and with which argument. Names become callable through
// the GS_METHODS tables, and a name missing from them shows up as a log line, which a LogCapture
// takes for inspection. Event and callback observers are held by a Subscription, whose reset or
// destruction ends delivery.
class Receiver : public Component {
    GS_COMPONENT(Receiver, Component)
  public:
    std::vector<std::string> got;
    void Destruir() { got.push_back("Destruir"); }
    void ActivateSticks(bool on) { got.push_back(on ? "sticks on" : "sticks off"); }
    // Scales by ten and cuts to an int so that the text has no decimals to compare: 2 gives "speed
    // 20" and 0.5 gives "speed 5".
    void SetSpeed(float v) { got.push_back("speed " + std::to_string(static_cast<int>(v * 10))); }
    void GameOver() { got.push_back("GameOver"); }
};
GS_METHODS(Receiver, GS_METHOD(Destruir), GS_METHOD(ActivateSticks), GS_METHOD(SetSpeed), GS_METHOD(GameOver))

// A derived class keeps its base's methods.
class LoudReceiver : public Receiver {
    GS_COMPONENT(LoudReceiver, Receiver)
  public:
    void Shout() { got.push_back("Shout"); }
};
// Lists Shout alone. Destruir and the others still reach a LoudReceiver through its base class's
// table, so they need no second entry here.
GS_METHODS(LoudReceiver, GS_METHOD(Shout))

class Deaf : public Component {
    GS_COMPONENT(Deaf, Component)
};
// An empty table: a Deaf component makes its object non-empty while offering no name that a
// message could call.
GS_METHODS(Deaf)

class Listener : public Component {
    GS_COMPONENT(Listener, Component)
  public:
    int heard = 0;
    // Held by the component itself, so destroying the component also ends the subscription. The
    // test's callback keeps a raw pointer to the Listener and depends on that.
    Subscription sub;
};
GS_METHODS(Listener)

}  // namespace

TEST_F(WorldTest, SendMessageCallsEveryComponentWithTheNameEnabledOrNot) {
    GameObject* o = make("o");
    Receiver* a = o->addComponent<Receiver>();
    o->addComponent<Deaf>();
    LoudReceiver* b = o->addComponent<LoudReceiver>();
    b->setEnabled(false);
    o->sendMessage("Destruir");
    // Shout is in LoudReceiver's table but not in Receiver's, so a keeps its single entry while b,
    // though disabled, gets a second.
    o->sendMessage("Shout");
    EXPECT_EQ(a->got, (std::vector<std::string>{"Destruir"}));
    EXPECT_EQ(b->got, (std::vector<std::string>{"Destruir", "Shout"}));

    o->setActive(false);
    o->sendMessage("Destruir");
    EXPECT_EQ(a->got.size(), 1u);  // nothing reaches an inactive object
}

TEST_F(WorldTest, MessageArgumentsFollowTheParameterType) {
    GameObject* o = make("o");
    Receiver* r = o->addComponent<Receiver>();
    LogCapture cap;
    o->sendMessage("Destruir", 5);  // a method without a parameter ignores the argument
    o->sendMessage("SetSpeed", 2);  // an int reaches a float parameter
    o->sendMessage("SetSpeed", 0.5f);
    o->sendMessage("ActivateSticks", true);
    // The four calls so far must be silent. Checking here ties the two lines counted at the end to
    // the two mismatches below.
    EXPECT_TRUE(cap.lines().empty());
    // An int is not turned into a bool, and a missing argument is not filled in. Neither call runs
    // the method, so got keeps its single "sticks on".
    o->sendMessage("ActivateSticks", 1);  // any other mismatch is an error line
    o->sendMessage("ActivateSticks");
    EXPECT_EQ(r->got, (std::vector<std::string>{"Destruir", "speed 20", "speed 5", "sticks on"}));
    EXPECT_EQ(cap.lines().size(), 2u);
}

TEST_F(WorldTest, AMessageWithoutReceiverLogsUnlessNoneIsNeeded) {
    GameObject* o = make("o");
    o->addComponent<Deaf>();
    LogCapture cap;
    o->sendMessage("Destruir");
    // The name has to be one that some class's table holds. DontRequireReceiver silences a missing
    // receiver, but not a name that no class has.
    o->sendMessage("Destruir", {}, SendOptions::DontRequireReceiver);  // a Receiver elsewhere would hear it
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].text, "SendMessage Destruir has no receiver!");
}

TEST_F(WorldTest, ANameThatCanReachNoMethodIsAnErrorLineNamingTheClassAndTheMethod) {
    GameObject* o = make("o");
    Receiver* r = o->addComponent<Receiver>();
    GameObject* off = make("off");
    off->addComponent<Deaf>();
    off->setActive(false);
    // One row of the table: name labels a failure, call is the action, and line is the exact text
    // expected in the log.
    struct Call {
        const char* name;
        std::function<void()> call;
        const char* line;  // nullptr: none
    };
    // "Destruri" is Destruir with its last two letters swapped, and no table here holds it. The
    // lambdas capture the test's locals by reference, which is fine because they run before the
    // test returns.
    const Call calls[] = {
        {"invoke", [&] { r->invoke("Destruri", 1); }, "Invoke: Receiver has no method Destruri"},
        {"invokeRepeating", [&] { r->invokeRepeating("Destruri", 1, 1); },
         "Invoke: Receiver has no method Destruri"},
        {"cancelInvoke", [&] { r->cancelInvoke("Destruri"); },
         "CancelInvoke: Receiver has no method Destruri"},
        {"isInvoking", [&] { EXPECT_FALSE(r->isInvoking("Destruri")); },
         "IsInvoking: Receiver has no method Destruri"},
        // The table is the class's own: a derived class's method is not the base's.
        {"another class's method", [&] { r->cancelInvoke("Shout"); },
         "CancelInvoke: Receiver has no method Shout"},
        {"a method of the class", [&] { r->cancelInvoke("Destruir"); }, nullptr},
        {"a message no class has", [&] { o->sendMessage("Destruri", {}, SendOptions::DontRequireReceiver); },
         "SendMessage Destruri to o: no class has a method Destruri"},
        {"to an inactive object", [&] { off->sendMessage("Destruri"); },
         "SendMessage Destruri to off: no class has a method Destruri"},
        {"a broadcast", [&] { o->broadcastMessage("Destruri", {}, SendOptions::DontRequireReceiver); },
         "BroadcastMessage Destruri to o: no class has a method Destruri"},
        {"a message some class has, to an inactive object", [&] { off->sendMessage("Shout"); }, nullptr},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row, so its count covers that row's call and nothing from the
        // rows before.
        LogCapture cap;
        c.call();
        if (!c.line) {
            EXPECT_TRUE(cap.lines().empty());
            // Leaves before the comparisons below, which would otherwise compare a string with a
            // null pointer.
            continue;
        }
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_EQ(cap.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(cap.lines()[0].text, c.line);
    }
    // The rejected invoke and invokeRepeating asked for a delay of one second, so a call scheduled
    // in spite of the error would have landed within these frames.
    frames(100);  // nothing was scheduled: two seconds pass without a call
    EXPECT_TRUE(r->got.empty());
}

// Every test program fails the running test on an error line that no LogCapture took, so a misspelt name
// fails the test that drives it.
TEST_F(WorldTest, AnErrorLineNoCaptureTookFailsTheRunningTest) {
    // Static because EXPECT_NONFATAL_FAILURE runs its statement inside a function of its own,
    // which cannot use the test's ordinary locals. The assignment is separate so that a repeated
    // run of the test gets the new component instead of the first run's pointer.
    static Receiver* r;
    r = make("o")->addComponent<Receiver>();
    EXPECT_NONFATAL_FAILURE(r->cancelInvoke("Destruri"), "CancelInvoke: Receiver has no method Destruri");
}

TEST_F(WorldTest, BroadcastReachesTheActiveSubtree) {
    GameObject* root = make("root");
    Receiver* a = root->addComponent<Receiver>();
    GameObject* child = make("child", root);
    Receiver* b = child->addComponent<Receiver>();
    GameObject* off = make("off", root);
    Receiver* c = off->addComponent<Receiver>();
    off->setActive(false);
    // The walk starts with the object it is called on, so a on the root hears it as well as b on
    // the child. The inactive object is passed over.
    root->broadcastMessage("Destruir");
    EXPECT_EQ(a->got.size() + b->got.size(), 2u);
    EXPECT_TRUE(c->got.empty());
}

TEST_F(WorldTest, EventsSkipEndedSubscriptionsAndADestroyedComponentIsNeverCalled) {
    Event<int> parar;
    GameObject* o = make("o");
    Listener* l = o->addComponent<Listener>();
    l->sub = parar.subscribe([l](int n) { l->heard += n; });
    parar.raise(2);
    EXPECT_EQ(l->heard, 2);
    world->destroy(o);
    // The destruction is complete after a frame. If the subscription outlived the component, the
    // next raise would write through a dangling l.
    frames(1);
    parar.raise(5);  // the subscription died with its component
    EXPECT_EQ(parar.subscriberCount(), 0u);

    // raise() calls those subscribed when it began, skipping any that ended meanwhile.
    int first = 0, second = 0, late = 0;
    // Declared before s1 because the first callback captures both by reference. The callback
    // resets s2 and fills lateSub while raise() is still going through the subscribers.
    Subscription s2;
    Subscription lateSub;
    Subscription s1 = parar.subscribe([&](int) {
        ++first;
        s2.reset();
        lateSub = parar.subscribe([&](int) { ++late; });
    });
    s2 = parar.subscribe([&](int) { ++second; });
    // Subscribers are called in the order they subscribed. The first ends s2 before its turn, so
    // second stays 0, and the one added during the raise has to wait for a later raise.
    parar.raise(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
}

TEST_F(WorldTest, NotificationsReachActiveObserversOnceEach) {
    GameObject* a = make("a");
    Receiver* ra = a->addComponent<Receiver>();
    GameObject* b = make("b");
    Receiver* rb = b->addComponent<Receiver>();
    NotificationCenter& nc = world->notifications();
    nc.addObserver(ra, "GameOver");
    nc.addObserver(ra, "GameOver");  // twice counts once
    nc.addObserver(rb, "GameOver");
    int callbacks = 0;
    // A callback observer is tied to the returned Subscription, whereas the component observers
    // above are registered without a handle.
    Subscription sub = nc.addObserver([&] { ++callbacks; }, "GameOver");
    b->setActive(false);
    nc.post(nullptr, "GameOver");
    EXPECT_EQ(ra->got, (std::vector<std::string>{"GameOver"}));
    EXPECT_TRUE(rb->got.empty());
    EXPECT_EQ(callbacks, 1);

    sub.reset();
    // No observer is removed by hand for ra: its registration must go with the component, or the
    // second post would call a destroyed object.
    world->destroy(a);
    frames(1);
    // Being inactive does not cost rb its registration. It hears the second post, and its count of
    // 1 shows that the first was not kept for later.
    b->setActive(true);
    nc.post(nullptr, "GameOver");
    EXPECT_EQ(rb->got.size(), 1u);
    EXPECT_EQ(callbacks, 1);
}
