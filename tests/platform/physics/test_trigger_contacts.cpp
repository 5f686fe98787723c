// Trigger contacts: the pair rules, Enter, Stay and Exit, switching colliders off, delivery order, fast
// movers, and the grid against the all-pairs search.

#include <functional>

#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsProbe.h"

using namespace gs;
using gs::test::ContactProbe;
using gs::test::WorldTest;

// Checks which trigger contacts are reported, to whom and in what order. Probes on the objects
// write each callback as text into a shared trace, in the form receiver.Event(other), and the
// tests compare whole lists, so a changed order fails just as a missing event does. Most tests
// place ships and shots, change something, then call step(), which empties the trace, runs one
// frame and returns what was heard. Creation order is part of each expectation, because the side
// whose collider was added first hears first. The last test compares two separate worlds that
// differ only in how they search for pairs.
GS_METHODS(ContactProbe)

namespace {

using Events = std::vector<std::string>;

class TriggerTest : public WorldTest {
  protected:
    // Every probe made here gets the same trace, so events from different objects land in one list
    // in the order they were delivered.
    GameObject* probed(const std::string& name, glm::vec3 at) {
        GameObject* o = make(name);
        o->transform().setPosition(at);
        o->addComponent<ContactProbe>(&trace);
        return o;
    }
    // A ship: a rigid body with a solid sphere.
    GameObject* ship(const std::string& name, glm::vec3 at, float radius = 1) {
        GameObject* o = probed(name, at);
        o->addComponent<Rigidbody>();
        o->addComponent<SphereCollider>()->radius = radius;
        return o;
    }
    // A shot: a trigger sphere, with or without a body.
    GameObject* shot(const std::string& name, glm::vec3 at, bool body = false, float radius = 0.5f) {
        GameObject* o = probed(name, at);
        if (body) o->addComponent<Rigidbody>();
        auto* c = o->addComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = true;
        return o;
    }
    // Clearing first means the result holds this step's events alone. It is returned as a copy, so
    // a later step does not change it.
    Events step() {
        trace.clear();
        frames(1);
        return trace.events;
    }
};

// One scripted step of a contact case: what happens to b before the step, and what both hear.
enum class Act { Move, DisableCollider, EnableCollider, Deactivate, Activate };
// The position is read for Move only; the other acts ignore it, and the table merely repeats where
// b already stands.
struct Beat {
    Act act;
    float x;
    Events heard;
};
struct ContactCase {
    const char* name;
    // May be null when the plain ship and shot are enough. It runs after both exist and before the
    // first step.
    std::function<void(GameObject& a, GameObject& b)> setup;  // a is a ship at the origin, b a shot
    std::vector<Beat> beats;
};

// The ship comes first because its collider is added before the shot's. Cases that give a side a
// newer collider may need the reverse order and then spell out their own events.
const Events kEnter{"ship.Enter(shot)", "shot.Enter(ship)"};
const Events kStay{"ship.Stay(shot)", "shot.Stay(ship)"};
const Events kExit{"ship.Exit(shot)", "shot.Exit(ship)"};

// Unless a case changes the shapes, the ship's radius of 1 and the shot's of 0.5 meet at a
// distance of 1.5. So 1.4 is inside and 1.6 outside, while exactly 1.5 counts as no contact.
const ContactCase kContactCases[] = {
    {"apart, overlap, stay, separate",
     nullptr,
     {{Act::Move, 10, {}},
      {Act::Move, 1, kEnter},
      {Act::Move, 1.2f, kStay},
      {Act::Move, 1.4f, kStay},
      {Act::Move, 1.6f, kExit},
      {Act::Move, 1.6f, {}}}},
    {"touching is not overlapping", nullptr, {{Act::Move, 1.5f, {}}}},
    {"enabled inside an overlap gets Enter",
     [](GameObject&, GameObject& b) { b.getComponent<Collider>()->setEnabled(false); },
     {{Act::Move, 1, {}}, {Act::EnableCollider, 1, kEnter}, {Act::Move, 1, kStay}}},
    {"disabling sends no Exit, enabling again sends Enter",
     nullptr,
     {{Act::Move, 1, kEnter},
      {Act::DisableCollider, 1, {}},
      {Act::Move, 1, {}},
      {Act::EnableCollider, 1, kEnter}}},
    {"disabled, moved away and enabled: nothing",
     nullptr,
     {{Act::Move, 1, kEnter},
      {Act::DisableCollider, 1, {}},
      {Act::Move, 9, {}},
      {Act::EnableCollider, 9, {}}}},
    {"deactivating sends no Exit, activating inside sends Enter",
     nullptr,
     {{Act::Move, 1, kEnter}, {Act::Deactivate, 1, {}}, {Act::Activate, 1, kEnter}, {Act::Move, 1, kStay}}},
    {"no rigid body on either side",
     [](GameObject& a, GameObject&) { a.getComponent<Rigidbody>()->setEnabled(false); },
     {{Act::Move, 1, {}}, {Act::Move, 0, {}}}},
    {"a body on the trigger's side is enough",
     [](GameObject& a, GameObject& b) {
         // The ship's body is switched off and the shot gets one, so the pair still has exactly
         // one active body.
         a.getComponent<Rigidbody>()->setEnabled(false);
         b.addComponent<Rigidbody>();
     },
     {{Act::Move, 1, kEnter}}},
    {"two solids never touch",
     [](GameObject&, GameObject& b) { b.getComponent<Collider>()->isTrigger = false; },
     {{Act::Move, 1, {}}}},
    {"sized by world scale: a parent scaled by 4 makes a radius of 0.25 reach 1",
     [](GameObject& a, GameObject&) {
         // With the ship's own sphere off, only the child's can touch. Its radius is 0.25 x 4 = 1,
         // which with the shot's 0.5 again meets at 1.5. The child's collider is newer than the
         // shot's, so the shot hears first.
         a.getComponent<Collider>()->setEnabled(false);
         GameObject* hull = a.world().createObject("hull", &a);
         a.transform().setLocalScale(glm::vec3(4));
         hull->addComponent<SphereCollider>()->radius = 0.25f;
     },
     // The child collider's contacts reach the child (no probe there) and the body's object.
     {{Act::Move, 1.6f, {}}, {Act::Move, 1.4f, {"shot.Enter(hull)", "ship.Enter(shot)"}}}},
    {"a capsule lying along x against a box",
     [](GameObject& a, GameObject& b) {
         // The original spheres are switched off so that only the new shapes count. The box
         // reaches 1 and the capsule 2, so contact begins below a distance of 3.
         a.getComponent<Collider>()->setEnabled(false);
         a.addComponent<BoxCollider>()->size = glm::vec3(2);
         b.getComponent<Collider>()->setEnabled(false);
         auto* c = b.addComponent<CapsuleCollider>();
         c->isTrigger = true;
         c->direction = 0;
         c->radius = 0.5f;
         c->height = 4;  // its tip reaches 2 units from its centre
     },
     {{Act::Move, 3.05f, {}}, {Act::Move, 2.95f, kEnter}, {Act::Move, 3.05f, kExit}}},
    {"a capsule against a box turned 45 degrees, whose corner reaches 1.41",
     [](GameObject& a, GameObject& b) {
         a.getComponent<Collider>()->setEnabled(false);
         a.addComponent<BoxCollider>()->size = glm::vec3(2);
         // The corner now points along x and reaches about 1.41; with the capsule's 2 that makes
         // 3.41, between the two beats. Unturned, the box would reach only 1 and the beat at 3.35
         // would miss.
         a.transform().setRotation(euler(0, 45, 0));
         b.getComponent<Collider>()->setEnabled(false);
         auto* c = b.addComponent<CapsuleCollider>();
         c->isTrigger = true;
         c->direction = 0;
         c->height = 4;
     },
     {{Act::Move, 3.45f, {}}, {Act::Move, 3.35f, kEnter}}},
    {"a mesh collider is its bounding box, off centre",
     [](GameObject& a, GameObject&) {
         a.getComponent<Collider>()->setEnabled(false);
         // With the shot's 0.5 the far side is met at 3.5. At -0.45 the shot ends at x = 0.05,
         // short of the box's near side at 1; a box of this size centred on the object would still
         // be overlapped there.
         a.addComponent<MeshCollider>()->setLocalBounds({2, 0, 0}, {2, 2, 2});  // x from 1 to 3
     },
     // The mesh collider is newer than the shot's, so the shot's side hears first.
     {{Act::Move, 3.55f, {}},
      {Act::Move, 3.45f, {"shot.Enter(ship)", "ship.Enter(shot)"}},
      {Act::Move, -0.45f, {"shot.Exit(ship)", "ship.Exit(shot)"}}}},
    {"an upright capsule is a circle",
     [](GameObject& a, GameObject& b) {
         b.getComponent<Collider>()->setEnabled(false);
         auto* c = b.addComponent<CapsuleCollider>();
         c->isTrigger = true;
         // The height runs out of the play plane and adds no reach. Only the radius counts, so
         // contact begins at 1 + 0.5 = 1.5; lying along x, this capsule would reach 5.
         c->height = 10;
     },
     {{Act::Move, 1.55f, {}}, {Act::Move, 1.45f, kEnter}}},
};

}  // namespace

