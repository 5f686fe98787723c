// The creation queue: checked requests, one request at a time, one ship every 0.03 s, and the walls.

#include <cmath>

#include "enemies/CreatorManager.h"
#include "enemies/Movement3.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/InputField.h"
#include "scene/Arena.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class Queue : public test::WorldTest {
  protected:
    Queue() {
        Globals::Destruir = false;
        GameObject* m = make("ManagerNaves");
        m->setActive(false);
        manager = m->addComponent<CreatorManager>();
        for (int k = 0; k < 6; ++k) {
            GameObject* holder = make("Pool" + std::to_string(k));
            poolCreator* p = holder->addComponent<poolCreator>();
            const std::string name = k < 5 ? "N" + std::to_string(k + 1) : "Gema";
            p->objecto = makeTemplate(name, [](GameObject&) {});
            p->AmountObjects = 3;
            pools.push_back(p);
            manager->navesInvasoras.emplace_back(holder);
        }
        for (GameObject* w : scene::buildArenaWalls(*world)) manager->Wall.emplace_back(w);
        m->setActive(true);
        frames(1);  // starts: the pools fill, the walls are measured
    }
    ~Queue() override { Globals::Destruir = false; }

    // Which ships of type `type` are active, in pool order.
    int active(int type) const { return pools[type - 1]->CuantasNaves(); }

    CreatorManager* manager;
    std::vector<poolCreator*> pools;
};

}  // namespace

TEST_F(Queue, TheWallsGiveInnerPointsFiveUnitsInside) {
    const auto& w = manager->wallPosition;
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0], glm::vec3(-180, 2, 0));
    EXPECT_EQ(w[1], glm::vec3(180, 2, 0));
    EXPECT_EQ(w[2], glm::vec3(0, 2, 80));
    EXPECT_EQ(w[3], glm::vec3(0, 2, -80));
    EXPECT_EQ(manager->WallPosition("Up"), manager->Wall[2].get());
    EXPECT_EQ(manager->WallPosition("Middle"), nullptr);
}

TEST_F(Queue, EachWallMovesToTheInnerPointOfTheFloorNearestItOnce) {
    // The scene's walls have moved in already (the fixture's manager measured them).
    EXPECT_EQ(world->find("Left")->transform().position(), glm::vec3(-180, 2, 0));
    EXPECT_EQ(world->find("Down")->transform().position(), glm::vec3(0, 2, -80));

    const struct {
        glm::vec3 at, inner;
        bool moves;
    } walls[4] = {
        {{-185, 0, 3}, {-180, 2, 3}, true},     // over the floor's edge
        {{200, 6, -10}, {180, 2, -10}, true},   // off the floor: its nearest point is the edge
        {{40, 0, 2000}, {40, 0, 2000}, false},  // no floor within 1000 units: kept as it is
        {{-20, 3, -100}, {-20, 2, -80}, true},
    };
    std::vector<GameObject*> objects;
    for (const auto& w : walls) {
        objects.push_back(make("Wall"));
        objects.back()->transform().setPosition(w.at);
    }
    // A manager made at each level start, measuring the same walls.
    auto measure = [&] {
        GameObject* m = make("ManagerNaves");
        m->setActive(false);
        auto* copy = m->addComponent<CreatorManager>();
        for (GameObject* w : objects) copy->Wall.emplace_back(w);
        m->setActive(true);
        frames(1);
        return copy;
    };
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        const CreatorManager* copy = measure();
        for (size_t j = 0; j < 4; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(copy->wallPosition[j], walls[j].inner);
            EXPECT_EQ(objects[j]->transform().position(), walls[j].moves ? walls[j].inner : walls[j].at);
        }
    }
    // A wall put somewhere else since is measured afresh.
    objects[0]->transform().setPosition({-185, 0, 3});
    EXPECT_EQ(measure()->wallPosition[0], glm::vec3(-180, 2, 3));
    EXPECT_EQ(objects[0]->transform().position(), glm::vec3(-180, 2, 3));
}

