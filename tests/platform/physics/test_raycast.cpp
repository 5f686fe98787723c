// Raycasts on the play plane: nearest hit, layer masks, triggers, and colliders around the origin.

#include <functional>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class RaycastTest : public test::WorldTest {
  protected:
    RaycastTest() {
        Layers::reset();
        Layers::setName(8, "Enemies");
        // Along +x from the origin: a trigger at 5 on "Enemies", a box at 10, a sphere at 20; and a big
        // sphere around the origin itself.
        sphere("trigger", {5, 0, 0}, 1, true)->setLayer(8);
        GameObject* box = make("box");
        box->transform().setPosition({10, 0, 0});
        box->addComponent<BoxCollider>()->size = {2, 1, 2};
        sphere("far", {20, 0, 0}, 1, false);
        sphere("around", {0, 0, 0}, 3, false);
    }
    ~RaycastTest() override { Layers::reset(); }

    GameObject* sphere(const std::string& name, glm::vec3 at, float radius, bool trigger) {
        GameObject* o = make(name);
        o->transform().setPosition(at);
        auto* c = o->addComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return o;
    }
};

}  // namespace

TEST_F(RaycastTest, NearestHitMaskTriggersAndTheOrigin) {
    struct Ray {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        uint32_t mask;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    const uint32_t notEnemies = ~Layers::mask({"Enemies"});
    const Ray rays[] = {
        {"the trigger is nearest and is hit", {0, 0, 0}, {1, 0, 0}, 100, kAllLayers, "trigger", 4},
        {"the mask skips the trigger's layer", {0, 0, 0}, {1, 0, 0}, 100, notEnemies, "box", 9},
        {"only the named layer", {0, 5, 0}, {1, 0, 0}, 100, Layers::mask({"Enemies"}), "trigger", 4},
        {"the height of the direction is dropped", {0, 0, 0}, {2, 7, 0}, 100, kAllLayers, "trigger", 4},
        {"too short", {0, 0, 0}, {1, 0, 0}, 3.5f, kAllLayers, nullptr, 0},
        {"from inside the box, the next one", {10, 0, 0}, {1, 0, 0}, 100, kAllLayers, "far", 9},
        {"backwards from beyond, the far sphere first", {30, 0, 0}, {-1, 0, 0}, 100, notEnemies, "far", 9},
        {"a box hit on its side face", {10, 0, -5}, {0, 0, 1}, 100, kAllLayers, "box", 4},
        {"nothing that way", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, nullptr, 0},
        {"no direction on the plane", {0, 0, 0}, {0, 1, 0}, 100, kAllLayers, nullptr, 0},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.name);
        RaycastHit hit;
        const bool found = Physics::raycast(r.origin, r.direction, r.maxDistance, hit, r.mask);
        ASSERT_EQ(found, r.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), r.hit);
        EXPECT_NEAR(hit.distance, r.distance, 1e-4f);
        const glm::vec3 flat = glm::normalize(glm::vec3(r.direction.x, 0, r.direction.z));
        EXPECT_NEAR(glm::length(hit.point - (r.origin + flat * r.distance)), 0, 1e-4f);
    }
}

TEST_F(RaycastTest, SwitchedOffCollidersAreNotHit) {
    world->find("trigger")->setActive(false);
    world->find("box")->getComponent<Collider>()->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "far");
}

// The grid must give exactly the scan's answer on scenes as the game makes them and worse: clusters with
// colliders stacked on one another (ties), big boxes over many cells, strays far out, rays along cell edges
// and the axes, and objects moved, switched off and stepped between casts.
TEST_F(RaycastTest, TheGridFindsTheScansHitOnRandomScenes) {
    PhysicsWorld& physics = world->system<PhysicsWorld>();
    Random rng(99);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 400; ++i) {
        GameObject* o = make("o" + std::to_string(i));
        const bool stacked = i > 0 && rng.range(0, 5) == 0;  // on top of the previous one: same hit distance
        const glm::vec3 at =
            stacked ? objects.back()->transform().position()
            : rng.range(0, 40) == 0
                ? glm::vec3(rng.range(-5000.0f, 5000.0f), 0, rng.range(-5000.0f, 5000.0f))
                : glm::vec3(std::round(rng.range(-60.0f, 60.0f)), 0, rng.range(-40.0f, 40.0f));
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0, rng.range(0.0f, 360.0f), 0});
        o->setLayer(rng.range(0, 2) == 0 ? 8 : 0);
        if (stacked || rng.range(0, 2) == 0) {
            auto* c = o->addComponent<SphereCollider>();
            c->radius = stacked ? objects.back()->getComponent<SphereCollider>()
                                      ? objects.back()->getComponent<SphereCollider>()->radius
                                      : 1.0f
                                : rng.range(0.2f, 3.0f);
            c->isTrigger = rng.range(0, 1) == 0;
        } else {
            const float big = rng.range(0, 15) == 0 ? 60.0f : 1.0f;
            o->addComponent<BoxCollider>()->size = {rng.range(0.5f, 4.0f) * big, 1, rng.range(0.5f, 4.0f)};
        }
        objects.push_back(o);
    }
    const auto moveSome = [&](int n) {
        for (int m = 0; m < n; ++m) {
            Transform& t = objects[rng.range(0, static_cast<int>(objects.size()) - 1)]->transform();
            t.setPosition(t.position() + glm::vec3(rng.range(-10.0f, 10.0f), 0, rng.range(-10.0f, 10.0f)));
        }
    };
    const uint32_t masks[] = {kAllLayers, Layers::mask({"Enemies"}), ~Layers::mask({"Enemies"})};
    int hits = 0, casts = 0;
    for (int round = 0; round < 60; ++round) {
        for (int k = 0; k < 40; ++k) {
            glm::vec3 from(rng.range(-80.0f, 80.0f), 0, rng.range(-60.0f, 60.0f));
            if (k % 4 == 1) from.x = 8.0f * std::round(from.x / 8.0f);  // along a cell edge
            glm::vec2 d = rng.insideUnitCircle() + glm::vec2(1e-4f, 0);
            if (k % 4 == 1) d = {0, d.y < 0 ? -1.0f : 1.0f};
            if (k % 4 == 2) d = {d.x < 0 ? -1.0f : 1.0f, 0};
            const float reach = k % 3 == 0 ? 1e4f : rng.range(1.0f, 60.0f);
            const uint32_t mask = masks[k % 3];
            RaycastHit byGrid, byScan;
            physics.setRaySearch(PhysicsWorld::RaySearch::Grid);
            const bool grid = physics.raycast(from, {d.x, 0, d.y}, reach, byGrid, mask);
            physics.setRaySearch(PhysicsWorld::RaySearch::Scan);
            const bool scan = physics.raycast(from, {d.x, 0, d.y}, reach, byScan, mask);
            ++casts;
            ASSERT_EQ(grid, scan) << "round " << round << " cast " << k;
            if (!scan) continue;
            ++hits;
            ASSERT_EQ(byGrid.collider, byScan.collider) << "round " << round << " cast " << k;
            ASSERT_EQ(byGrid.distance, byScan.distance);
            if (k % 10 == 9) moveSome(3);  // moved and nothing else: only the poses say the grid is stale
        }
        // Between rounds now and then: one switched off or on, a step.
        if (round % 3 == 0) {
            GameObject* toggled = objects[rng.range(0, static_cast<int>(objects.size()) - 1)];
            toggled->setActive(!toggled->activeSelf());
        }
        if (round % 5 == 0) frames(1);
    }
    EXPECT_GT(hits, casts / 4);  // the scene is busy enough that most rays meet something
}