TEST_F(TriggerTest, ContactRulesStepByStep) {
    for (const ContactCase& c : kContactCases) {
        SCOPED_TRACE(c.name);
        world.reset();
        world = std::make_unique<World>();
        GameObject* a = ship("ship", {0, 0, 0});
        // Starts well clear of the ship, so nothing is in contact until the first beat places it.
        GameObject* b = shot("shot", {10, 0, 0});
        if (c.setup) c.setup(*a, *b);
        for (size_t i = 0; i < c.beats.size(); ++i) {
            const Beat& beat = c.beats[i];
            switch (beat.act) {
                case Act::Move:
                    b->transform().setPosition({beat.x, 0, 0});
                    break;
                case Act::DisableCollider:
                    // Takes the last collider in the list. In the cases that use these two acts, b
                    // has just its sphere.
                    b->getComponents<Collider>().back()->setEnabled(false);
                    break;
                case Act::EnableCollider:
                    b->getComponents<Collider>().back()->setEnabled(true);
                    break;
                case Act::Deactivate:
                    b->setActive(false);
                    break;
                case Act::Activate:
                    b->setActive(true);
                    break;
            }
            // The change is made before the step, so the events heard are the answer to this beat,
            // judged against contacts left by the beats before it.
            EXPECT_EQ(step(), beat.heard) << "step " << i;
        }
    }
}

