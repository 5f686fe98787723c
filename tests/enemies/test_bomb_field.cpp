// The bomb field of bomb levels on the real scene: its batches and their timing, the refills it counts, the
// bombs it takes with it when it goes, and the two missions it judges.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "enemies/NaveManager.h"
#include "enemies/SpawnBombas.h"
#include "enemies/poolCreator.h"
#include "missions/BombModeMission.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "player/ItemEffects.h"
#include "run/LevelLaunch.h"
#include "support/GameSceneFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

constexpr int kTimed = 25, kHordes = 35;      // bomb levels of the level table
constexpr int kCrossing = 20, kRefills = 24;  // mission numbers

class BombField : public GameSceneTest {
  protected:
    void load() {
        store.setInt("Vidas", 5);
        loadGame();
    }
    SpawnBombas* field() const { return gc()->spawnBombas->getComponent<SpawnBombas>(); }
    // The big bombs in play.
    std::vector<GameObject*> bombs() const {
        std::vector<GameObject*> found;
        for (const auto& b : field()->big->ObjectList)
            if (b && b->activeInHierarchy()) found.push_back(b.get());
        return found;
    }
    // Every bomb goes the way a blown one does, its blast over. (The ship fires on its own and may blow
    // some first: only the last one's going times the next batch.)
    void clearBatch() {
        for (GameObject* b : bombs()) b->getComponent<Bomba>()->Desactivar();
    }
    // Steps until a batch is in play, up to `limit` seconds; the time it came, or -1.
    float awaitBatch(float limit) {
        for (int f = 0; f < static_cast<int>(limit * 50); ++f) {
            if (!bombs().empty()) return Time::time();
            frames(1);
        }
        return -1;
    }
    // Exactly these three missions (by number) current, so the level choice draws none.
    static void current(std::array<int, 3> numbers) {
        MissionManager::Misiones = {};
        for (size_t k = 0; k < numbers.size(); ++k) {
            MissionManager::idMisionesActuales[k] = numbers[k] - 1;
            MissionManager::Misiones[static_cast<size_t>(numbers[k] - 1)] = true;
            MissionManager::MissionSubscription(numbers[k] - 1);
        }
    }
};

TEST_F(BombField, BatchesOfTenAtIntegerPlacesAndTheNextOnceTheFieldIsClear) {
    load();
    run::launchLevel(kTimed);
    float laid = awaitBatch(2);
    ASSERT_GE(laid, 0) << "a bomb level sows its field as it starts";
    ASSERT_TRUE(gc()->spawnBombas->activeSelf());

    // The count taken at one poll is acted on at the next: cleared within the first second, the next batch
    // comes 2 s after; cleared later, 2 to 3 s after the last bomb went.
    struct Case {
        float clearedAfter, nextAfter;
    };
    for (const Case c : {Case{0.5f, 2}, Case{1.2f, 4}, Case{2.5f, 5}, Case{0.3f, 2}}) {
        SCOPED_TRACE(c.clearedAfter);
        const std::vector<GameObject*> batch = bombs();
        ASSERT_EQ(batch.size(), static_cast<size_t>(SpawnBombas::kBatch));
        for (GameObject* b : batch) {
            const glm::vec3 p = b->transform().position();
            EXPECT_EQ(p.y, 2);
            EXPECT_EQ(p.x, std::floor(p.x));
            EXPECT_EQ(p.z, std::floor(p.z));
            EXPECT_TRUE(p.x >= -150 && p.x < 150 && p.z >= -75 && p.z < 75) << p.x << ", " << p.z;
        }
        seconds(c.clearedAfter);
        clearBatch();
        const float next = awaitBatch(4);
        ASSERT_GE(next, 0);
        EXPECT_NEAR(next - laid, c.nextAfter, 0.03f);
        laid = next;
    }
}

TEST_F(BombField, EveryBatchCountsTowardTheRefillsOnlyWhileTheMissionIsCurrent) {
    struct Case {
        int rango, target;
    };
    for (const Case c : {Case{3, 2}, Case{12, 5}}) {
        SCOPED_TRACE(c.rango);
        load();
        Globals::Rango = c.rango;
        current({kRefills, 10, 11});
        run::launchLevel(kTimed);
        for (int batch = 1; batch <= c.target + 1; ++batch) {
            ASSERT_GE(awaitBatch(4), 0);
            EXPECT_EQ(BombModeMission::Recargas, c.target);
            EXPECT_EQ(won(kRefills), batch >= c.target) << "batch " << batch;
            EXPECT_EQ(field()->recargas, std::min(batch, c.target)) << "counted no more once won";
            clearBatch();
            frames(1);
        }
        EXPECT_EQ(rewardOf(kRefills), 150);
        world.reset();
        world = std::make_unique<World>();
    }

    // Not current: nothing counts.
    load();
    current({kCrossing, 10, 11});
    run::launchLevel(kTimed);
    for (int batch = 0; batch < 3; ++batch) {
        ASSERT_GE(awaitBatch(4), 0);
        clearBatch();
        frames(1);
    }
    EXPECT_EQ(field()->recargas, 0);
    EXPECT_FALSE(won(kRefills));
}

