// The bonus grid on the real scene: laid at the game controller's call, shot for gems, its reward on the
// frame after the last target goes, and what a death or the whirlpool does to it.

#include <algorithm>
#include <cmath>

#include "enemies/SpawnX2.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "player/BalaManager.h"
#include "player/ItemX2.h"
#include "player/PlayerController.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"
#include "support/TestShot.h"

namespace gs::test {
namespace {

// A fixture for the bonus grid. It leaves a quiet level running with automatic fire off and the
// ship parked aside, so what breaks a target is what the test does. The helpers read the scene
// anew on every call, and the counts they give are running totals, which tests compare before and
// after.
class BonusGrid : public GameSceneTest {
  protected:
    void SetUp() override {
        loadGame();
        Globals::Automatico = false;  // the ship fires only where a test shoots
        // Level 21 is one where the grid makes its extra draw, so the random scripts below carry
        // four values here.
        startQuietLevel(21);
        seconds(2);              // the ship is in
        parkShip({150, 0, 70});  // out of the grid's way
    }
    // Moves the rigidbody and the transform together, so neither is left at the old place.
    void parkShip(glm::vec3 at) {
        GameObject* ship = gc()->Player.get();
        ship->getComponent<Rigidbody>()->setPosition(at);
        ship->transform().setPosition(at);
    }
    SpawnX2& grid() const { return *gc()->objetoX2->getComponent<SpawnX2>(); }
    // The pool keeps its inactive targets, so those are filtered out. The result is a snapshot:
    // shooting while walking it cannot disturb the walk.
    std::vector<GameObject*> standing() const {
        std::vector<GameObject*> out;
        for (const auto& o : grid().ObjectList)
            if (o && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    }
    // Counts active gems from any source, not just the grid's, hence the differences taken by the
    // callers.
    int gemsOut() const {
        int n = 0;
        for (GameObject* g : world->findAllWithTag("Gema")) n += g->activeInHierarchy();
        return n;
    }
    // Counts in the log of everything played so far, so a sound played twice counts twice.
    int sounds(const std::string& s) const {
        auto* audio = world->find("AudioManager")->getComponent<AudioManager>();
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), s));
    }
    GameObject* shotAt(glm::vec3 at) { return testShot(*world, at); }
    void shootAll() {
        for (GameObject* t : standing()) shotAt(t->transform().position());
    }
    // Asks for both signs at once: a multi-shot boost running, and the grid's own text as the last
    // item text.
    bool rewarded() const {
        return gc()->multiShotsRunning() > 0 && gc()->lastItemText == SpawnX2::kRewardText;
    }
    // Past the portals: every target can be hit.
    void open() { seconds(1.0f); }
};

TEST_F(BonusGrid, AGridIsLaidOnceUntilItIsClearedAndPaysItsBoostOnTheFrameAfterTheLastTargetGoes) {
    gc()->instanciaX2();
    frames(1);
    ASSERT_EQ(standing().size(), 19u);
    gc()->instanciaX2();  // a second call while it stands lays nothing
    frames(1);
    EXPECT_EQ(standing().size(), 19u);
    EXPECT_EQ(grid().laid(), 1);
    open();
    shootAll();
    frames(1);
    // A hit target stays active for a while, so standing() still returns all 19 here, now marked
    // as hit.
    for (GameObject* t : standing()) EXPECT_TRUE(t->getComponent<ItemX2>()->golpe);
    EXPECT_EQ(sounds("PlayExplosion 7"), 19);
    // Broken targets go 0.5 s later; the reward waits for the last of them.
    seconds(0.46f);
    // One frame of 0.02 s plus 0.46 s makes 0.48 s, just short of the 0.5 s a broken target
    // lingers.
    EXPECT_FALSE(rewarded());
    while (!standing().empty()) frames(1);
    EXPECT_FALSE(rewarded()) << "the reward comes on the next frame, not the one the last target left on";
    frames(1);
    EXPECT_TRUE(rewarded());
    EXPECT_FALSE(grid().activado);
    EXPECT_EQ(grid().cleared(), 1);
}

