// Delayed calls by name, sequences and their waits, and the order of one frame.

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "support/ThreadClock.h"
#include "support/WorldFixture.h"

using namespace gs;
using gs::test::threadMillis;
using gs::test::threadMillisSince;
using gs::test::Trace;
using gs::test::WorldTest;

namespace {

// Drives the world frame by frame with set frame lengths and checks when delayed calls, sequences
// and engine systems run. The small coroutines below write frame numbers, step numbers or texts
// through pointers to the test's locals, and Host counts its ticks, so timing can be compared
// exactly. A sequence runs up to its first wait inside startSequence, and later parts run within
// the frames that follow. Delayed calls and sequences end under different conditions: deactivating
// the object ends its sequences but leaves its delayed calls pending, while destroying it ends
// both.
class Host : public Component {
    GS_COMPONENT(Host, Component)
  public:
    void tick() {
        ++ticks;
        tickFrames.push_back(Time::frameCount());
        // Cancels the repeat from within its own call. The tick has been counted by then, so the
        // call that cancels still shows in ticks.
        if (cancelInside) cancelInvoke("tick");
    }
    // Registered but takes an argument, which a delayed call cannot supply. It serves as the name
    // that invoke has to reject.
    void withArg(int) {}
    int ticks = 0;
    bool cancelInside = false;
    std::vector<int64_t> tickFrames;
};
GS_METHODS(Host, GS_METHOD(tick), GS_METHOD(withArg))

// Counts live instances, so a test sees a suspended frame's locals destroyed.
struct Alive {
    static inline int count = 0;
    Alive() { ++count; }
    // Copies count too, because each copy is destroyed as well. Without this the count would fall
    // below the number of live instances.
    Alive(const Alive&) { ++count; }
    ~Alive() { --count; }
};

Sequence waitLoop(std::vector<int64_t>* resumes, float seconds, int times) {
    for (int i = 0; i < times; ++i) {
        co_await waitSeconds(seconds);
        resumes->push_back(Time::frameCount());
    }
}

Sequence holdAlive(int* reached) {
    // Lives in the coroutine's frame, so it is destroyed when a suspended sequence is dropped,
    // even though the code after the wait does not run.
    Alive guard;
    co_await waitSeconds(10);
    ++*reached;
}

// Takes a pointer to the handle because the first part runs before startSequence has returned it.
// By the time the sequence resumes after nextFrame, the caller has stored the handle and *me is
// filled.
Sequence stopsItself(Component* self, SequenceHandle* me, Trace* t) {
    t->add("before");
    co_await nextFrame();
    t->add("segment");
    self->stopSequence(*me);
    t->add("same segment goes on");
    co_await nextFrame();
    t->add("never");
}

// The name is taken by value so that the coroutine's frame owns a copy. A reference to the
// caller's temporary would dangle after the wait.
Sequence step(Trace* t, std::string name) {
    t->add(name + ".in");
    co_await nextFrame();
    t->add(name + ".out");
}

Sequence outer(Trace* t) {
    t->add("outer.begin");
    auto inner = step(t, "inner");
    co_await inner;
    t->add("outer.end");
}

Sequence clocks(Trace* t) {
    co_await waitRealtime(0.05f);
    t->add("realtime");
}

Sequence physicsWaiter(std::vector<int64_t>* steps) {
    for (int i = 0; i < 3; ++i) {
        co_await nextPhysicsStep();
        steps->push_back(Time::stepCount());
    }
}

}  // namespace

TEST_F(WorldTest, WaitsResumeAtFrameGranularityAndChainedWaitsKeepTheirRate) {
    Host* h = make("h")->addComponent<Host>();
    std::vector<int64_t> resumes;
    h->startSequence(waitLoop(&resumes, 0.03f, 1));
    frames(2, 60);  // 0.0333 s: the first frame at or past 0.03 s is the second
    EXPECT_EQ(resumes, (std::vector<int64_t>{2}));

    // Ten waits of 0.05 s at 60 frames a second: each counts from the deadline that resumed the last,
    // so the tenth lands at 0.5 s (frame 30 after the start), not later.
    std::vector<int64_t> chain;
    const int64_t startFrame = Time::frameCount();
    h->startSequence(waitLoop(&chain, 0.05f, 10));
    frames(40, 60);
    ASSERT_EQ(chain.size(), 10u);
    // Each 0.05 s is three frames at 60 a second, so ten waits make 30 frames. If each wait
    // counted from the frame that resumed it, any overshoot would add up along the chain.
    EXPECT_EQ(chain.back() - startFrame, 30);
}

