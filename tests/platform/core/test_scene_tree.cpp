// Look-ups by tag and name, and transforms in the tree.

#include <glm/gtc/epsilon.hpp>

#include "support/WorldFixture.h"

using namespace gs;
using gs::test::WorldTest;

namespace {
// Checks how objects and components are found in the world and how parenting affects transforms
// and the active state. Look-ups by name and tag go through the world or through the held
// NamedObject and TaggedObject, and component look-ups walk up or down the tree. The active state
// of an object and its parents decides what the world's look-ups may return, while the transform
// tree keeps its links regardless. Positions and directions are compared by distance with a small
// tolerance, because rotations leave rounding errors that an exact comparison would reject.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::length(a - b) < eps;
}
}  // namespace

TEST_F(WorldTest, LookupsFindTheFirstActiveObjectInCreationOrder) {
    GameObject* a = make("Ship");
    GameObject* b = make("Ship");
    a->setTag("Enemy");
    b->setTag("Enemy");
    EXPECT_EQ(world->findWithTag("Enemy"), a);
    a->setActive(false);
    EXPECT_EQ(world->findWithTag("Enemy"), b);
    EXPECT_EQ(world->find("Ship"), b);
    // Switching back on does not move a to the end: the order is that of creation, so a is first
    // again.
    a->setActive(true);
    EXPECT_EQ(world->findWithTag("Enemy"), a);
    EXPECT_EQ(world->findAllWithTag("Enemy"), (std::vector<GameObject*>{a, b}));

    b->setTag("Player");  // tags and names change at run time
    a->setName("Other");
    EXPECT_EQ(world->findWithTag("Player"), b);
    EXPECT_EQ(world->findAllWithTag("Enemy"), (std::vector<GameObject*>{a}));
    EXPECT_EQ(world->find("Ship"), b);
    EXPECT_EQ(world->find("Other"), a);
    EXPECT_EQ(world->findWithTag("Nothing"), nullptr);

    GameObject* parent = make("Parent");
    GameObject* child = make("Child", parent);
    child->setTag("Boss");
    parent->setActive(false);  // a child of an inactive parent is inactive too
    EXPECT_EQ(world->findWithTag("Boss"), nullptr);
    EXPECT_EQ(parent->transform().find("Child"), &child->transform());  // the tree still knows it
}

// A look-up held between calls keeps its object while it stays in play (a per-step caller pays no search),
// and looks again once that object is switched off, renamed or retagged, or dying.
TEST_F(WorldTest, HeldLookUpsKeepTheirObjectUntilItNoLongerAnswers) {
    GameObject* a = make("Screens");
    GameObject* b = make("Screens");
    a->setTag("Hub");
    b->setTag("Hub");
    NamedObject named{"Screens"};
    TaggedObject tagged{"Hub"};
    // Asks both holders at each step, so the name and the tag are tested by the same changes. The
    // text says which change came before a failure.
    const auto expectHeld = [&](GameObject* held, const char* after) {
        EXPECT_EQ(named.get(), held) << after;
        EXPECT_EQ(tagged.get(), held) << after;
    };
    expectHeld(a, "the first look");
    a->setActive(false);
    expectHeld(b, "the one held switched off");
    a->setActive(true);
    // A fresh search would return a, which was created first. The holder stays with b because b
    // still answers.
    expectHeld(b, "another one coming back");
    // Both are changed because the two holders watch different things: one the name, the other the
    // tag.
    b->setName("Other");
    b->setTag("Untagged");
    expectHeld(a, "the one held renamed and retagged");
    world->destroy(a);
    // No frame has run since destroy, so the object still awaits its removal. The holder must
    // already refuse it, and in the next step must not touch what is gone.
    expectHeld(nullptr, "the one held dying, and none other left");
    frames(1);
    expectHeld(nullptr, "the one held gone");
}

TEST_F(WorldTest, ComponentLookupsWalkChildrenAndParents) {
    struct Marker : Component {};
    GameObject* root = make("root");
    GameObject* mid = make("mid", root);
    GameObject* leaf = make("leaf", mid);
    Marker* m = leaf->addComponent<Marker>();
    EXPECT_EQ(root->getComponentInChildren<Marker>(), m);
    // The upward search begins with the object itself, so the leaf finds its own marker.
    EXPECT_EQ(leaf->getComponentInParent<Marker>(), m);
    leaf->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Marker>(), nullptr);
    // The argument lets the search include inactive objects.
    EXPECT_EQ(root->getComponentInChildren<Marker>(true), m);
    Marker* top = root->addComponent<Marker>();
    // mid has no marker of its own. The one on its child does not count, so the search goes up to
    // the root.
    EXPECT_EQ(mid->getComponentInParent<Marker>(), top);
}

