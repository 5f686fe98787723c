// The mission owners' own saved values: what is written under their keys, what reads back, and what a
// damaged or missing array gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Globals.h"
#include "game/PrefsArray.h"
#include "missions/Mission1.h"
#include "missions/Mission8.h"
#include "missions/PlayerMissions.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "support/StaticStateGuard.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

// Saves mission targets and rewards through a preference store, loads them into new components and
// compares the results, also for missing and damaged arrays. Components reach the store through
// the pointer given to setPrefs, so each test installs its store first and withdraws it before
// that local store goes away. Rank and level live in Globals and must be set before a component is
// added, as its starting values follow them. The function here counts captured log lines above
// plain information, which is how the load tests tell reported damage from ordinary absence.
int complaints(const LogCapture& cap) {
    int n = 0;
    for (const auto& line : cap.lines())
        if (line.level != LogLevel::Info) ++n;
    return n;
}

class OwnerSaves : public WorldTest {
  protected:
    // This body runs before guard is destroyed, so the world and its components go first. Left to
    // the base class, the world would outlive guard, since derived members are destroyed before
    // base ones.
    ~OwnerSaves() override { world.reset(); }
    StaticStateGuard guard;
};

// Everything an owner saves is still there for a store opened afresh on the same folder.
TEST_F(OwnerSaves, SavedTargetsAndRewardsReadBackFromDisk) {
    TempDir dir;
    Globals::Rango = 40;
    Globals::Nivel = 95;
    {
        PreferenceStore disk(dir.path);
        setPrefs(&disk);
        auto* player = make("Missions")->addComponent<PlayerMissions>();
        player->GuardarCantidad();
        auto* vortex = make("Vortex")->addComponent<Mission1>();
        // A value set by hand, different from the 20 a new component starts with at level 1, so
        // reading 175 later can only come from the store.
        vortex->puntos = 175;
        vortex->GuardarPuntos();
        auto* freeze = make("Freeze")->addComponent<Mission8>();
        freeze->setExp();
        freeze->GuardarPuntos();
        // The second store has only the folder to read from, so the values are committed before
        // this one is dropped.
        disk.commit();
        setPrefs(nullptr);
    }

    PreferenceStore disk(dir.path);
    setPrefs(&disk);
    EXPECT_EQ(PrefsArray::getIntArray("CantidadPlayerMisiones"), (std::vector<int>{20, 150, 0, 0}));
    EXPECT_EQ(PrefsArray::getIntArray("ExperienciaPlayerMisiones"), (std::vector<int>{325, 475, 75, 150}));
    EXPECT_EQ(disk.getInt("PtsMission8"), 200);
    EXPECT_EQ(disk.getInt("NavesACongelar"), 40);

    // A lower rank and level would give other values: what loads is what was saved.
    Globals::Rango = 1;
    Globals::Nivel = 1;
    auto* player = make("Missions again")->addComponent<PlayerMissions>();
    // Pins the starting value before loading: 15 here and 325 after cargarCantidad shows that the
    // load replaced what level 1 had given.
    ASSERT_EQ(player->Experience[0], 15);
    player->cargarCantidad();
    EXPECT_EQ(PlayerMissions::Cantidad, (std::vector<int>{20, 150, 0, 0}));
    EXPECT_EQ(player->Experience, (std::vector<int>{325, 475, 75, 150}));
    auto* vortex = make("Vortex again")->addComponent<Mission1>();
    ASSERT_EQ(vortex->puntos, 20);
    vortex->CargarPuntos();
    EXPECT_EQ(vortex->puntos, 175);
    setPrefs(nullptr);
}

TEST_F(OwnerSaves, NothingSavedLeavesTheSpareValuesAndWritesNothing) {
    PreferenceStore memory;
    setPrefs(&memory);
    auto* player = make("Missions")->addComponent<PlayerMissions>();
    auto* vortex = make("Vortex")->addComponent<Mission1>();
    // The two loaders treat absence differently: CargarPuntos keeps the value the component
    // already had, noted here, while cargarCantidad fills both tables with six defaults, 5 for
    // targets and 100 for rewards.
    const int reward = vortex->puntos;
    LogCapture cap;
    player->cargarCantidad();
    vortex->CargarPuntos();
    EXPECT_EQ(PlayerMissions::Cantidad, std::vector<int>(6, 5));
    EXPECT_EQ(player->Experience, std::vector<int>(6, 100));
    EXPECT_EQ(vortex->puntos, reward);
    EXPECT_EQ(complaints(cap), 0);
    // Falling back to defaults must not store them, or a mere load would leave changes waiting to
    // be written.
    EXPECT_FALSE(memory.hasPendingChanges());
    setPrefs(nullptr);
}

// A damaged array gives the values the ship can index all the same, with one line for the damage.
TEST_F(OwnerSaves, DamagedArraysLoadSafeValuesWithOneLine) {
    const std::string goodRewards = PrefsArray::encodeIntArray({1, 2, 3, 4});
    const struct {
        const char* what;
        std::string targets, rewards;
        // Rewards count only once targets have loaded: with unusable targets even the good 1, 2,
        // 3, 4 gives six times 100. A short array is filled up to six, so 3, 90 becomes 3, 90, 5,
        // 5, 5, 5, but an array of four stays at four.
        std::vector<int> cantidad, experience;
        // Wrong type, bad encoding and too few values each cost one line. An empty targets array
        // or absent rewards give defaults silently.
        int lines;
    } cases[] = {
        {"targets of the wrong type", PrefsArray::encodeBoolArray({true, false}), goodRewards,
         std::vector<int>(6, 5), std::vector<int>(6, 100), 1},
        {"targets not Base64", "not an array!", goodRewards, std::vector<int>(6, 5), std::vector<int>(6, 100),
         1},
        {"no targets in the array", PrefsArray::encodeIntArray({}), goodRewards, std::vector<int>(6, 5),
         std::vector<int>(6, 100), 0},
        {"two targets",
         PrefsArray::encodeIntArray({3, 90}),
         goodRewards,
         {3, 90, 5, 5, 5, 5},
         {1, 2, 3, 4},
         1},
        {"one reward",
         PrefsArray::encodeIntArray({3, 90, 0, 0}),
         PrefsArray::encodeIntArray({7}),
         {3, 90, 0, 0},
         {7, 100, 100, 100, 100, 100},
         1},
        {"rewards of the wrong type",
         PrefsArray::encodeIntArray({3, 90, 0, 0}),
         PrefsArray::encodeBoolArray({true}),
         {3, 90, 0, 0},
         std::vector<int>(6, 100),
         1},
        {"rewards missing",
         PrefsArray::encodeIntArray({3, 90, 0, 0}),
         "",
         {3, 90, 0, 0},
         std::vector<int>(6, 100),
         0},
    };
    for (const auto& c : cases) {
        PreferenceStore memory;
        setPrefs(&memory);
        memory.setString("CantidadPlayerMisiones", c.targets);
        // The key is written only when the case has rewards, which keeps an absent key distinct
        // from a damaged one.
        if (!c.rewards.empty()) memory.setString("ExperienciaPlayerMisiones", c.rewards);
        auto* player = make(c.what)->addComponent<PlayerMissions>();
        // Created after the component, so that only lines from the load itself are counted.
        LogCapture cap;
        player->cargarCantidad();
        EXPECT_EQ(PlayerMissions::Cantidad, c.cantidad) << c.what;
        EXPECT_EQ(player->Experience, c.experience) << c.what;
        EXPECT_EQ(complaints(cap), c.lines) << c.what;
        setPrefs(nullptr);
    }
}

}  // namespace
}  // namespace gs::test
