// The object pool: copies handed out first-free in creation order, grown on demand, emptied on request.

#include "enemies/poolCreator.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class PoolTest : public test::WorldTest {
  protected:
    // The template and the amount are set before the frame runs, because the pool builds its first
    // batch at start from these two fields; set later, they would miss that batch.
    poolCreator* makePool(int amount = 20) {
        GameObject* holder = make("holder");
        poolCreator* p = holder->addComponent<poolCreator>();
        p->objecto = makeTemplate("N1", [](GameObject& root) { root.setTag("N1"); });
        p->AmountObjects = amount;
        frames(1);  // the initial copies are made at start
        return p;
    }
};

}  // namespace

TEST_F(PoolTest, HandsOutCopiesInCreationOrderAndGrowsByOne) {
    poolCreator* pool = makePool();
    ASSERT_EQ(pool->ObjectList.size(), 20u);
    for (const auto& r : pool->ObjectList) EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(pool->ObjectList[0]->name(), "N1(Clone)");

    // getObject leaves a pooled copy inactive, so each one is switched on before the next call;
    // otherwise the search would stop at index 0 every time.
    for (int i = 0; i < 20; ++i) {
        GameObject* g = pool->getObject();
        EXPECT_EQ(g, pool->ObjectList[i].get());
        g->setActive(true);
    }
    GameObject* extra = pool->getObject();
    EXPECT_EQ(pool->ObjectList.size(), 21u);
    EXPECT_TRUE(extra->activeSelf());  // a new copy comes as the template makes it

    // Slot 7 is freed before slot 3, yet 3 comes back first: list position decides, not the order
    // of release.
    pool->ObjectList[7]->setActive(false);  // a ship that left play
    pool->ObjectList[3]->setActive(false);
    EXPECT_EQ(pool->getObject(), pool->ObjectList[3].get());
}

TEST_F(PoolTest, CountsActiveCopiesAndEmptiesOnRequest) {
    poolCreator* pool = makePool(25);
    EXPECT_EQ(pool->CuantasNaves(), 0);
    EXPECT_FALSE(pool->isNaveActive());
    for (int i = 0; i < 3; ++i) pool->getObject()->setActive(true);
    EXPECT_EQ(pool->CuantasNaves(), 3);
    EXPECT_TRUE(pool->isNaveActive());

    // This reference does not keep the copy alive, so it tests false once the copy is destroyed.
    Ref<GameObject> first = pool->ObjectList[0];
    pool->DestruirTodo();
    frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(pool->ObjectList.empty());
    pool->getObject();
    EXPECT_EQ(pool->ObjectList.size(), 1u);  // the start batch is not made again
}

TEST_F(PoolTest, AfterQuitEveryCallMakesANewCopy) {
    poolCreator* pool = makePool(2);
    world->applicationQuit();
    GameObject* g = pool->getObject();
    // Both starting copies are still inactive, yet neither is reused: 2 + 1 gives 3.
    EXPECT_EQ(pool->ObjectList.size(), 3u);
    EXPECT_EQ(g, pool->ObjectList.back().get());
    EXPECT_EQ(pool->CuantasNaves(), 0);
}

TEST_F(PoolTest, CopiesLiveInTheSceneRootNotUnderTheHolder) {
    poolCreator* pool = makePool(2);
    GameObject* g = pool->getObject();
    g->setActive(true);
    // Switching off a parent would make its children inactive in the hierarchy, so a copy in play
    // must not hang under the holder.
    pool->gameObject()->setActive(false);
    EXPECT_TRUE(g->activeInHierarchy());
    EXPECT_EQ(g->parent(), nullptr);
}
