// The ship in the game's own scene: placed by the level start, flying and firing its equipped weapon.

#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/storage/PreferenceStore.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/PlayerTemplate.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class ShipInScene : public test::WorldTest {
  protected:
    ShipInScene() {
        world->loadScene(buildGameScene);
        frames(1);
        gc = world->findWithTag(links::kGameControllerTag)->getComponent<GameController>();
    }
    ~ShipInScene() override { world.reset(); }
    PreferenceStore store;
    test::StaticStateGuard guard{&store};
    GameController* gc = nullptr;
};

}  // namespace

TEST_F(ShipInScene, TheShipWaitsHiddenWithItsPoolsHandedToTheGameController) {
    ASSERT_TRUE(gc->Player);
    EXPECT_EQ(gc->Player->tag(), links::kPlayerTag);
    EXPECT_FALSE(gc->Player->activeSelf());
    const auto pools = scene::playerShotPools(*gc->Player);
    ASSERT_EQ(pools.size(), 3u);
    ASSERT_EQ(gc->shooters.size(), 3u);
    for (size_t i = 0; i < pools.size(); ++i) EXPECT_EQ(gc->shooters[i].get(), pools[i]);
}

TEST_F(ShipInScene, TheLevelStartShowsTheShipThatThenFliesAndFires) {
    Globals::Weapon = 1;
    gc->PlayTime();
    GameObject* ship = gc->Player.get();
    ASSERT_TRUE(ship->activeSelf());
    EXPECT_EQ(ship->transform().position(), glm::vec3(0, 2, 0));
    auto* controls = ship->getComponent<PlayerController>();
    EXPECT_TRUE(controls->ESCUDO);
    // Taken at every enable, though nothing reads them yet.
    EXPECT_EQ(controls->forShoot, glm::vec3(0, 0, 3));
    EXPECT_EQ(controls->FloorMask, Layers::mask({"Floor"}));
    Input::setStick(VirtualStick::Move, {0, 1});
    frames(100);
    EXPECT_GT(ship->transform().position().z, 20);
    poolCreator* pool = scene::playerShotPools(*ship)[0];
    EXPECT_GT(pool->CuantasNaves(), 5);
    for (const auto& shot : pool->ObjectList) EXPECT_EQ(shot->builder(), scene::shotTemplate(1));
}