TEST_F(BombField, ItsEndTakesEveryBombAndTheNextLevelCountsFromNothing) {
    load();
    Globals::Rango = 12;  // five refills
    current({kRefills, 10, 11});
    run::launchLevel(kTimed);
    ASSERT_GE(awaitBatch(2), 0);
    for (int batch = 0; batch < 2; ++batch) {
        clearBatch();
        ASSERT_GE(awaitBatch(4), 0);
    }
    ASSERT_EQ(field()->recargas, 3);

    // One bomb blown, one armed, the rest waiting in the pool: none is left once the level ends.
    std::vector<Ref<GameObject>> made(field()->big->ObjectList.begin(), field()->big->ObjectList.end());
    seconds(1.6f);
    std::vector<GameObject*> live = bombs();
    ASSERT_GE(live.size(), 3u);
    live[0]->transform().setPosition(gc()->Player->transform().position());  // where the ship's fire reaches
    auto* blown = live[0]->getComponent<Bomba>();
    for (int f = 0; f < 30 && !blown->Destruir; ++f) frames(1);
    ASSERT_TRUE(blown->Destruir);
    live[1]->getComponent<Bomba>()->Desactivar();
    ASSERT_TRUE(live[2]->getComponent<Bomba>()->activa);
    gc()->Win();
    frames(1);
    EXPECT_FALSE(gc()->spawnBombas->activeSelf());
    EXPECT_TRUE(field()->big->ObjectList.empty());
    for (const auto& b : made) EXPECT_FALSE(b) << "every copy the field made is gone";

    // A bomb level again: counted from nothing, the mission still one batch short at the fourth.
    seconds(3);
    run::launchLevel(kTimed);
    for (int batch = 1; batch <= 4; ++batch) {
        ASSERT_GE(awaitBatch(4), 0);
        if (batch == 4) break;  // the fourth stays in play
        clearBatch();
        frames(1);
    }
    EXPECT_EQ(field()->recargas, 4);
    EXPECT_FALSE(won(kRefills));

    // Started over while it runs: the old field's bombs go and its count starts again.
    made.assign(field()->big->ObjectList.begin(), field()->big->ObjectList.end());
    startLevel(kTimed);
    frames(1);
    for (const auto& b : made) EXPECT_FALSE(b);
    EXPECT_EQ(field()->recargas, 1);
    EXPECT_EQ(bombs().size(), static_cast<size_t>(SpawnBombas::kBatch));
    EXPECT_FALSE(won(kRefills));
}