TEST_F(WorldTest, SequencesEndOnDeactivationButNotOnDisable) {
    GameObject* o = make("o");
    Host* h = o->addComponent<Host>();
    std::vector<int64_t> a, b;
    h->startSequence(waitLoop(&a, 0.02f, 100));
    h->setEnabled(false);
    // A frame lasts 0.02 s here, the same as the wait, so three frames give three resumes although
    // the component is disabled.
    frames(3);
    EXPECT_EQ(a.size(), 3u);
    h->setEnabled(true);
    h->startSequence(waitLoop(&b, 0.02f, 100));
    o->setActive(false);
    EXPECT_EQ(h->runningSequenceCount(), 0u);
    // Activating again does not bring the ended sequences back: a stays at 3, and b, stopped
    // before its first resume, stays empty.
    o->setActive(true);
    frames(3);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_TRUE(b.empty());

    LogCapture cap;
    o->setActive(false);
    // On an inactive object nothing starts: the returned handle tests false, and one line is
    // logged.
    EXPECT_FALSE(h->startSequence(waitLoop(&b, 0.02f, 1)));
    EXPECT_EQ(cap.lines().size(), 1u);
}

TEST_F(WorldTest, AStoppedSequenceRunsToItsNextWaitThenEnds) {
    Host* h = make("o")->addComponent<Host>();
    Trace& t = trace;
    SequenceHandle me;
    me = h->startSequence(stopsItself(h, &me, &t));
    frames(3);
    // "before" is written inside startSequence and the next two entries in the first frame.
    // stopSequence does not interrupt the code that is running; it takes effect at the next
    // co_await, so "never" is missing.
    EXPECT_EQ(t.events, (std::vector<std::string>{"before", "segment", "same segment goes on"}));
    EXPECT_FALSE(me.running());
}

TEST_F(WorldTest, SuspendedSequencesAreDestroyedWithTheirLocals) {
    GameObject* o = make("o");
    Host* h = o->addComponent<Host>();
    int reached = 0;
    h->startSequence(holdAlive(&reached));
    h->startSequence(holdAlive(&reached));
    EXPECT_EQ(Alive::count, 2);
    world->destroy(o);
    frames(1);
    EXPECT_EQ(Alive::count, 0);

    Host* h2 = make("p")->addComponent<Host>();
    SequenceHandle s = h2->startSequence(holdAlive(&reached));
    EXPECT_EQ(Alive::count, 1);
    // Suspended sequences are destroyed inside this call, so the count drops without a frame,
    // unlike the destroy above, which is followed by one.
    h2->stopAllSequences();
    EXPECT_EQ(Alive::count, 0);
    EXPECT_FALSE(s.running());
    // At 0.02 s a frame this is 12 s, past the 10 s wait, so a sequence left alive would have
    // raised reached.
    frames(600);
    EXPECT_EQ(reached, 0);
}

TEST_F(WorldTest, NestedSequencesContinueTheirCaller) {
    Host* h = make("o")->addComponent<Host>();
    Trace& t = trace;
    h->startSequence(outer(&t));
    EXPECT_EQ(t.events, (std::vector<std::string>{"outer.begin", "inner.in"}));
    // One frame is enough for both: the inner sequence finishes, and its caller goes on in that
    // same frame instead of waiting for another.
    frames(1);
    EXPECT_EQ(t.events.back(), "outer.end");
    EXPECT_EQ(h->runningSequenceCount(), 0u);
}