TEST_F(BonusGrid, TwoShotsOnOneTargetInOneStepBreakItOnceAndItDropsOneHandfulOfGems) {
    gc()->instanciaX2();
    open();
    GameObject* target = standing().front();
    const int before = gemsOut();
    shotAt(target->transform().position());
    // Offset by 0.3 so that both shots overlap the same target within the single step that
    // follows.
    shotAt(target->transform().position() + glm::vec3(0.3f, 0, 0));
    frames(1);
    EXPECT_EQ(sounds("PlayExplosion 7"), 1);
    const int dropped = gemsOut() - before;
    EXPECT_GE(dropped, 1);
    EXPECT_LE(dropped, 3);
}

TEST_F(BonusGrid, BeforeThePortalClosesATargetHasNoColliderSoShotsAndTheShipPassThrough) {
    gc()->instanciaX2();
    frames(1);
    GameObject* target = standing().front();
    auto* body = target->getComponent<SphereCollider>();
    const float t2 = target->getComponent<ItemX2>()->t2;
    EXPECT_FALSE(body->enabled());
    shotAt(target->transform().position());
    // With the frame above, this stops about 0.08 s before the portal closes; the 0.15 s further
    // down ends about 0.07 s after it.
    seconds(t2 - 0.1f);
    EXPECT_FALSE(target->getComponent<ItemX2>()->golpe);
    EXPECT_FALSE(body->enabled());
    seconds(0.15f);
    EXPECT_TRUE(target->getComponent<ItemX2>()->golpe) << "the shot still there hits once the portal closes";
}

// Each case: mission 19 current, or not.
class BonusGridCrash : public BonusGrid, public ::testing::WithParamInterface<bool> {};

TEST_P(BonusGridCrash, TheShipFlyingIntoAnOpenTargetDiesAndWinsMission19WhenItIsCurrent) {
    const bool current = GetParam();
    if (current) makeCurrent(19);
    gc()->instanciaX2();
    open();
    GameObject* ship = gc()->Player.get();
    ASSERT_TRUE(ship->activeInHierarchy());
    // Cleared so that the shield cannot keep the collision from counting as a death.
    ship->getComponent<PlayerController>()->ESCUDO = false;
    const int deaths = gc()->deathsInLevel;
    const glm::vec3 at = standing().front()->transform().position();
    // Only x and z come from the target; the ship keeps its own height of 0.
    parkShip({at.x, 0, at.z});
    frames(2);
    EXPECT_EQ(gc()->deathsInLevel, deaths + 1);
    EXPECT_EQ(won(19), current);
}

INSTANTIATE_TEST_SUITE_P(Crash, BonusGridCrash, ::testing::Bool());

TEST_F(BonusGrid, ADeathBreaksWhatStandsOnceWithGemsButNoRewardAndAGridAskedAfterTwoSecondsPaysAgain) {
    gc()->instanciaX2();
    open();
    // One target shot just before the death: it paid already and the death does not break it again.
    GameObject* first = standing().front();
    shotAt(first->transform().position());
    frames(1);
    const int gemsAfterShot = gemsOut();
    const int booms = sounds("PlayExplosion 7");
    // The notice is handled inside this call: the gems are counted straight after it, with no
    // frame between.
    notifications().post(nullptr, GameController::kGameOverNotice);
    const int dropped = gemsOut() - gemsAfterShot;
    // One of the 19 was shot already, so 18 break here at one to three gems each: 18 to 54.
    EXPECT_GE(dropped, 18);
    EXPECT_LE(dropped, 18 * 3);
    EXPECT_EQ(sounds("PlayExplosion 7"), booms) << "broken by the death, not shot";
    EXPECT_FALSE(grid().INICIAR);
    seconds(1);
    EXPECT_TRUE(standing().empty());
    EXPECT_FALSE(grid().activado);
    EXPECT_EQ(gc()->multiShotsRunning(), 0);
    EXPECT_EQ(grid().cleared(), 0);
    // Together with the second above, 2.2 s have passed since the death, beyond the two seconds
    // before a grid is asked again.
    seconds(1.2f);
    gc()->instanciaX2();
    open();
    shootAll();
    seconds(0.6f);
    frames(1);
    EXPECT_TRUE(rewarded());
    // The grid ended by the death counts as laid but not as cleared, so the two totals differ by
    // one.
    EXPECT_EQ(grid().laid(), 2);
    EXPECT_EQ(grid().cleared(), 1);
}

