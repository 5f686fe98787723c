// Each boss fought to its end on the real scene, from the level start to the won screen: the ship holds
// its shield and does nothing but aim at the boss's body, its automatic fire doing the rest. Each boss adds
// its row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/CMDAnimationController.h"
#include "bosses/ComandanteManager.h"
#include "game/LevelTable.h"
#include "game/SceneLinks.h"
#include "platform/core/Event.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

struct Fight {
    const char* name;
    int level;
    int weapon;
    int damage;          // of one of the weapon's shots
    float offAfterKill;  // seconds from the kill to the boss's switch-off
    // Whether the life component's defence message makes the boss untouchable; a boss that counts its own
    // hits toward a defence of its own answers it with nothing.
    bool defendsOnMessage = true;
};

// One row a line, however many bosses there are.
// clang-format off
const Fight kFights[] = {
    {"Rammer", 10, 0, 1, 8},
    {"Weaver", 20, 0, 1, 10, false},
    {"Gunner", 40, 0, 1, 10},
    {"Sentry", 50, 0, 1, 10},
    {"Lancer", 60, 0, 1, 10},
    {"TwinLance", 80, 0, 1, 10},
    {"MineRunner", 90, 0, 1, 10},
};
// clang-format on

// Aims at the boss's body whenever it shows, and never moves.
class AimAtBoss : public InputSource {
  public:
    Ref<GameObject> body;
    bool sample(glm::vec2& move, glm::vec2& aim) override {
        move = aim = glm::vec2(0);
        GameObject* ship = findWithTag(links::kPlayerTag);
        if (!ship || !body || !body->activeInHierarchy()) return true;
        const glm::vec3 d = body->transform().position() - ship->transform().position();
        if (glm::length(glm::vec2(d.x, d.z)) > 1e-3f) aim = glm::normalize(glm::vec2(d.x, d.z));
        return true;
    }
};

// How much of the screen's height the body's longest side spans, seen from the main camera.
float screenShare(const GameObject& body) {
    const Camera* cam = Camera::main();
    const auto* look = body.getComponent<MeshRenderer>();
    if (!cam || !look || !look->sharedMesh()) return 0;
    const Bounds b = look->sharedMesh()->bounds();
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local =
            b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const glm::vec3 p = cam->worldToScreenPoint(body.transform().transformPoint(local));
        lo = glm::min(lo, glm::vec2(p)), hi = glm::max(hi, glm::vec2(p));
    }
    const glm::vec2 span = hi - lo;
    return std::max(span.x, span.y) / static_cast<float>(cam->pixelRect().w);
}

// The game loaded with six lives and the fight's weapon equipped.
class FightTest : public GameSceneTest {
  protected:
    void equip(int weapon) {
        store.setInt("Vidas", 6);
        store.setInt("Weapon", weapon);
        loadGame();
        Globals::Weapon = weapon;
    }
};

class BossFights : public FightTest, public ::testing::WithParamInterface<Fight> {};

TEST_P(BossFights, TheBossIsFoughtFromItsEntranceToTheWonScreen) {
    const Fight& f = GetParam();
    equip(f.weapon);
    AimAtBoss aim;
    Input::setSource(&aim);
    run::launchLevel(f.level);
    int frame = 0, createdAt = -1, startedAt = -1, killedAt = -1, offAt = -1, defencesSeen = 0;
    bool defending = false;
    GameObject* root = nullptr;
    ComandanteManager* life = nullptr;
    for (; frame < 50 * 400 && (offAt < 0 || screens()->wins == 0); ++frame) {
        if (auto* ship = gc()->Player->getComponent<PlayerController>()) ship->ESCUDO = true;
        frames(1);
        if (!root && gc()->jef) {
            root = gc()->jef.get();
            createdAt = frame;
            life = root->getComponentInChildren<ComandanteManager>(true);
            ASSERT_NE(life, nullptr);
            aim.body = life->gameObject();
        }
        if (!root) continue;
        if (startedAt < 0 && root->getComponentInChildren<CMDAnimationController>(true)->entered()) {
            startedAt = frame;
            // The fight's camera has the player's view back: the boss must still read at a glance.
            EXPECT_GE(screenShare(*life->gameObject()), 0.1f);
        }
        if (life->DEFENSA && !defending) ++defencesSeen;
        defending = life->DEFENSA;
        if (killedAt < 0 && life->murio) killedAt = frame;
        if (killedAt >= 0 && offAt < 0 && !root->activeSelf()) offAt = frame;
    }
    seconds(5);  // the won screen stays the only one
    Input::setSource(nullptr);
    ASSERT_GE(createdAt, 0);
    ASSERT_GE(killedAt, 0) << "the boss was not killed in " << frame / 50 << " s";
    EXPECT_NEAR((startedAt - createdAt) / 50.0, 6.2, 0.05);
    const int hits = life->defencesSent * life->ContadorDisparos + life->CotadorDisparosContador;
    EXPECT_EQ(hits, static_cast<int>(std::ceil(life->Vida / f.damage)));
    EXPECT_EQ(life->defencesSent, (hits - 1) / life->ContadorDisparos);
    EXPECT_EQ(defencesSeen, f.defendsOnMessage ? life->defencesSent : 0);  // and the boss took up each one
    EXPECT_LE(life->ActualLife, 0);
    EXPECT_GT(life->ActualLife, -f.damage);
    EXPECT_GE(Globals::Puntos, LevelTable::starPoints()[f.level - 1][0]);  // the level's first star
    EXPECT_GE(LevelTable::starsForPoints(f.level, Globals::Puntos), 1);
    EXPECT_NEAR((offAt - killedAt) / 50.0, f.offAfterKill, 0.05);
    EXPECT_EQ(findWithTag("Boss"), nullptr);
    EXPECT_EQ(screens()->wins, 1);
    EXPECT_EQ(screens()->losses, 0);
    EXPECT_EQ(screens()->outcome, "won");
    RecordProperty("fight_seconds", (killedAt - startedAt) / 50);
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossFights, ::testing::ValuesIn(kFights),
                         [](const ::testing::TestParamInfo<Fight>& info) {
                             return std::string(info.param.name);
                         });