TEST_F(WorldTest, TimeScaleZeroFreezesScaledWaitsButNotFramesOrRealtime) {
    Host* h = make("o")->addComponent<Host>();
    std::vector<int64_t> scaled;
    Trace& t = trace;
    h->startSequence(waitLoop(&scaled, 0.05f, 1));
    h->startSequence(clocks(&t));
    std::vector<int64_t> steps;
    h->startSequence(physicsWaiter(&steps));
    world->setTimeScale(0);
    const int64_t stepsBefore = Time::stepCount();
    // Ten frames of 0.02 s are 0.2 s, enough for the 0.05 s real-time wait. The scaled clock
    // stands still and no physics step is run, so the other two sequences stay suspended.
    frames(10);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(t.events, (std::vector<std::string>{"realtime"}));
    EXPECT_EQ(Time::stepCount(), stepsBefore);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    world->setTimeScale(1);
    // Three frames make 0.06 s, just past the 0.05 s that the scaled wait still needs, and bring
    // one physics step each.
    frames(3);
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(steps, (std::vector<int64_t>{stepsBefore + 1, stepsBefore + 2, stepsBefore + 3}));
}

// Headless, real time is the frames' sum, still within a frame whatever the wall clock does; a window's
// run hands the world a live clock, and real-time waits then go by it rather than by the frames' lengths.
TEST_F(WorldTest, RealtimeIsTheFrameSumUntilALiveSourceIsGiven) {
    frames(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(world->realtimeMicros(), 100'000);

    int64_t now = 0;
    world->setRealtimeSource([&now] { return now; });
    Host* h = make("o")->addComponent<Host>();
    Trace& t = trace;
    h->startSequence(clocks(&t));  // 0.05 s of real time
    now = 40'000;
    frameMicros(1'000'000);  // a second by the frame's length, 0.04 s by the clock
    EXPECT_TRUE(t.events.empty());
    now = 50'000;
    frameMicros(0);
    EXPECT_EQ(t.events, (std::vector<std::string>{"realtime"}));
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.05f);

    world->setRealtimeSource(monotonicMicrosFromNow());
    const float start = Time::realtimeSinceStartup();
    EXPECT_LT(start, 1.0f);  // counted from when it was made, as a run's frames are
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(Time::realtimeSinceStartup() - start, 0.02f);  // no frame ran: it is read live
}

TEST_F(WorldTest, DelayedCallsSurviveDeactivationAndDieWithDestroy) {
    GameObject* o = make("o");
    Host* h = o->addComponent<Host>();
    h->invoke("tick", 0.05f);
    h->invoke("tick", 0.05f);  // several calls of one name may be pending
    EXPECT_TRUE(h->isInvoking("tick"));
    o->setActive(false);
    // The 0.05 s delay falls between the second frame (0.04 s) and the third (0.06 s). Both calls
    // run although the object is inactive.
    frames(3);
    EXPECT_EQ(h->ticks, 2);
    EXPECT_FALSE(h->isInvoking("tick"));

    h->invoke("tick", 0.05f);
    Ref<Host> ref(h);
    world->destroy(o);
    // Runs to 0.1 s, past the pending call's time. The call must have been dropped with the
    // component, and the count of timed entries confirms that nothing is left behind.
    frames(5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world->pendingTimedCount(), 0u);
}

TEST_F(WorldTest, CancellingByNameDropsEveryPendingCallOfThatName) {
    Host* h = make("o")->addComponent<Host>();
    // Delays from 0 to 0.4 s, all of which would be due within the 20 frames below, so a missed
    // cancellation would show in ticks.
    for (int i = 0; i < 5; ++i) h->invoke("tick", 0.1f * i);
    h->invokeRepeating("tick", 0.0f, 0.02f);
    h->cancelInvoke("tick");
    EXPECT_FALSE(h->isInvoking("tick"));
    frames(20);
    EXPECT_EQ(h->ticks, 0);
}

TEST_F(WorldTest, RepeatingCallsKeepADriftFreeScheduleAndFireAtMostOnceAFrame) {
    Host* h = make("o")->addComponent<Host>();
    h->invokeRepeating("tick", 0.1f, 0.1f);
    frames(100);  // 2 s at 50 frames a second
    // The first call is due at 0.1 s and the last at 2.0 s, which makes 20.
    EXPECT_EQ(h->ticks, 20);

    Host* fast = make("p")->addComponent<Host>();
    fast->invokeRepeating("tick", 0.0f, 0.001f);
    frames(5);
    // Twenty periods of 0.001 s pass in each 0.02 s frame, but the calls missed are not made up:
    // five frames give five ticks.
    EXPECT_EQ(fast->ticks, 5);
    fast->cancelInside = true;  // a cancel from inside the call stops the repeats
    frames(5);
    // The first of these frames brings the sixth tick, which cancels the repeat, so the other four
    // add nothing.
    EXPECT_EQ(fast->ticks, 6);

    Host* zero = make("q")->addComponent<Host>();
    zero->invoke("tick", 0.0f);  // a delay of 0 is the next frame
    EXPECT_EQ(zero->ticks, 0);
    frames(1);
    EXPECT_EQ(zero->ticks, 1);
}

TEST_F(WorldTest, BadDelayedCallsWriteAnErrorLine) {
    Host* h = make("o")->addComponent<Host>();
    LogCapture cap;
    // Three different faults, one line each: a repeat interval of zero, an unknown name, and a
    // method that needs an argument. None of them may leave a call pending.
    h->invokeRepeating("tick", 0, 0);
    h->invoke("noSuchMethod", 0.1f);
    h->invoke("withArg", 0.1f);
    EXPECT_EQ(cap.lines().size(), 3u);
    EXPECT_FALSE(h->isInvoking());
}

namespace {
class Order : public Component {
    GS_COMPONENT(Order, Component)
  public:
    // The test sets this after addComponent and before the first frame, because the hooks below
    // use it without a null check.
    Trace* t = nullptr;
    void late() { t->add("delayed call"); }

  protected:
    void start() override { t->add("start"); }
    // Writes the time as seen during the step, which is that step's own time: two steps in one
    // frame show 0.02 and 0.04, not the frame's time twice.
    void fixedUpdate() override { t->add(cat("physics step ", Time::time())); }
    void update() override { t->add("update"); }
    void lateUpdate() override { t->add("late update"); }
};
GS_METHODS(Order, GS_METHOD(late))

struct SystemProbe : EngineSystem {
    Trace* t;
    explicit SystemProbe(Trace* t) : t(t) {}
    void input(World&) override { t->add("input"); }
    void physicsStep(World&) override { t->add("contacts"); }
    void uiEvents(World&) override { t->add("ui"); }
    void simulate(World&) override { t->add("agents"); }
    void render(World&) override { t->add("render"); }
};
}  // namespace

TEST_F(WorldTest, OneFrameRunsItsPhasesInOrder) {
    Trace& t = trace;
    SystemProbe probe(&t);
    world->addSystem(&probe);
    Order* o = make("o")->addComponent<Order>();
    o->t = &t;
    o->invoke("late", 0.0f);
    // The length is in microseconds, so 40,000 covers two steps of 0.02 s. Each step runs
    // fixedUpdate before the systems' physicsStep, and start comes before the first of them.
    world->runFrame(40'000);  // two physics steps
    EXPECT_EQ(t.events, (std::vector<std::string>{"input", "start", "physics step 0.02", "contacts",
                                                  "physics step 0.04", "contacts", "update", "ui",
                                                  "delayed call", "agents", "late update", "render"}));
    t.clear();
    world->runFrame(1'000'000);  // a long frame runs at most 8 steps; the rest is dropped
    EXPECT_EQ(t.count("contacts"), 8u);
    // A full second would need 50 steps. With the two clocks level again, the 42 that were left
    // out are not carried into the next frame.
    EXPECT_EQ(world->time().physicsTime, world->time().frameTime);
    // The world holds a pointer to a local of this test, so the probe is taken out before it goes
    // out of scope.
    world->removeSystem(&probe);
}

TEST_F(WorldTest, SystemsRunByTheirOrderAndOwnedOnesLiveWithTheWorld) {
    struct Ordered : EngineSystem {
        Trace* t = nullptr;
        int value = 0;
        std::string label;
        int order() const override { return value; }
        void simulate(World&) override { t->add(label); }
    };
    Ordered tweens, agents;
    tweens.t = agents.t = &trace;
    tweens.value = SystemOrder::Tweens;
    tweens.label = "tweens";
    agents.value = SystemOrder::Navigation;
    agents.label = "agents";
    // Added first but expected last: order() decides the place, not the order of adding. A single
    // "agents" entry also shows that the repeated add had no effect.
    world->addSystem(&tweens);
    world->addSystem(&agents);
    world->addSystem(&agents);  // adding twice counts once
    frames(1);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"agents", "tweens"}));
    world->removeSystem(&tweens);
    world->removeSystem(&agents);

    struct Counter : EngineSystem {
        int frames = 0;
        void endFrame(World&) override { ++frames; }
    };
    // The first call creates the system and the world owns it, so there is no removeSystem here.
    // Later calls return the same instance.
    Counter& c = world->system<Counter>();
    EXPECT_EQ(&world->system<Counter>(), &c);
    EXPECT_EQ(world->findSystem<Counter>(), &c);
    frames(2);
    EXPECT_EQ(c.frames, 2);
}