TEST_F(TriggerTest, DestroyingSendsNoExit) {
    ship("ship", {0, 0, 0});
    GameObject* s = shot("shot", {1, 0, 0});
    EXPECT_EQ(step(), kEnter);
    world->destroy(s);
    EXPECT_EQ(step(), Events{});
    // The pair itself must be gone too, not merely silent.
    EXPECT_EQ(world->system<PhysicsWorld>().contactCount(), 0u);
}

TEST_F(TriggerTest, AShotThatHidesItselfOnContactIsStillSeenByTheShip) {
    // The shot is made first, so its side of the pair hears the Enter first.
    GameObject* s = shot("shot", {1, 0, 0});
    // The shot switches its object off while the pair is being delivered. The ship must still get
    // its Enter for that same pair, and the next step must bring neither Stay nor Exit.
    s->getComponent<ContactProbe>()->onEnter = [](ContactProbe& p, Collider&) {
        p.gameObject()->setActive(false);
    };
    ship("ship", {0, 0, 0});
    EXPECT_EQ(step(), (Events{"shot.Enter(ship)", "ship.Enter(shot)"}));
    EXPECT_EQ(step(), Events{});
}

TEST_F(TriggerTest, AReceiverSwitchedOffMeanwhileHearsNoMoreButOthersStillHearIt) {
    GameObject* a = ship("ship", {0, 0, 0});
    a->getComponent<ContactProbe>()->onEnter = [](ContactProbe& p, Collider&) {
        p.gameObject()->setActive(false);
    };
    // This probe would write a second "ship.Enter(first)" if it were called. The expected list has
    // just one, so delivery to the ship stops between its two probes, while both shots still hear
    // the ship.
    a->addComponent<ContactProbe>(&trace);  // a second probe on the ship, after the one that hides it
    shot("first", {1, 0, 0});
    shot("second", {-1, 0, 0});
    EXPECT_EQ(step(), (Events{"ship.Enter(first)", "first.Enter(ship)", "second.Enter(ship)"}));
}