TEST_F(BombField, CrossingTheFieldIsWonOnlyByWinningItsLevel) {
    enum class End { Won, Lost, Quit, Closed };
    struct Case {
        End end;
        bool current, wins;
    };
    const Case cases[] = {
        {End::Won, true, true},     {End::Lost, true, false}, {End::Quit, true, false},
        {End::Closed, true, false}, {End::Won, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        load();
        current(c.current ? std::array<int, 3>{kCrossing, 10, 11} : std::array<int, 3>{kRefills, 10, 11});
        startLevel(kHordes);
        seconds(2);
        switch (c.end) {
            case End::Won:
                gc()->Win();
                break;
            case End::Lost:
                gc()->Finalizar();
                break;
            case End::Quit: {
                GameObject* display = screen("Juego");
                press(display->getComponent<JuegoMenu>()
                          ->pausaButton->getComponentInChildren<Button>()
                          ->gameObject());
                press(at(display, "PanelPausa/Quit"));
                press(at(display, "PanelPausa/VentanaEmergente/Confirm"));
                break;
            }
            case End::Closed:  // mid-level: the shutdown switches everything off
                world->applicationQuit();
                world.reset();
                break;
        }
        EXPECT_EQ(won(kCrossing), c.wins);
        if (c.wins) {
            EXPECT_EQ(rewardOf(kCrossing), 100);
            EXPECT_FALSE(MissionManager::misiones.Mision[0].empty())
                << "the won screen lists it with its text";
        }
        world.reset();
        world = std::make_unique<World>();
    }
}

TEST_F(BombField, BombLevelsOfEachKindSowTheFieldAndItsBlastsTakeShips) {
    load();
    for (const int level : {kTimed, kHordes}) {
        SCOPED_TRACE(level);
        startLevel(level);
        EXPECT_TRUE(gc()->spawnBombas->activeSelf());
        EXPECT_EQ(bombs().size(), static_cast<size_t>(SpawnBombas::kBatch));

        // A ship's shot sets off an armed bomb; its blast is what ships, and boss 9's mines, are taken by.
        seconds(1.6f);
        GameObject* bomb = bombs()[0];
        bomb->transform().setPosition(gc()->Player->transform().position());
        auto* b = bomb->getComponent<Bomba>();
        for (int f = 0; f < 30 && !b->Destruir; ++f) frames(1);
        ASSERT_TRUE(b->Destruir);
        const GameObject* blast = b->collidersExplosion[0]->gameObject();
        EXPECT_EQ(blast->name(), SpawnBombas::kBigBlast);
        EXPECT_TRUE(blast->compareTag("Shield"));
        b->cancelInvoke("Desactivar");  // the blast stands while a ship is brought in
        Collider* hull = nullptr;
        for (int f = 0; f < 500 && !hull; ++f) {
            for (GameObject* o : world->findAllWithTag("Nave"))
                if (auto* c = o->getComponent<Collider>();
                    c && c->enabled() && o->getComponent<NaveManager>())
                    hull = c;
            if (!hull) frames(1);
        }
        ASSERT_NE(hull, nullptr);
        GameObject* ship = hull->gameObject();
        const int kills = Globals::EnemyDestroy;
        const glm::vec3 near = bomb->transform().position() + glm::vec3(8, 0, 0);
        ship->transform().setPosition(near);
        if (auto* body = ship->getComponent<Rigidbody>()) body->setPosition(near);
        frames(2);
        EXPECT_FALSE(hull->enabled()) << "a ship in the blast is taken";
        EXPECT_GT(ship->getComponent<NaveManager>()->vida1, 0) << "by the blast, not by the ship's fire";
        EXPECT_GT(Globals::EnemyDestroy, kills);

        gc()->Win();
        frames(1);
        EXPECT_FALSE(gc()->spawnBombas->activeSelf());
        EXPECT_TRUE(bombs().empty());
        seconds(3);
    }
    // A level without the flag leaves the field off.
    startLevel(24);
    EXPECT_FALSE(gc()->spawnBombas->activeSelf());
}

TEST_F(BombField, ItsLaidPatternsKeepTheirShapeFromAClampedStart) {
    load();
    // Switched on before any loadout made the ship manager: the walls stay at the arena's edges.
    ASSERT_EQ(world->findWithTag("ManagerNaves"), nullptr);
    gc()->spawnBombas->setActive(true);
    field()->CreatePosition(1, 40, 0, {});
    ASSERT_EQ(field()->posicionNaves.size(), 40u);
    for (const glm::vec3& p : field()->posicionNaves)
        EXPECT_TRUE(p.y == 2 && std::abs(p.x) <= 175 && std::abs(p.z) <= 75) << p.x << ", " << p.z;
    gc()->spawnBombas->setActive(false);

    startLevel(kTimed);
    struct Case {
        void (SpawnBombas::*lay)(glm::vec3);
        bool little;
        glm::vec3 asked, firstBomb;
        int bombs;
        size_t rows;
    };
    const Case cases[] = {
        {&SpawnBombas::createHeart, false, {100, 2, 0}, {28 + 24, 2, 38}, 14, 6},
        {&SpawnBombas::CrearRombo, true, {200, 2, -50}, {135 + 30, 2, -33}, 24, 13},
        {&SpawnBombas::crearCuadro, true, {0, 2, 0}, {0, 2, 0}, 72, 19},
    };
    for (const Case& c : cases) {
        poolCreator* pool = (c.little ? field()->little : field()->big).get();
        const size_t before = pool->ObjectList.size();
        const int active = pool->CuantasNaves();
        (field()->*c.lay)(c.asked);
        EXPECT_EQ(pool->CuantasNaves() - active, c.bombs);
        EXPECT_EQ(field()->Formacion.size(), c.rows);
        ASSERT_GT(pool->ObjectList.size(), before);
        EXPECT_EQ(pool->ObjectList[before]->transform().position(), c.firstBomb);
    }

    // Round a square of half side 20 about (10, 5), two bombs a side, laid one by one and told who laid them.
    field()->CreatePosition(8, 8, 0, {10, 2, 5});
    const std::vector<glm::vec3> square = {{30, 2, 5},    {30, 2, 25}, {-10, 2, 25}, {10, 2, 25},
                                           {-10, 2, -15}, {-10, 2, 5}, {10, 2, -15}, {30, 2, -15}};
    EXPECT_EQ(field()->posicionNaves, square);
    const int active = field()->cuantasBombas(2);
    field()->startSequence(field()->creatorCourutine(2, 8));
    seconds(0.5f);
    EXPECT_EQ(field()->cuantasBombas(2) - active, 8);
    for (const auto& b : field()->big->ObjectList)
        if (b->activeInHierarchy() && b->transform().position() == square.back()) {
            EXPECT_EQ(b->getComponent<Bomba>()->p.get(), field());
        }
    field()->CreatePosition(8, 3, 0, {});
    EXPECT_TRUE(field()->posicionNaves.empty()) << "three bombs make no side";

    // A bomb brought back 6 s after it went.
    GameObject* bomb = bombs()[0];
    bomb->getComponent<Bomba>()->Desactivar();
    field()->startSequence(field()->ReactiveBomba(bomb));
    seconds(5.9f);
    EXPECT_FALSE(bomb->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(bomb->activeSelf());
}

}  // namespace
}  // namespace gs::test