TEST_F(BonusGrid, WithTheWhirlpoolOutNoTargetIsLaidAndTheRewardComesOnTheNextFrame) {
    GameObject* whirlpool = gc()->agujero.get();
    ASSERT_NE(whirlpool, nullptr);
    ASSERT_EQ(whirlpool->name(), "Remolino");
    whirlpool->setActive(true);
    gc()->instanciaX2();
    EXPECT_TRUE(standing().empty());
    // The request is still taken as active with no target out, and the next frame, finding none
    // standing, pays at once. Neither total moves, so a reward is not proof of a cleared grid.
    EXPECT_TRUE(grid().activado);
    frames(1);
    EXPECT_TRUE(rewarded());
    EXPECT_EQ(grid().laid(), 0);
    EXPECT_EQ(grid().cleared(), 0);
}

// Outcomes for the grid's draws, in order: the colour draw, validar's extra draw where the level asks it,
// the unused direction draw, and the side.
TEST_F(BonusGrid, BothSidesRunTowardTheCentreWithinFortyTwoOnXAndInsideTheWalls) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        for (const int outward : {0, 1}) {
            // Both values of the third draw must give a layout within the same limits, since that
            // draw is unused.
            gameRandom().script({1, 0, double(outward), double(side)});
            gc()->instanciaX2();
            std::vector<GameObject*> t = standing();
            ASSERT_EQ(t.size(), 19u);
            float nearest = 1e9f, farthest = 0;
            for (GameObject* g : t) {
                const glm::vec3 p = g->transform().position();
                EXPECT_LE(std::abs(p.x), 42.0f + 1e-3f);
                EXPECT_LT(std::abs(p.z), 85.0f - 2.2f) << "a target past the wall can never be shot";
                nearest = std::min(nearest, std::abs(p.z));
                farthest = std::max(farthest, std::abs(p.z));
            }
            // One end of the grid lies at 42 from the centre line and the other within 10 of it,
            // which is what running toward the centre means. Distances are absolute, so this holds
            // for either side.
            EXPECT_NEAR(farthest, 42, 1e-3f);
            EXPECT_LT(nearest, 10);
            notifications().post(nullptr, GameController::kGameOverNotice);
            // Waits out the two seconds after a death so the next pass can lay a grid.
            seconds(2.2f);
        }
    }
}

TEST_F(BonusGrid, TheColourDrawPicksTheBandsAndEachRowTakesItsBand) {
    struct Case {
        double draw;
        std::array<int, 3> bands;
    };
    // The draws act by their remainder on division by three: 4 gives the bands of 1, and 14 those
    // of 2.
    for (const Case c : {Case{3, {0, 1, 2}}, Case{1, {1, 2, 0}}, Case{4, {1, 2, 0}}, Case{2, {2, 1, 0}},
                         Case{14, {2, 1, 0}}}) {
        SCOPED_TRACE(c.draw);
        gameRandom().script({c.draw});
        grid().setColor();
        EXPECT_EQ(grid().color, c.bands);
    }
    grid().color = {0, 1, 2};
    // A lone copy of the target is recoloured for each row, so no grid has to be laid.
    GameObject* probe = world->instantiate(grid().x2);
    auto* target = probe->getComponent<ItemX2>();
    // With bands 0, 1, 2 the middle rows 2 to 4 take code 0, rows 1 and 5 code 1, and row 0 code
    // 2. The same code indexes both the target's colours and its light's.
    for (const auto& [row, code] : {std::pair{0, 2}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}) {
        grid().applyColor(row, 6, *probe, SpawnX2::kRows, SpawnX2::kColumns);
        EXPECT_EQ(target->Actual, target->colores[static_cast<size_t>(code)]) << "row " << row;
        EXPECT_EQ(target->luz->color, target->colores1[static_cast<size_t>(code)]) << "row " << row;
    }
}