TEST_F(Queue, RequestsAreCheckedBeforeTheyAreQueued) {
    LogCapture cap;
    manager->CrearNave(6, 5, 1, 0, glm::vec3(0), 0);
    EXPECT_TRUE(cap.contains("Error: id incorrecto "));
    manager->CrearNave(2, 3, 11, 0, glm::vec3(0), 0);  // no such formation: refused, nothing jams
    EXPECT_TRUE(manager->ListaParametroEnCola.empty());

    Globals::Destruir = true;
    manager->CrearNave(1, 5, 1, 0, glm::vec3(0), 0);
    EXPECT_TRUE(manager->ListaParametroEnCola.empty());
    Globals::Destruir = false;

    manager->CrearNave(3, 4, 2, 30, glm::vec3(10, 2, 10), 1);
    ASSERT_EQ(manager->ListaParametroEnCola.size(), 1u);
    const auto& q = manager->ListaParametroEnCola.front();
    EXPECT_EQ(q.Posiciones, 9);
    EXPECT_EQ(q.PuntoCentral, glm::vec3(0));
    EXPECT_EQ(q.ParametroDireccion, 0);
    EXPECT_TRUE(cap.contains("Entre"));

    manager->CrearNave(2, 0, 2, 30, glm::vec3(0), 0);
    EXPECT_EQ(manager->ListaParametroEnCola.back().Cantidad, 1);
}

TEST_F(Queue, RequestsAreCreatedOneAfterAnotherOneShipEvery30Milliseconds) {
    manager->CrearNave(1, 10, 2, 30, glm::vec3(-50, 2, 0), 0);
    manager->CrearNave(2, 4, 2, 10, glm::vec3(50, 2, 0), 0);
    EXPECT_EQ(active(1), 1);  // the first ship comes at once
    std::vector<int> first, second;
    for (int f = 0; f < 100; ++f) {
        frames(1, 100);  // 10 ms frames
        first.push_back(active(1));
        second.push_back(active(2));
    }
    // Ten ships at 0, 0.03, ..., 0.27 s; none of the second request before the tenth.
    const int tenth = static_cast<int>(std::find(first.begin(), first.end(), 10) - first.begin());
    EXPECT_NEAR(tenth, 26, 1);
    const int firstOfSecond = static_cast<int>(
        std::find_if(second.begin(), second.end(), [](int n) { return n > 0; }) - second.begin());
    EXPECT_GT(firstOfSecond, tenth);
    EXPECT_EQ(second.back(), 4);
    EXPECT_TRUE(manager->ListaParametroEnCola.empty());

    // Each request kept its own formation: the first ring is around x = -50, the second around x = 50.
    for (const auto& ref : pools[0]->ObjectList) {
        if (ref && ref->activeSelf()) {
            EXPECT_LT(ref->transform().position().x, 0);
        }
    }
    for (const auto& ref : pools[1]->ObjectList) {
        if (ref && ref->activeSelf()) {
            EXPECT_GT(ref->transform().position().x, 0);
        }
    }
    EXPECT_EQ(manager->CantidadDeNaves(), (std::vector<int>{10, 4, 0, 0, 0, 0}));
    EXPECT_FALSE(manager->isNotActiveNave());
}

TEST_F(Queue, EveryShipIsPlacedOnThePlaneInsideTheInnerWalls) {
    manager->CrearNave(2, 6, 2, 400, glm::vec3(0), 0);  // a ring far wider than the arena
    frames(30);
    for (const auto& ref : pools[1]->ObjectList) {
        if (!ref || !ref->activeSelf()) continue;
        const glm::vec3 p = ref->transform().position();
        EXPECT_EQ(p.y, 2);
        EXPECT_LE(std::fabs(p.x), 180);
        EXPECT_LE(std::fabs(p.z), 80);
    }
}

TEST_F(Queue, OnlyAnActiveGemKeepsTheArenaBusy) {
    EXPECT_TRUE(manager->isNotActiveNave());
    pools[5]->getObject()->setActive(true);
    EXPECT_FALSE(manager->isNotActiveNave());
}