// A squad boss: a manager root that shows and retires units (bodies tagged "Boss" with their own life) and
// posts "MuerteBoss" once, as its last unit goes. Each squad boss adds its row.
struct SquadFight {
    const char* name;
    int level;
    int weapon;
    int units = 2;  // the fewest in play at once at the fight's fullest
};

const std::vector<SquadFight> kSquadFights = {
    {"Swarm", 30, 0},
    {"Roamer", 70, 0, 1},
};

// Aims at the nearest unit that shows, and never moves. A unit sitting on the ship is shot at whichever
// way the ship aims: it keeps its last aim.
class AimAtNearestUnit : public InputSource {
  public:
    bool sample(glm::vec2& move, glm::vec2& aim) override {
        move = aim = glm::vec2(0);
        GameObject* ship = findWithTag(links::kPlayerTag);
        if (!ship) return true;
        const glm::vec3 from = ship->transform().position();
        float nearest = 1e9f;
        bool any = false;
        for (GameObject* unit : findAllWithTag("Boss")) {
            if (!unit->getComponent<ComandanteManager>()) continue;
            any = true;
            const glm::vec3 d = unit->transform().position() - from;
            const float far = glm::length(glm::vec2(d.x, d.z));
            if (far > 1e-3f && far < nearest) nearest = far, last_ = glm::vec2(d.x, d.z) / far;
        }
        if (any) aim = last_;
        return true;
    }

  private:
    glm::vec2 last_{0, 1};
};

// The units of the squad that are in play.
int activeUnits(const GameObject& root) {
    int n = 0;
    for (const auto* life : root.getComponentsInChildren<ComandanteManager>(true))
        n += life->gameObject()->activeInHierarchy();
    return n;
}

class SquadFights : public FightTest, public ::testing::WithParamInterface<SquadFight> {};

TEST_P(SquadFights, TheSquadIsFoughtToItsLastUnitAndTheWonScreen) {
    const SquadFight& f = GetParam();
    equip(f.weapon);
    AimAtNearestUnit aim;
    Input::setSource(&aim);
    int ends = 0, unitsAtEnd = -1, peakUnits = 0;
    GameObject* root = nullptr;
    const Subscription end = notifications().addObserver(
        [&] {
            ++ends;
            if (root && unitsAtEnd < 0) unitsAtEnd = activeUnits(*root);
        },
        "MuerteBoss");
    run::launchLevel(f.level);
    int frame = 0;
    for (; frame < 50 * 900 && screens()->wins == 0; ++frame) {
        if (auto* ship = gc()->Player->getComponent<PlayerController>()) ship->ESCUDO = true;
        frames(1);
        if (!root && gc()->jef) root = gc()->jef.get();
        if (root) peakUnits = std::max(peakUnits, activeUnits(*root));
    }
    seconds(5);  // the won screen stays the only one, and the end is not posted again
    Input::setSource(nullptr);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(ends, 1) << "the squad's end was posted " << ends << " times in " << frame / 50 << " s";
    EXPECT_EQ(unitsAtEnd, 0);
    EXPECT_GE(peakUnits, f.units);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(findWithTag("Boss"), nullptr);
    EXPECT_GE(Globals::Puntos, LevelTable::starPoints()[f.level - 1][0]);  // the level's first star
    EXPECT_GE(LevelTable::starsForPoints(f.level, Globals::Puntos), 1);
    EXPECT_EQ(screens()->wins, 1);
    EXPECT_EQ(screens()->losses, 0);
    EXPECT_EQ(screens()->outcome, "won");
    RecordProperty("fight_seconds", frame / 50);
    RecordProperty("peak_units", peakUnits);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SquadFights);
INSTANTIATE_TEST_SUITE_P(EverySquadBoss, SquadFights, ::testing::ValuesIn(kSquadFights),
                         [](const ::testing::TestParamInfo<SquadFight>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gs::test
