// Raycasts on the play plane: nearest hit, layer masks, triggers, and colliders around the origin.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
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
