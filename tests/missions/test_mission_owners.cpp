// The mission owners: targets by rank, rewards by level, and what a report hands over.

#include <gtest/gtest.h>

#include "game/Globals.h"
#include "missions/BombModeMission.h"
#include "missions/GameControllerMissions.h"
#include "missions/MisionesSuperNova.h"
#include "missions/Mission8.h"
#include "missions/MissionManager.h"
#include "missions/PlayerMissions.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

// Sets rank and level, reports missions as done to their owners and reads what lands in
// MissionManager's static fields. Because targets, rewards and results are static, they carry over
// between calls, and the fixture drops the world before its guard. The last test goes through the
// subscription path instead, where an event has an effect only once its mission is current and has
// a handler.
class Owners : public WorldTest {
  protected:
    ~Owners() override { world.reset(); }
    void at(int rango, int nivel) {
        Globals::Rango = rango;
        Globals::Nivel = nivel;
    }
    StaticStateGuard guard;
};

TEST_F(Owners, GameControllerRewardsFollowTheLevel) {
    auto* owner = make("GC")->addComponent<GameControllerMissions>();
    struct Case {
        int rango, nivel, number, won, reward;
    };
    // The number handed over is the mission's less one, so mission 3 gives 2. Rewards do not
    // simply grow with level: mission 2 pays 100 at level 65 but 65 at level 75.
    const Case cases[] = {
        {40, 95, 3, 2, 300}, {1, 65, 2, 1, 100}, {1, 75, 2, 1, 65}, {1, 45, 4, 3, 90}, {1, 35, 12, 11, 30},
    };
    for (const Case& c : cases) {
        at(c.rango, c.nivel);
        // One owner serves all the cases, so the reward has to be worked out from the level at the
        // time of the report, not when the component was added.
        owner->misionRealizada(c.number);
        EXPECT_EQ(MissionManager::MisionGanada, c.won) << c.nivel;
        EXPECT_EQ(MissionManager::PuntosGanados, c.reward) << c.nivel;
    }
    at(40, 95);
    owner->misionRealizada(3);
    EXPECT_EQ(GameControllerMissions::mision[12], 450);

    // Mission 14 is not this owner's: nothing handed over, but the tables follow a new rank.
    MissionManager::MisionGanada = -1;
    // Known values go in first, so finding -1 and 0 afterwards shows that the call wrote neither.
    MissionManager::PuntosGanados = 0;
    at(3, 5);
    owner->misionRealizada(14);
    EXPECT_EQ(MissionManager::MisionGanada, -1);
    EXPECT_EQ(MissionManager::PuntosGanados, 0);
    EXPECT_EQ(GameControllerMissions::mision[12], 30);
    EXPECT_EQ(owner->Experience[12], 30);
}

TEST_F(Owners, TopRankAndLevel) {
    at(40, 95);
    auto* player = make("Missions")->addComponent<PlayerMissions>();
    EXPECT_EQ(PlayerMissions::Cantidad, (std::vector<int>{20, 150, 0, 0}));
    // Missions 6 and 7 take this owner's first two rewards, 325 and 475.
    player->MisionCumplida(6);
    EXPECT_EQ(MissionManager::PuntosGanados, 325);
    player->MisionCumplida(7);
    EXPECT_EQ(MissionManager::MisionGanada, 6);
    EXPECT_EQ(MissionManager::PuntosGanados, 475);

    auto* freeze = make("Freeze")->addComponent<Mission8>();
    EXPECT_EQ(Mission8::cantidadNecesaria, 40);
    freeze->MisionCumplida();
    EXPECT_EQ(MissionManager::MisionGanada, 7);
    EXPECT_EQ(MissionManager::PuntosGanados, 200);
}

TEST_F(Owners, LowRankTargets) {
    at(3, 1);
    BombModeMission::SetRecargas();
    MisionesSuperNova::setCantidad();
    EXPECT_EQ(BombModeMission::Recargas, 2);
    EXPECT_EQ(MisionesSuperNova::cantidad, 7);
}

TEST_F(Owners, AnEventRunsTheHubOnlyWhileItsMissionIsCurrent) {
    at(1, 1);
    auto* nova = make("Nova")->addComponent<MisionesSuperNova>();
    nova->Cumplida();  // not current: no handler
    EXPECT_EQ(MissionManager::MisionesCompletas[0], -1);

    // The mission is flagged, placed in the first current slot and subscribed before the event
    // fires; -1 marks a slot without a mission.
    MissionManager::Misiones[8] = true;
    MissionManager::idMisionesActuales = {8, -1, -1};
    MissionManager::MissionSubscription(8);
    MissionManager::MissionSubscription(8);  // attached once only
    // Had the second subscription added another handler, this one event could fill a second slot
    // or pay more than 40.
    nova->Cumplida();
    EXPECT_EQ(MissionManager::MisionesCompletas, (std::array<int, 3>{8, -1, -1}));
    EXPECT_EQ(MissionManager::ExperienciaPorMision[0], 40);
}

}  // namespace
}  // namespace gs::test