TEST_F(WorldTest, ASystemMadeInsideAHookJoinsAfterTheWalk) {
    struct Late : EngineSystem {
        int frames = 0;
        void endFrame(World&) override { ++frames; }
    };
    struct Maker : EngineSystem {
        Late* made = nullptr;
        void simulate(World& w) override {
            // Creates a system while the world is going through its systems for this hook, so the
            // new one must not disturb that walk.
            if (!made) made = &w.system<Late>();  // as a sound played from a button handler would
        }
    };
    Maker maker;
    world->addSystem(&maker);
    frames(1);
    ASSERT_NE(maker.made, nullptr);
    EXPECT_EQ(maker.made->frames, 1);  // joined after the simulate walk, in time for the end of the frame
    world->removeSystem(&maker);
}

namespace {
Sequence logAfterAFrame(Trace* t, std::string label) {
    co_await nextFrame();
    t->add(label);
}
}  // namespace

TEST_F(WorldTest, CallsAndSequencesDueInOneFrameRunInTheOrderTheyWereScheduled) {
    Order* o = make("o")->addComponent<Order>();
    o->t = &trace;
    // Uses up the frame in which start runs, so the frame under test holds just the recurring
    // callbacks.
    frames(1);
    trace.clear();
    o->invoke("late", 0.0f);
    // Runs at once up to nextFrame, which places its resume between the two delayed calls.
    o->startSequence(logAfterAFrame(&trace, "sequence"));
    o->invoke("late", 0.0f);
    frames(1);
    // Drops the update and physics entries, which are not part of the order tested here.
    std::erase_if(trace.events, [](const std::string& e) { return e != "delayed call" && e != "sequence"; });
    EXPECT_EQ(trace.events, (std::vector<std::string>{"delayed call", "sequence", "delayed call"}));
}