// A collider's shape is worked out once while nothing about it changes, for the step and every ray alike;
// any change to what it depends on is seen by the next ray though nothing else moved: its sizes, its
// centre, its axis, or the pose of an object above it.
class ColliderShape : public test::WorldTest {};

TEST_F(ColliderShape, EveryChangeToWhatAShapeDependsOnIsSeenByTheNextRay) {
    const auto capsule = [](int direction, float height) {
        return [=](GameObject& o) -> Collider* {
            auto* c = o.addComponent<CapsuleCollider>();
            c->direction = direction;
            c->height = height;
            return c;
        };
    };
    struct Case {
        const char* what;
        std::function<Collider*(GameObject&)> add;
        std::function<void(Collider&, GameObject& parent)> change;
        float before, after;  // the ray's hit distance from x = 0 along +x
    };
    const Case cases[] = {
        {"a sphere's radius", [](GameObject& o) { return o.addComponent<SphereCollider>(); },
         [](Collider& c, GameObject&) { static_cast<SphereCollider&>(c).radius = 2; }, 9.5f, 8},
        {"a sphere's centre", [](GameObject& o) { return o.addComponent<SphereCollider>(); },
         [](Collider& c, GameObject&) {
             c.center = {-3, 0, 0};
         },
         9.5f, 6.5f},
        {"a box's size", [](GameObject& o) { return o.addComponent<BoxCollider>(); },
         [](Collider& c, GameObject&) {
             static_cast<BoxCollider&>(c).size = {6, 1, 1};
         },
         9.5f, 7},
        {"a capsule's height", capsule(0, 1),
         [](Collider& c, GameObject&) { static_cast<CapsuleCollider&>(c).height = 5; }, 9.5f, 7.5f},
        {"a capsule's axis", capsule(2, 5),
         [](Collider& c, GameObject&) { static_cast<CapsuleCollider&>(c).direction = 0; }, 9.5f, 7.5f},
        {"a mesh's box", [](GameObject& o) { return o.addComponent<MeshCollider>(); },
         [](Collider& c, GameObject&) {
             static_cast<MeshCollider&>(c).setLocalBounds({0, 0, 0}, {4, 1, 1});
         },
         9.5f, 8},
        {"the pose of the object above", [](GameObject& o) { return o.addComponent<SphereCollider>(); },
         [](Collider&, GameObject& parent) {
             parent.transform().setPosition({-4, 0, 0});
         },
         9.5f, 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world = std::make_unique<World>();
        GameObject* parent = make("parent");
        GameObject* o = make("shape", parent);
        o->transform().setLocalPosition({10, 0, 0});
        Collider* collider = c.add(*o);
        frames(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
        EXPECT_FLOAT_EQ(hit.distance, c.before);
        c.change(*collider, *parent);
        ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
        EXPECT_FLOAT_EQ(hit.distance, c.after);
    }
}

TEST(Layers, NamesAndIndexes) {
    Layers::reset();
    EXPECT_EQ(Layers::nameToLayer("Default"), 0);
    EXPECT_TRUE(Layers::setName(31, "Shots"));
    EXPECT_EQ(Layers::nameToLayer("Shots"), 31);
    EXPECT_EQ(Layers::layerToName(31), "Shots");
    EXPECT_FALSE(Layers::setName(32, "Beyond"));
    EXPECT_FALSE(Layers::setName(3, "Shots"));  // a name belongs to one layer
    EXPECT_EQ(Layers::nameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::mask({"Default", "Shots", "Nothing"}), 1u | (1u << 31));
    Layers::reset();
}