TEST_F(TriggerTest, ACollidersSwitchedOffEarlierInTheStepHearsNoMore) {
    GameObject* a = ship("ship", {0, 0, 0});
    a->getComponent<ContactProbe>()->onEnter = [](ContactProbe& p, Collider&) {
        // Here only the collider goes off and the object stays active. That alone is enough to
        // keep "ship.Enter(second)" from arriving, though the second shot still hears its side.
        p.gameObject()->getComponent<Collider>()->setEnabled(false);
    };
    shot("first", {1, 0, 0});
    shot("second", {-1, 0, 0});
    EXPECT_EQ(step(), (Events{"ship.Enter(first)", "first.Enter(ship)", "second.Enter(ship)"}));
}

TEST_F(TriggerTest, CallbacksReachDisabledComponentsAndTheBodysObject) {
    GameObject* a = ship("ship", {0, 0, 0});
    // A disabled probe must still be called: "ship.Enter(shot)" below comes from it.
    a->getComponent<ContactProbe>()->setEnabled(false);
    GameObject* wing = make("wing", a);
    wing->addComponent<ContactProbe>(&trace);
    auto* c = wing->addComponent<SphereCollider>();
    c->isTrigger = true;
    c->radius = 0.5f;
    // Leaves the wing as the only collider on the ship's side, so there is a single pair. The wing
    // has no body of its own; its contact reaches the wing's object first, then the ship that
    // carries the body, then the shot.
    a->getComponent<Collider>()->setEnabled(false);
    shot("shot", {0.5f, 0, 0}, true);
    EXPECT_EQ(step(), (Events{"wing.Enter(shot)", "ship.Enter(shot)", "shot.Enter(wing)"}));
}

TEST_F(TriggerTest, EventsComeInPairOrderWithStayAndExitInterleaved) {
    ship("ship", {0, 0, 0});
    GameObject* s1 = shot("s1", {1, 0, 0});
    shot("s2", {-1, 0, 0});
    // Only sets up the contacts with s1 and s2; its events are not checked.
    step();
    s1->transform().setPosition({5, 0, 0});
    shot("s3", {0, 0, 1});
    // The order follows the shots' creation, s1, s2, s3, and not the kind of event: each pair is
    // finished on both sides before the next begins.
    EXPECT_EQ(step(), (Events{"ship.Exit(s1)", "s1.Exit(ship)", "ship.Stay(s2)", "s2.Stay(ship)",
                              "ship.Enter(s3)", "s3.Enter(ship)"}));
}

TEST_F(TriggerTest, AFastShotIsTestedAlongItsPath) {
    // A shot of radius 0.5 moving 3 units a step beside the centre of a ship of radius 1: it stands at
    // x = -1.5 and then 1.5, never overlapping the ship where it stands, but its path crosses the ship.
    struct Mover {
        const char* name;
        std::function<void(GameObject&)> setup;
        std::function<void(GameObject&)> move;
        Events heard;
    };
    const Mover movers[] = {
        {"a body with velocity",
         [](GameObject& s) {
             // At 150 units a second, a step of 3 units lasts 0.02 seconds.
             s.getComponent<Rigidbody>()->setVelocity({150, 0, 0});
         },
         nullptr,
         {"ship.Enter(shot)", "shot.Enter(ship)", "ship.Exit(shot)", "shot.Exit(ship)"}},
        {"a kinematic body moved by its transform",
         [](GameObject& s) { s.getComponent<Rigidbody>()->isKinematic = true; },
         [](GameObject& s) {
             s.transform().translate({3, 0, 0}, Space::World);
         },
         {"ship.Enter(shot)", "shot.Enter(ship)", "ship.Exit(shot)", "shot.Exit(ship)"}},
        {"a jump by setPosition is no path",
         [](GameObject& s) { s.getComponent<Rigidbody>()->isKinematic = true; },
         [](GameObject& s) {
             // The body ends up in the same places as in the case above, yet nothing is heard,
             // because a position set on the body is not swept from the old one.
             s.getComponent<Rigidbody>()->setPosition(s.transform().position() + glm::vec3(3, 0, 0));
         },
         {}},
    };
    for (const Mover& m : movers) {
        SCOPED_TRACE(m.name);
        world.reset();
        world = std::make_unique<World>();
        ship("ship", {0, 0, 0});
        // Passing 1.2 to the side, the path is within the combined radius of 1.5 only while x lies
        // between -0.9 and 0.9. At x = -1.5 and 1.5 the centres are about 1.92 apart.
        GameObject* s = shot("shot", {-4.5f, 0, 1.2f}, true);
        m.setup(*s);
        Events heard;  // the path crosses the ship in the second step; it is clear of it in the third
        for (int i = 0; i < 4; ++i) {
            // The first step runs with the shot at its start, so a shot moved here stands at -1.5,
            // 1.5 and 4.5 in the following three steps. Four steps are therefore enough for both
            // Enter and Exit.
            if (m.move && i > 0) m.move(*s);
            for (const auto& e : step()) heard.push_back(e);
        }
        EXPECT_EQ(heard, m.heard);
    }
}