namespace {
// A wait for something that is already so: it ends without waiting, like a wait for a clear arena that
// finds the arena clear.
Sequence untilZero(const int* pending) {
    while (*pending > 0) co_await waitSeconds(1);
}

Sequence manyFinishedAwaits(int times, int* done, bool* ended) {
    // A local of the coroutine, so it lives in the coroutine's frame and the pointer given to each
    // inner sequence stays valid even if the pass is cut between awaits.
    const int nothingPending = 0;
    for (int i = 0; i < times; ++i) {
        auto step = untilZero(&nothingPending);
        co_await step;
        ++*done;
    }
    *ended = true;
}

// Never waits for time: every await finds its work already done.
Sequence neverWaits(int64_t* done) {
    const int nothingPending = 0;
    // Has no end of its own: it goes on until the pass is cut, and after that until it is stopped
    // from outside.
    for (;;) {
        auto step = untilZero(&nothingPending);
        co_await step;
        ++*done;
    }
}

double millisSince(double t0) {
    return threadMillisSince(t0);
}
}  // namespace

TEST_F(WorldTest, AwaitsOfWorkAlreadyDoneKeepTheStackFlat) {
    Host* h = make("o")->addComponent<Host>();
    int done = 0;
    bool ended = false;
    // A hundred thousand in a row in one pass (the pass's time limit lifted, so nothing but the stack is
    // tested): each hands straight back, so the stack never grows.
    world->setSequencePassBudget(0);
    SequenceHandle s = h->startSequence(manyFinishedAwaits(100'000, &done, &ended));
    // Checked without running a frame: all the awaits finished inside startSequence.
    EXPECT_EQ(done, 100'000);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(s.running());

    // One that has to wait still suspends its caller, which goes on once it is done.
    int pending = 1;
    Trace& t = trace;
    // Takes pointers as parameters and captures nothing, because a coroutine's frame keeps its
    // parameters, while captures stay in the lambda object.
    auto waitsThenLogs = [](const int* p, Trace* tr) -> Sequence {
        auto step = untilZero(p);
        co_await step;
        tr->add("after");
    };
    h->startSequence(waitsThenLogs(&pending, &t));
    // Sixty frames are 1.2 s, so the inner loop looks again at 1 s, still finds 1 and waits on. In
    // the next sixty it looks at 2 s, finds 0 and lets the caller continue.
    frames(60);
    EXPECT_TRUE(t.events.empty());
    pending = 0;
    frames(60);
    EXPECT_EQ(t.events, (std::vector<std::string>{"after"}));
}

// However slow the machine, a pass of ordinary length runs whole: the clock is not read for it.
TEST_F(WorldTest, APassOfAFewThousandFinishedAwaitsIsNeverCutByTheClock) {
    Host* h = make("o")->addComponent<Host>();
    world->setSequencePassBudget(1);  // a microsecond: any pass that read the clock would be cut at once
    int done = 0;
    bool ended = false;
    h->startSequence(manyFinishedAwaits(1000, &done, &ended));
    EXPECT_TRUE(ended) << "a thousand finished awaits run in the one pass";
    done = 0;
    ended = false;
    h->startSequence(manyFinishedAwaits(5000, &done, &ended));
    EXPECT_FALSE(ended) << "a runaway is still cut";
    // The part that was cut off is not lost: it resumes in the following frames from where it
    // stopped.
    frames(10);
    EXPECT_TRUE(ended);
}

TEST_F(WorldTest, ASequenceThatNeverWaitsForTimeStillLetsEveryFrameEnd) {
    Host* h = make("o")->addComponent<Host>();
    int64_t done = 0;
    auto t0 = threadMillis();
    SequenceHandle s = h->startSequence(neverWaits(&done));
    // The time spent in startSequence itself, which has to return although the sequence never
    // reaches a timed wait.
    const double startMillis = millisSince(t0);
    EXPECT_TRUE(s.running());
    EXPECT_GT(done, 0);
    constexpr double kFrameMillis = 1000.0 / 60;
    std::vector<double> frameMillis;
    for (int i = 0; i < 5; ++i) {
        const int64_t before = done;
        t0 = threadMillis();
        frames(1);
        frameMillis.push_back(millisSince(t0));
        EXPECT_GT(done, before);  // it goes on every frame, one budget at a time
    }
    // Sorted so that index 2 is the median and back() the slowest. The median must stay under one
    // frame of 16.7 ms, while a single slow frame may take up to four times that, about 67 ms.
    std::sort(frameMillis.begin(), frameMillis.end());
    EXPECT_LT(startMillis, kFrameMillis * 4);
    EXPECT_LT(frameMillis[2], kFrameMillis) << "median of five frames";
    EXPECT_LT(frameMillis.back(), kFrameMillis * 4);
    h->stopAllSequences();
    EXPECT_FALSE(s.running());
    const int64_t stoppedAt = done;
    // Had the stop missed the sequence, it would resume here and done would grow.
    frames(2);
    EXPECT_EQ(done, stoppedAt);
}
