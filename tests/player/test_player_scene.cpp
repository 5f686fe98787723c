// The ship in the game's own scene: placed by the level start, flying and firing its equipped weapon.

#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PreferenceStore.h"
#include "player/Ayudante.h"
#include "player/PlayerController.h"
#include "player/clon.h"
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
    // The ship's pools first, then the helper drone's and the mirror clone's: a level's end empties them all.
    ASSERT_EQ(gc->shooters.size(), 5u);
    for (size_t i = 0; i < pools.size(); ++i) EXPECT_EQ(gc->shooters[i].get(), pools[i]);
    EXPECT_EQ(gc->shooters[3].get(), gc->ayudante->getComponentInChildren<poolCreator>(true));
    EXPECT_EQ(gc->shooters[4].get(), gc->espejo->getComponentInChildren<poolCreator>(true));
}

TEST_F(ShipInScene, TheAlliesWaitHiddenWhereTheDisplayAndTheGameControllerFindThem) {
    ASSERT_TRUE(gc->ayudante && gc->espejo && gc->ayudanteParticles && gc->cloneParticles);
    for (const auto& o : {gc->ayudante, gc->espejo, gc->ayudanteParticles, gc->cloneParticles})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    // The touch panel's manual fire reaches the drone by its tag; only the one named so fires by itself.
    EXPECT_EQ(gc->ayudante->tag(), "Ayudante");
    EXPECT_EQ(gc->ayudante->name(), "Ayudante");
    const auto* drone = gc->ayudante->getComponent<Ayudante>();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->Player.get(), gc->Player.get());
    const auto* clone = gc->espejo->getComponent<clon>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->player.get(), gc->Player->getComponent<Rigidbody>());
    EXPECT_NE(clone->creador.get(), nullptr);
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