TEST_F(Queue, PlacedShipsAreHandedToTheirTypesMovement) {
    // Sweepers with their movement, collider and children, as the scene's template makes them.
    pools[2]->DestruirTodo();
    pools[2]->objecto = makeTemplate("N3", [](GameObject& root) {
        root.addComponent<SphereCollider>()->isTrigger = true;
        root.addComponent<Movement3>();
        for (const char* child : {"Model", "Explosion", "Portal"}) root.world().createObject(child, &root);
    });
    manager->CrearNave(3, 4, 9, 9, glm::vec3(0), 1);
    frames(10);
    ASSERT_EQ(active(3), 4);
    for (const auto& ref : pools[2]->ObjectList) {
        if (!ref || !ref->activeSelf()) continue;
        EXPECT_FALSE(ref->getComponent<SphereCollider>()->enabled());  // unhittable until it starts moving
        EXPECT_FALSE(ref->getComponent<Movement3>()->move);
    }
    frames(100);  // 2 s after each set-up
    for (const auto& ref : pools[2]->ObjectList) {
        if (!ref || !ref->activeSelf()) continue;
        EXPECT_TRUE(ref->getComponent<SphereCollider>()->enabled());
        EXPECT_TRUE(ref->getComponent<Movement3>()->move);
    }
}

// Triangles and arrows narrow across the Left wall's distance from the middle: a manager that found no
// walls has none, places no ship of such a request, and no ship of any request is ever placed at NaN.
TEST_F(Queue, TrianglesAndArrowsWithoutWallsPlaceNoShip) {
    GameObject* m = make("Bare manager");
    m->setActive(false);
    auto* bare = m->addComponent<CreatorManager>();
    bare->navesInvasoras = manager->navesInvasoras;
    m->setActive(true);
    frames(1);
    LogCapture cap;
    bare->CrearNave(3, 4, 9, 9, glm::vec3(0), 1);
    bare->CrearNave(2, 3, 10, 9, glm::vec3(0), 0);
    bare->CrearNave(3, 2, 5, 9, glm::vec3(0), 0);  // a sweeper in any other formation becomes a triangle
    bare->CrearNave(1, 2, 2, 9, glm::vec3(0), 0);  // and a ring still comes
    frames(60);
    EXPECT_EQ(active(3), 0);
    EXPECT_EQ(active(2), 0);
    EXPECT_EQ(active(1), 2);
    EXPECT_TRUE(cap.contains("Error: formacion 9 sin paredes"));
    EXPECT_TRUE(cap.contains("Error: formacion 10 sin paredes"));
    for (const poolCreator* p : pools)
        for (const auto& ref : p->ObjectList) {
            const glm::vec3 at = ref->transform().position();
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << ref->name();
        }
    EXPECT_TRUE(bare->ListaParametroEnCola.empty()) << "nothing jams the queue";
}

// The test creators' formation comes from a typed number, sent as the text field's own message would be.
TEST_F(Queue, TheTestCreatorsTakeTheirFormationFromATypedNumber) {
    auto* field = make("Formation")->addComponent<InputField>();
    LogCapture cap;
    manager->gameObject()->sendMessage("CambiarIdNaves", static_cast<Widget*>(field));
    EXPECT_EQ(field->text, "9");  // an empty field reads 9
    EXPECT_EQ(manager->idNaves, 9);
    field->setText("4");
    manager->gameObject()->sendMessage("CambiarIdNaves", static_cast<Widget*>(field));
    EXPECT_EQ(manager->idNaves, 4);
    field->setText("cuatro");
    manager->gameObject()->sendMessage("CambiarIdNaves", static_cast<Widget*>(field));
    EXPECT_EQ(manager->idNaves, 4) << "what is not a number leaves it";
    EXPECT_TRUE(cap.contains("CambiarIdNaves: no es un numero: cuatro"));
    manager->PruebaRojo();
    ASSERT_FALSE(manager->ListaParametroEnCola.empty());
    EXPECT_EQ(manager->ListaParametroEnCola.front().Posiciones, 4);
}