namespace {
// A small family: a base with its own table, a derived class with one, and one without (it reports its
// base's table), plus an unrelated class.
class ShipBase : public Component {
    GS_COMPONENT(ShipBase, Component)
};
class Chaser : public ShipBase {
    GS_COMPONENT(Chaser, ShipBase)
};
// Shares ShipBase's table, so a look-up that compared tables alone could not tell a Drifter from
// another ShipBase.
class Drifter : public ShipBase {};
class Unrelated : public Component {
    GS_COMPONENT(Unrelated, Component)
};
}  // namespace
GS_METHODS(ShipBase)
GS_METHODS(Chaser)
GS_METHODS(Unrelated)

TEST_F(WorldTest, ComponentLookupsByClassFindDerivedClassesAndNothingElse) {
    GameObject* a = make("a");
    Chaser* chaser = a->addComponent<Chaser>();
    EXPECT_EQ(a->getComponent<ShipBase>(), chaser);
    EXPECT_EQ(a->getComponent<Chaser>(), chaser);
    EXPECT_EQ(a->getComponent<Unrelated>(), nullptr);
    EXPECT_EQ(a->getComponent<Drifter>(), nullptr);  // a chaser is no drifter, though both are ships

    GameObject* b = make("b");
    // Added ahead of the drifter, so the ShipBase look-up has to pass over a component of another
    // family first.
    Unrelated* first = b->addComponent<Unrelated>();
    Drifter* drifter = b->addComponent<Drifter>();
    EXPECT_EQ(b->getComponent<ShipBase>(), drifter);
    EXPECT_EQ(b->getComponent<Drifter>(), drifter);
    EXPECT_EQ(b->getComponent<Chaser>(), nullptr);
    EXPECT_EQ(b->getComponent<Unrelated>(), first);
    EXPECT_EQ(b->getComponents<ShipBase>(), (std::vector<ShipBase*>{drifter}));
}

TEST_F(WorldTest, TransformsComposeThroughTheTree) {
    GameObject* p = make("p");
    GameObject* c = make("c", p);
    Transform& pt = p->transform();
    Transform& ct = c->transform();
    pt.setPosition({10, 0, 0});
    pt.setEulerAngles({0, 90, 0});  // +z turns toward +x
    pt.setLocalScale({2, 2, 2});
    ct.setLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0), and
    // adding (10, 0, 0) gives (12, 0, 0).
    EXPECT_TRUE(near(ct.position(), {12, 0, 0}));
    EXPECT_TRUE(near(ct.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(ct.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near(pt.inverseTransformPoint(ct.position()), {0, 0, 1}));

    // Without a parent the local values equal the world ones, so the local scale takes over the 2
    // that came from the parent.
    ct.setParent(nullptr);  // keeps the world pose
    EXPECT_TRUE(near(ct.position(), {12, 0, 0}));
    EXPECT_TRUE(near(ct.localScale(), {2, 2, 2}));
    // The local numbers stay, so the object itself moves: (12, 0, 0) doubles to (24, 0, 0), turns
    // to (0, 0, -24) and ends at (10, 0, -24) in the world.
    ct.setParent(&pt, false);  // keeps the local pose
    EXPECT_TRUE(near(ct.localPosition(), {12, 0, 0}));

    GameObject* q = make("q");
    Transform& qt = q->transform();
    qt.setPosition({1, 0, 0});
    qt.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_TRUE(near(qt.position(), {0, 0, -1}));
    // glm::quat takes w first, so this is the identity. It clears the turn that rotateAround also
    // gave the object, so local and world axes agree for the next move.
    qt.setRotation(glm::quat(1, 0, 0, 0));
    qt.translate({0, 0, 2});
    EXPECT_TRUE(near(qt.position(), {0, 0, 1}));
    qt.setEulerAngles({0, 90, 0});
    // Along the object's own axes: its +z now points to world +x, so x grows from 0 to 1. The same
    // vector in world space below adds to z instead.
    qt.translate({0, 0, 1}, Space::Self);
    EXPECT_TRUE(near(qt.position(), {1, 0, 1}));
    qt.translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(near(qt.position(), {1, 0, 2}));
    // From (1, 0, 2) to (1, 0, 0) the direction is (0, 0, -2), which has length one as (0, 0, -1).
    qt.lookAt({1, 0, 0});
    EXPECT_TRUE(near(qt.forward(), {0, 0, -1}));
}

TEST_F(WorldTest, ReparentingUnderAnInactiveParentDeactivates) {
    struct Counter : Component {
        int disables = 0;
        void onDisable() override { ++disables; }
    };
    GameObject* off = make("off");
    off->setActive(false);
    GameObject* o = make("o");
    Counter* c = o->addComponent<Counter>();
    // No frame runs before the checks: the move itself deactivates o and calls onDisable once,
    // although o was not switched off directly.
    o->transform().setParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(c->disables, 1);
    EXPECT_EQ(world->find("o"), nullptr);
    EXPECT_EQ(off->transform().childCount(), 1);
    EXPECT_EQ(off->transform().getChild(0), &o->transform());
    // An index past the last child gives null rather than an error.
    EXPECT_EQ(off->transform().getChild(1), nullptr);
}