// The same outcomes lay the grid on the other side where the level makes the extra draw.
TEST_F(BonusGrid, TheExtraDrawOfOtherLevelsShiftsTheSideDraw) {
    for (const auto& [level, top] : {std::pair{30, false}, {21, true}}) {
        SCOPED_TRACE(level);
        Globals::Nivel = level;
        // Level 30 uses three of the four values; the leftover would otherwise be the first draw
        // of the next pass.
        gameRandom().clearScript();
        // At level 30 the draws are colour 3, direction 0, side 0, so the grid lies low. At level
        // 21 the extra draw takes the first 0, the side becomes 1, and the top row passes z 40.
        gameRandom().script({3, 0, 0, 1});
        gc()->instanciaX2();
        float highest = -100;
        for (GameObject* t : standing()) highest = std::max(highest, t->transform().position().z);
        EXPECT_EQ(highest > 40, top);
        notifications().post(nullptr, GameController::kGameOverNotice);
        seconds(2.2f);
    }
}

TEST_F(BonusGrid, OnlyLevelFiveAndTheTensPastTwentySkipTheExtraDraw) {
    for (const auto& [level, valid] :
         {std::pair{5, true}, {4, false}, {20, false}, {30, true}, {31, false}, {100, true}}) {
        // validar() takes no argument and reads the level from this global.
        Globals::Nivel = level;
        EXPECT_EQ(SpawnX2::validar(), valid) << level;
    }
}

TEST_F(BonusGrid, APoolMadeEmptyGrowsAsTheFirstGridNeedsIt) {
    GameObject* holder = make("Grid0");
    // Kept inactive while the component is added, so its prefab and its initial size of zero are
    // set before it wakes.
    holder->setActive(false);
    auto* empty = holder->addComponent<SpawnX2>();
    empty->x2 = grid().x2;
    empty->inicial = 0;
    holder->setActive(true);
    EXPECT_TRUE(empty->ObjectList.empty());
    grid().gameObject()->setActive(false);  // the scene's grid stays out of it
    empty->instanciarX2();
    // The pool grows by exactly what the grid needs, with no spares.
    EXPECT_EQ(empty->ObjectList.size(), 19u);
    for (const auto& o : empty->ObjectList) EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(BonusGrid, TheSecondPatternHoldsItsSeventeenRows) {
    grid().Formar2();
    ASSERT_EQ(grid().formacion.size(), 17u);
    std::vector<int> perRow;
    for (const auto& row : grid().formacion) {
        EXPECT_EQ(row.size(), 16u);
        perRow.push_back(static_cast<int>(std::count(row.begin(), row.end(), 1)));
        EXPECT_TRUE(std::equal(row.begin(), row.end(), row.rbegin())) << "the pattern is mirrored";
    }
    // The counts read the same from both ends about the middle row of ten, and add up to 62
    // targets.
    EXPECT_EQ(perRow, (std::vector<int>{2, 2, 4, 4, 4, 4, 4, 2, 10, 2, 4, 4, 4, 4, 4, 2, 2}));
}

TEST_F(BonusGrid, ContadorWrapsAtFiftyWhileAGridIsAsked) {
    gc()->instanciaX2();
    const int start = grid().contador;
    frames(50);
    // The counter moves one step a frame, so 50 frames bring it round to where it began, whatever
    // that was.
    EXPECT_EQ(grid().contador, start);
    frames(7);
    // The start is not fixed, so the expected value wraps too: from 45, seven more frames give 52
    // % 50 = 2.
    EXPECT_EQ(grid().contador, (start + 7) % 50);
}

}  // namespace
}  // namespace gs::test
