// A damaged save met on the player's road: the game loads it, plays its levels and settles its wins.

#include <gtest/gtest.h>

#include "enemies/poolCreator.h"
#include "game/PrefsArray.h"
#include "platform/input/Input.h"
#include "scene/PlayerTemplate.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

class DamagedSave : public GameSceneTest {
  protected:
    static std::vector<bool> flags(std::initializer_list<int> ids) {
        std::vector<bool> f(25, false);
        for (int id : ids) f[static_cast<size_t>(id)] = true;
        return f;
    }
};

// A weapon that is none would fire from no pool at all: the ship of such a save still fires.
TEST_F(DamagedSave, AWeaponOutOfRangeStillFires) {
    store.setInt("Weapon", 9);
    loadGame();
    startLevel(1);
    Input::setStick(VirtualStick::Move, {0, 1});
    seconds(2);
    int shots = 0;
    for (poolCreator* pool : scene::playerShotPools(*gc()->Player)) shots += pool->CuantasNaves();
    EXPECT_GT(shots, 5);
}

// A negative rank would climb for seconds through hundreds of ranks and save the experience as the int range.
TEST_F(DamagedSave, ANegativeRankWinsLikeTheFirstRank) {
    store.setInt("Range", -3);
    PrefsArray::setBoolArray("Misiones", flags({1, 6, 13}));  // none won by this level's start
    loadGame();
    startLevel(1);
    Globals::Puntos = 150;
    screens()->OnGameWin();
    frames(1);
    EXPECT_EQ(Globals::Rango, 2);  // 150 of the first rank's 100, the rest carried
    EXPECT_EQ(store.getInt("Range"), 2);
    EXPECT_EQ(store.getInt("Experiencia"), 50);
}

}  // namespace
}  // namespace gs::test
