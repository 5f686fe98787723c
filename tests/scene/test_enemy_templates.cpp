// The enemy ship and gem templates, and ships of every type in formation on the arena.

#include <cmath>

#include "effects/SpriteGenerator.h"
#include "enemies/CreatorManager.h"
#include "enemies/NaveCreator.h"
#include "enemies/NaveManager.h"
#include "enemies/Spawn.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/nav/NavAgent.h"
#include "scene/Arena.h"
#include "scene/EnemyTemplates.h"
#include "support/GameSceneFixture.h"

using namespace gs;

TEST(EnemyTemplates, EveryShipHasItsPartsInOrder) {
    World world;
    for (int type = 1; type <= 5; ++type) {
        GameObject* ship = world.instantiate(scene::shipTemplate(type));
        EXPECT_EQ(ship->name(), "N" + std::to_string(type) + "(Clone)");
        EXPECT_EQ(ship->tag(), "Nave");
        ASSERT_GE(ship->transform().childCount(), 3);
        EXPECT_NE(ship->transform().getChild(0)->gameObject().getComponent<NaveCreator>(), nullptr);
        GameObject& explosion = ship->transform().getChild(1)->gameObject();
        EXPECT_NE(explosion.getComponent<SpriteGenerator>(), nullptr);
        EXPECT_FALSE(explosion.activeSelf());
        EXPECT_EQ(ship->transform().getChild(2)->gameObject().name(), "Portal");
        EXPECT_NE(ship->getComponent<NaveManager>(), nullptr);
        NavAgent* agent = ship->getComponent<NavAgent>();
        if (type == 3) {
            EXPECT_EQ(agent, nullptr);  // the sweeper moves itself
        } else {
            ASSERT_NE(agent, nullptr);
            EXPECT_EQ(agent->baseOffset, 2);
        }
    }
}

namespace {

// A level started the way --level starts one, its director kept quiet and the ship out of the way, so the
// test's own requests are all the arena holds.
class Arena : public test::GameSceneTest {
protected:
    Arena() {
        loadGame();
        startLevel(1);
        if (gc()->spawn) gc()->spawn->detener = true;
        gc()->beginToplay = false;
        if (gc()->Player) gc()->Player->setActive(false);
        manager = gc()->manager.get();
        for (const auto& holder : manager->navesInvasoras) pools.push_back(holder->getComponent<poolCreator>());
    }

    std::vector<GameObject*> activeShips() const {
        std::vector<GameObject*> out;
        for (int k = 0; k < 5; ++k)
            for (const auto& r : pools[k]->ObjectList)
                if (r && r->activeInHierarchy()) out.push_back(r.get());
        return out;
    }

    CreatorManager* manager;
    std::vector<poolCreator*> pools;
};

}  // namespace

TEST_F(Arena, ShipsOfEveryTypeInEveryFormationStayInTheArenaAndLeaveOnTheClearFlag) {
    for (int formation = 1; formation <= 10; ++formation)
        for (int type = 1; type <= 5; ++type)
            manager->CrearNave(type, 3, formation, 20, glm::vec3(0, 2, 0), formation % 4);
    int seen = 0;
    for (int second = 0; second < 20; ++second) {
        frames(50);
        for (GameObject* s : activeShips()) {
            const glm::vec3 p = s->transform().position();
            ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.z)) << s->name();
            EXPECT_LE(std::fabs(p.x), 180.01f) << s->name();
            EXPECT_LE(std::fabs(p.z), 80.01f) << s->name();
            EXPECT_NEAR(p.y, 2, 1e-3) << s->name();
        }
        seen = std::max(seen, static_cast<int>(activeShips().size()));
    }
    EXPECT_GE(seen, 50);
    Globals::Destruir = true;
    frames(1);
    EXPECT_TRUE(activeShips().empty());
    EXPECT_EQ(Globals::Puntos, 0);
}