TEST(TriggerWorldSearch, TheGridFindsWhatAllPairsFinds) {
    // Two identical busy scenes, one searched by the grid and one by testing every pair; both must hear the
    // same contacts in the same order, big colliders, fast movers and objects beyond the grid included.
    struct Scene {
        // Each scene has its own trace, and its probes are given that trace's address, so a scene
        // is built in place and passed by reference.
        std::unique_ptr<World> world = std::make_unique<World>();
        test::Trace trace;
    };
    const auto build = [](Scene& s, PhysicsWorld::PairSearch search) {
        s.world->system<PhysicsWorld>().setPairSearch(search);
        // The same fixed seed for both scenes makes every draw below come out alike. A draw that
        // depended on the search mode would shift all later ones and make the scenes differ.
        Random rng(7);
        for (int i = 0; i < 300; ++i) {
            GameObject* o = s.world->createObject("o" + std::to_string(i));
            o->addComponent<ContactProbe>(&s.trace);
            o->transform().setPosition({rng.range(-220.0f, 220.0f), 0, rng.range(-110.0f, 110.0f)});
            o->transform().setRotation(euler(0, rng.range(0.0f, 360.0f), 0));
            Collider* c = nullptr;
            switch (rng.range(0, 4)) {
                case 0: {
                    auto* sphere = o->addComponent<SphereCollider>();
                    sphere->radius = rng.range(0.3f, 3.0f);
                    c = sphere;
                    break;
                }
                case 1: {
                    auto* capsule = o->addComponent<CapsuleCollider>();
                    capsule->direction = 2;
                    capsule->height = rng.range(1.0f, 6.0f);
                    c = capsule;
                    break;
                }
                case 2: {
                    auto* box = o->addComponent<BoxCollider>();
                    box->size = {rng.range(0.5f, 4.0f), 1, rng.range(0.5f, 4.0f)};
                    c = box;
                    break;
                }
                // Takes every draw not handled above.
                default: {  // wider than a grid cell
                    auto* wall = o->addComponent<BoxCollider>();
                    wall->size = {30, 1, 2};
                    c = wall;
                    break;
                }
            }
            // Triggers and solids, with and without bodies, are mixed so that many close pairs
            // must be rejected by the pair rules as well as by distance.
            c->isTrigger = rng.value() < 0.5f;
            if (rng.value() < 0.7f) {
                auto* rb = o->addComponent<Rigidbody>();
                // Up to 200 units a second on each axis is as much as 4 units in a 0.02 second
                // step, more than many of these shapes measure, so swept paths are searched too.
                rb->setVelocity({rng.range(-200.0f, 200.0f), 0, rng.range(-200.0f, 200.0f)});
            }
        }
    };
    Scene grid, all;
    build(grid, PhysicsWorld::PairSearch::Grid);
    build(all, PhysicsWorld::PairSearch::AllPairs);
    for (int i = 0; i < 60; ++i) {
        // Both worlds advance by the same amount in every turn, which keeps their steps aligned.
        grid.world->runFrame(20'000);
        all.world->runFrame(20'000);
    }
    // Guards against an empty success: two scenes in which nothing touched would also have equal
    // traces.
    EXPECT_GT(grid.world->system<PhysicsWorld>().stats().enters, 50u);
    EXPECT_GT(grid.world->system<PhysicsWorld>().stats().exits, 50u);
    // The traces are not cleared between frames, so this compares the full history of all 60,
    // order included.
    EXPECT_EQ(grid.trace.events, all.trace.events);
}
