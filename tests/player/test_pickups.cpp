// The mystic stone and its crystal on the real scene: shot to pieces it lets its crystal go, which flies
// into the display's crystal counter; a death or the level's end breaks it without one.

#include <algorithm>

#include "missions/PiedraMission.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "player/PiedraMistica.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"
#include "support/TestShot.h"

namespace gs::test {
namespace {

class Stone : public GameSceneTest {
  protected:
    // The crystal is held here while the stone still exists: the stone is destroyed about a second
    // after its break, and then `piedra`, a raw pointer, may no longer be used. `stone` and
    // `crystal` are Refs, so the tests can ask whether their objects are still there.
    void SetUp() override {
        loadGame();
        startQuietLevel(3);
        stone = Ref<GameObject>(instantiate(gc()->piedraMistica, {40, 2, 20}, glm::quat(1, 0, 0, 0)));
        piedra = stone->getComponent<PiedraMistica>();
        crystal = piedra->Cometa;
        frames(1);
    }
    // Needs a living stone. The shot is placed right on it so that a single step brings the
    // contact, then removed so that it cannot hit again in later frames.
    void shoot(int damage) {
        GameObject* s = testShot(*world, stone->transform().position(), damage);
        frames(1);
        world->destroy(s);
    }
    // Counts breaks by the sound they leave in the audio log, so a second break would show even
    // though the stone looks the same.
    int breaks() const {
        auto* audio = world->find("AudioManager")->getComponent<AudioManager>();
        return static_cast<int>(
            std::count(audio->played.begin(), audio->played.end(), "PlayEfectosSonido 1"));
    }
    CrystalAnimation* flight() const { return crystal ? crystal->getComponent<CrystalAnimation>() : nullptr; }
    // Steps until the crystal has been counted, at most `limit` frames; the frames taken.
    int untilCounted(int limit = 400) {
        // Also stops when the crystal is gone, so a small result alone doesn't prove a count; the
        // callers check the crystal total as well. A crystal that never arrives gives the full
        // 400, which fails their bound of 300.
        int f = 0;
        while (f < limit && flight() && !flight()->contado()) frames(1), ++f;
        return f;
    }

    Ref<GameObject> stone, crystal;
    PiedraMistica* piedra = nullptr;
};

TEST_F(Stone, ItShowsAfterFourTenthsOfASecond) {
    EXPECT_FALSE(piedra->renderer->enabled());
    // 0.36 s and then 0.42 s in all bracket the 0.4 s moment from both sides.
    seconds(0.36f);
    EXPECT_FALSE(piedra->renderer->enabled());
    seconds(0.06f);
    EXPECT_TRUE(piedra->renderer->enabled());
}

// Each case: shot to pieces (true), or broken by the end of a life (false).
class StoneBreak : public Stone, public ::testing::WithParamInterface<bool> {};

TEST_P(StoneBreak, ShotToPiecesItGivesACrystalWhileTheEndOfALifeBreaksItWithoutOne) {
    const bool shot = GetParam();
    {
        const int crystals = Globals::Crystales;
        if (shot) {
            // Leaves exactly one life point, so the next shot, of damage 1, is the one that must
            // break it.
            shoot(piedra->vida - 1);
            EXPECT_EQ(breaks(), 0) << "one life point left";
            shoot(1);
        } else {
            notifications().post(nullptr, GameController::kGameOverNotice);
        }
        EXPECT_EQ(piedra->roto(), true);
        EXPECT_TRUE(piedra->Explosion->activeSelf());
        EXPECT_FALSE(piedra->luz->activeSelf());
        EXPECT_EQ(crystal->activeSelf(), shot);
        seconds(1.1f);
        EXPECT_FALSE(stone) << "the stone goes a second after its break";
        if (shot) {
            EXPECT_LT(untilCounted(), 300);
            EXPECT_EQ(Globals::Crystales, crystals + 1);
            EXPECT_EQ(prefs().getInt("Crystales"), crystals + 1);
            EXPECT_EQ(CrystalAnimation::recogidos, 1);
        } else {
            // Waits long enough for a crystal let go by mistake to have shown up in the totals.
            seconds(5);
            EXPECT_EQ(Globals::Crystales, crystals);
            EXPECT_EQ(CrystalAnimation::recogidos, 0);
        }
    }
}

TEST_F(Stone, ALaterEndOfALifeChangesNothingOnABrokenStone) {
    shoot(100);
    // The stone must still exist when the notice is posted, so the wait stays under the one second
    // it has left.
    seconds(0.9f);  // broken in its last second
    const int booms = breaks();
    EXPECT_EQ(booms, 1);
    notifications().post(nullptr, GameController::kGameOverNotice);
    EXPECT_EQ(breaks(), booms);
    EXPECT_TRUE(crystal->activeInHierarchy()) << "the crystal already let go flies on";
    EXPECT_LT(untilCounted(), 300);
    EXPECT_EQ(Globals::Crystales, 1);
}

TEST_F(Stone, TheCrystalRidesTheCounterClosingInFasterEachStep) {
    shoot(100);
    frames(1);
    GameObject* counter = world->find("Cristales");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(crystal->transform().parent(), &counter->transform());
    CrystalAnimation* c = flight();
    EXPECT_EQ(c->cantidad, piedra->cantidad);
    EXPECT_NEAR(c->factor, CrystalAnimation::kStartFactor + CrystalAnimation::kFactorStep, 1e-5f);
    const float scale = crystal->transform().localScale().x;
    const float size = c->child->startSize;
    frames(10);
    // One step was already taken before the ten here: 0.05 + 0.005 x 11 = 0.105.
    EXPECT_NEAR(c->factor, 0.05f + 0.005f * 11, 1e-4f);
    EXPECT_LT(crystal->transform().localScale().x, scale);
    EXPECT_GT(crystal->transform().localScale().x, 0.5f);
    EXPECT_LT(c->child->startSize, size);
    EXPECT_GT(c->child->startSize, 3);
    // By the time the fraction reaches 1 it has arrived, and it is counted half a second later.
    const int taken = untilCounted();
    // From 0.05 to 1 in steps of 0.005 takes 190 steps, of which 11 are done. The half second
    // before the count is 25 frames, and 2 are slack: 206 at most.
    EXPECT_LE(taken, 190 - 11 + 27);
    EXPECT_TRUE(c->contar);
    EXPECT_FALSE(crystal->activeSelf());
    frames(32);  // the counter reads the crystals every 31 steps
    EXPECT_EQ(counter->getComponent<Text>()->text, "1");
}

TEST_F(Stone, ACrystalInFlightWhenTheDisplayClosesIsCountedAndSaved) {
    shoot(100);
    frames(20);
    // Makes sure the crystal is still uncounted here, or the total below would not show that
    // closing the display counts it.
    ASSERT_TRUE(crystal && !flight()->contado());
    world->destroy(world->find(links::kInPlayDisplayName));
    frames(1);
    EXPECT_FALSE(crystal);
    EXPECT_EQ(Globals::Crystales, 1);
    EXPECT_EQ(prefs().getInt("Crystales"), 1);
}

// The parameter has another meaning here: whether mission 11 is current, not how the stone breaks.
// The stone is shot in both cases.
TEST_P(StoneBreak, TheCrystalWinsMission11OnlyWhenItIsCurrentAtArrival) {
    const bool current = GetParam();
    if (current) makeCurrent(11);
    shoot(100);
    untilCounted();
    EXPECT_EQ(won(11), current);
}

INSTANTIATE_TEST_SUITE_P(Pickups, StoneBreak, ::testing::Bool());

}  // namespace
}  // namespace gs::test
