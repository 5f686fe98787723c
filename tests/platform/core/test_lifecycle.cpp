// The component lifecycle: awake, onEnable, start, updates, onDisable, onDestroy, and templates.

#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using namespace gs;
using gs::test::Trace;
using gs::test::WorldTest;

namespace {

// Records every callback as "<label>.<callback>".
class Probe : public Component {
    GS_COMPONENT(Probe, Component)
  public:
    // The probe only borrows the trace, so the trace has to outlive it: onDestroy still writes
    // through this pointer when the world removes the component.
    Probe(Trace* t, std::string label, int priority = 0)
        : trace(t), label(std::move(label)), priority(priority) {}
    int startupPriority() const override { return priority; }
    Trace* trace;
    std::string label;
    int priority;
    // Optional hooks that let a test act from inside a callback. Each runs after its own event is
    // recorded, so events it triggers come later in the trace. An empty hook is skipped.
    std::function<void(Probe&)> onAwake, onEnabled, onDisabled, onStart;
    int value = 0;
    // Stays -1 until start runs, which tells "not started yet" apart from a start that saw the
    // default value of 0.
    int valueAtStart = -1;

  protected:
    void awake() override {
        trace->add(label + ".awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override {
        trace->add(label + ".onEnable");
        if (onEnabled) onEnabled(*this);
    }
    void onDisable() override {
        // The suffix records why the component was disabled: "(active)" means the component alone
        // was switched off, while no suffix means its object was already inactive when the
        // callback ran.
        trace->add(label + ".onDisable" + (gameObject()->activeInHierarchy() ? "(active)" : ""));
        if (onDisabled) onDisabled(*this);
    }
    void start() override {
        // Copied before the hook runs, so it holds what the creator had set and not what onStart
        // may change.
        valueAtStart = value;
        trace->add(label + ".start");
        if (onStart) onStart(*this);
    }
    void update() override { trace->add(label + ".update"); }
    void fixedUpdate() override { trace->add(label + ".fixedUpdate"); }
    void onDestroy() override { trace->add(label + ".onDestroy"); }
};
GS_METHODS(Probe)

class Plain : public Component {
    GS_COMPONENT(Plain, Component)
  public:
    void ping() { ++pings; }
    int pings = 0;
};
GS_METHODS(Plain, GS_METHOD(ping))

using Events = std::vector<std::string>;

}  // namespace

TEST_F(WorldTest, AwakeAndOnEnableRunComponentByComponentThenStartAfterTheCreatorReturns) {
    Trace& t = trace;
    GameObject* o = make("o");
    Probe* a = o->addComponent<Probe>(&t, "a");
    o->addComponent<Probe>(&t, "b");
    // By now addComponent has already run awake and onEnable, so only start and later callbacks
    // can see this 7.
    a->value = 7;  // the creator configures the new component before its start
    EXPECT_EQ(t.events, (Events{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    t.clear();
    frames(1);
    EXPECT_EQ(a->valueAtStart, 7);
    // One frame goes phase by phase across both components: all starts, then fixed updates, then
    // updates, each in the order the components were added.
    EXPECT_EQ(t.events,
              (Events{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update"}));
}

TEST_F(WorldTest, DeactivatingInsideAwakeStopsTheRestOfTheActivation) {
    Trace& t = trace;
    GameObject* o = world->createObject("o");
    o->setActive(false);
    Probe* a = o->addComponent<Probe>(&t, "a");
    o->addComponent<Probe>(&t, "b");
    // Switches the object off halfway through its own activation, when a has had awake but not
    // onEnable and b has had neither.
    a->onAwake = [](Probe& p) { p.gameObject()->setActive(false); };
    o->setActive(true);
    EXPECT_EQ(t.events, (Events{"a.awake"}));
    t.clear();
    a->onAwake = nullptr;
    o->setActive(true);
    // Awake happens once per component, so the second activation resumes where the first stopped:
    // a goes straight to onEnable, while b gets its first awake.
    EXPECT_EQ(t.events, (Events{"a.onEnable", "b.awake", "b.onEnable"}));
}

TEST_F(WorldTest, ActivatingTwiceDoesNothingAndDeactivationReadsInactiveInsideOnDisable) {
    Trace& t = trace;
    GameObject* parent = make("p");
    GameObject* child = make("c", parent);
    parent->addComponent<Probe>(&t, "p");
    child->addComponent<Probe>(&t, "c");
    t.clear();
    // The parent is already active, so the call must not send a second onEnable to the subtree.
    parent->setActive(true);
    EXPECT_TRUE(t.events.empty());
    parent->setActive(false);
    EXPECT_EQ(t.events, (Events{"p.onDisable", "c.onDisable"}));  // the whole subtree, already inactive
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched. It is inactive only through its parent, so reactivating
    // the parent would be enough to bring it back.
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(WorldTest, AComponentDisabledByAnEarlierOnEnableGetsNoOnEnable) {
    Trace& t = trace;
    GameObject* o = make("o");
    o->setActive(false);
    Probe* a = o->addComponent<Probe>(&t, "a");
    Probe* b = o->addComponent<Probe>(&t, "b");
    // Runs between a.onEnable and b's turn. Disabling b there holds back its onEnable but not its
    // awake, which depends on the object being active and not on the enabled flag.
    a->onEnabled = [b](Probe&) { b->setEnabled(false); };
    o->setActive(true);
    EXPECT_EQ(t.events, (Events{"a.awake", "a.onEnable", "b.awake"}));
    t.clear();
    frames(2);
    // Start also waits for the component to be enabled, so two whole frames pass without b
    // starting, while a updates in both.
    EXPECT_EQ(t.count("b.start"), 0u);
    EXPECT_EQ(t.count("b.update"), 0u);
    EXPECT_EQ(t.count("a.update"), 2u);
}

TEST_F(WorldTest, EnablingOnAnInactiveObjectWaitsForItsActivation) {
    Trace& t = trace;
    GameObject* o = make("o");
    Probe* a = o->addComponent<Probe>(&t, "a");
    a->setEnabled(false);
    o->setActive(false);
    t.clear();
    // Only the flag changes here. The callback comes with setActive below, when both conditions
    // hold: component enabled and object active.
    a->setEnabled(true);
    EXPECT_TRUE(t.events.empty());
    o->setActive(true);
    EXPECT_EQ(t.events, (Events{"a.onEnable"}));
}

TEST_F(WorldTest, UpdatesReachOnlyEnabledComponentsOfActiveObjects) {
    Trace& t = trace;
    GameObject* o = make("o");
    Probe* a = o->addComponent<Probe>(&t, "a");
    // Lets start and the first updates happen now, so they can't mix with the events checked
    // below.
    frames(1);
    t.clear();
    a->setEnabled(false);
    frames(1);
    a->setEnabled(true);
    o->setActive(false);
    frames(1);
    // Neither of the two frames adds an event: the first ran with the component disabled, the
    // second with the object inactive. The two onDisable entries differ because only the second
    // came from the object.
    EXPECT_EQ(t.events, (Events{"a.onDisable(active)", "a.onEnable", "a.onDisable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Trace& t = trace;
    GameObject* o = make("ship");
    GameObject* child = make("hull", o);
    Probe* p = o->addComponent<Probe>(&t, "p");
    child->addComponent<Probe>(&t, "c");
    Ref<GameObject> ref(o);
    Ref<Probe> pref(p);
    frames(1);
    t.clear();

    world->destroy(o);
    EXPECT_TRUE(ref);                         // still there until the end of the frame
    EXPECT_EQ(world->find("ship"), nullptr);  // but look-ups skip it
    EXPECT_EQ(world->find("hull"), nullptr);
    // The component is destroyed on its own although its object is already waiting for
    // destruction. The counts below check that this double request still gives one onDisable and
    // one onDestroy.
    world->destroy(p);
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);
    Probe* fresh = o->addComponent<Probe>(&t, "fresh");  // a new one of the same type may be added at once
    EXPECT_EQ(o->getComponent<Probe>(), fresh);
    t.clear();
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(t.count("p.onDisable"), 1u);
    EXPECT_EQ(t.count("p.onDestroy"), 1u);
    EXPECT_EQ(t.count("c.onDestroy"), 1u);
    // Being marked for destruction is enough to stop updates, even though the component still
    // exists during that frame.
    EXPECT_EQ(t.count("p.update"), 0u);
    // The child and the late "fresh" component's owner are gone too: destroying an object takes
    // its whole subtree.
    EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(WorldTest, DestroyAfterADelayInScaledTime) {
    GameObject* o = make("o");
    Ref<GameObject> ref(o);
    // At 0.02 s a frame the delay lasts five frames. Four give 0.08 s, the ten at time scale 0 add
    // nothing, and one more at scale 1 reaches 0.1 s.
    world->destroy(o, 0.1f);
    frames(4);  // 0.08 s
    EXPECT_TRUE(ref);
    world->setTimeScale(0);
    frames(10);
    EXPECT_TRUE(ref);
    world->setTimeScale(1);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, AComponentOutsideAnyObjectGetsNoCallsAndRefusesTimedWork) {
    // Built on the stack and attached to no object, so it has no world that could run timed work.
    // Each of the two requests is refused with one error line.
    Plain loose;
    LogCapture cap;
    loose.invoke("ping", 0.1f);
    loose.startSequence(Sequence());
    EXPECT_EQ(cap.lines().size(), 2u);
    for (const auto& l : cap.lines()) EXPECT_EQ(l.level, LogLevel::Error);
}

TEST_F(WorldTest, SceneStartWakesInPriorityOrderAcrossObjects) {
    Trace& t = trace;
    // Objects are created in the order menu, controller, state, with priorities 0, -50 and -100.
    // Awake is held until the loader returns and then runs from the lowest number up, the reverse
    // of creation here.
    world->loadScene([&](World& w) {
        w.createObject("menu")->addComponent<Probe>(&t, "menu");
        w.createObject("controller")->addComponent<Probe>(&t, "controller", -50);
        w.createObject("state")->addComponent<Probe>(&t, "state", -100);
    });
    EXPECT_EQ(t.events, (Events{"state.awake", "state.onEnable", "controller.awake", "controller.onEnable",
                                "menu.awake", "menu.onEnable"}));
    t.clear();
    frames(1);
    // Only the first three events are compared, because the same frame goes on to record updates
    // after the starts.
    EXPECT_EQ(std::vector<std::string>(t.events.begin(), t.events.begin() + 3),
              (Events{"state.start", "controller.start", "menu.start"}));
}

TEST_F(WorldTest, TemplatesBuildCopiesNamedCloneAndCopiesOfLiveObjectsKeepActiveFlags) {
    Trace& t = trace;
    auto engine = makeTemplate("Engine", [&](GameObject& root) { root.addComponent<Probe>(&t, "engine"); });
    auto ship = makeTemplate("N1", [&](GameObject& root) {
        root.setTag("N1");
        root.addComponent<Probe>(&t, "ship");
        // A nested template keeps its plain name "Engine"; only the root made by instantiate gets
        // the "(Clone)" suffix.
        world->buildChild(root, engine);
        // The inactive flag is part of the template, so each ship starts with its explosion
        // switched off.
        world->createObject("Explosion", &root)->setActive(false);
    });
    GameObject* a = world->instantiate(ship, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a->name(), "N1(Clone)");
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->transform().getChild(0)->gameObject().name(), "Engine");
    // Awake ran inside instantiate, once the whole tree existed.
    EXPECT_EQ(t.events, (Events{"ship.awake", "ship.onEnable", "engine.awake", "engine.onEnable"}));

    a->transform().find("Engine")->gameObject().setActive(false);
    a->transform().find("Explosion")->gameObject().setActive(true);
    // The source is now a live object whose two child flags were just swapped, so the copy must
    // follow its present state and not the template's.
    GameObject* b = world->instantiate(*a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "N1(Clone)(Clone)");
    EXPECT_FALSE(b->transform().find("Engine")->gameObject().activeSelf());
    EXPECT_TRUE(b->transform().find("Explosion")->gameObject().activeSelf());
    EXPECT_EQ(b->tag(), "N1");

    a->setActive(false);
    GameObject* c = world->instantiate(*a);
    EXPECT_FALSE(c->activeSelf());  // an inactive source gives an inactive copy

    // The final false makes the root inactive, so instantiate returns before any callback and
    // awake waits for setActive.
    auto hidden = makeTemplate(
        "Hidden", [&](GameObject& root) { root.addComponent<Probe>(&t, "hidden"); }, false);
    t.clear();
    GameObject* h = world->instantiate(hidden);
    EXPECT_TRUE(t.events.empty());
    h->setActive(true);
    EXPECT_EQ(t.events, (Events{"hidden.awake", "hidden.onEnable"}));
}

TEST_F(WorldTest, ApplicationNoticesReachActiveComponents) {
    // Records application notices in its own list, since Probe does not override these callbacks.
    struct Pausable : Component {
        std::vector<std::string> seen;
        void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void onApplicationQuit() override { seen.push_back("quit"); }
    };
    Pausable* on = make("a")->addComponent<Pausable>();
    GameObject* off = make("b");
    Pausable* hidden = off->addComponent<Pausable>();
    // The component itself stays enabled; its inactive object alone is enough to keep all three
    // notices away.
    off->setActive(false);
    world->applicationPause(true);
    world->applicationPause(false);
    world->applicationQuit();
    EXPECT_EQ(on->seen, (Events{"pause", "resume", "quit"}));
    EXPECT_TRUE(hidden->seen.empty());
}
