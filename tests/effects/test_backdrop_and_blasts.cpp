// The backdrop's colour drift, the looping sprite sheet, and the explosions' grid trigger and clean-up.

#include <gtest/gtest.h>

#include "effects/DestroyByTime.h"
#include "effects/DestroyOnEndAnimation.h"
#include "effects/FondoFinalDegrad.h"
#include "effects/PerlinNoisePlane.h"
#include "effects/tiled_texture_anim.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class Backdrop : public test::WorldTest {
  protected:
    Backdrop() {
        GameObject* plane = make("Backdrop");
        renderer = plane->addComponent<MeshRenderer>();
        renderer->material().setColor({0, 0, 0, 1});
        fade = plane->addComponent<FondoFinalDegrad>();
        fade->coloresStados = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    }
    Color color() const { return renderer->material().color(); }
    MeshRenderer* renderer;
    FondoFinalDegrad* fade;
};

}  // namespace

TEST_F(Backdrop, EasesToItsFirstColourHoldsThenDrawsTheNext) {
    // A seed whose draws (the hold, then the next entry) lead away from entry 2.
    uint32_t seed = 1;
    int hold = 0;
    for (;; ++seed) {
        presentationRandom().seed(seed);
        hold = presentationRandom().range(2, 5);
        if (presentationRandom().range(0, 3) != 2) break;
    }
    presentationRandom().seed(seed);
    frames(1);
    EXPECT_EQ(fade->state, 2);
    frames(3);  // a tenth of the way every 0.05 s
    EXPECT_GT(color().z, 0.1f);
    EXPECT_LT(color().z, 0.5f);
    // 0.9^n below 1e-5 takes about 110 steps of 0.05 s.
    int arriving = 0;
    while (!FondoFinalDegrad::sameColor(color(), {0, 0, 1, 1}) && arriving < 1000) {
        frames(1);
        ++arriving;
    }
    EXPECT_GT(arriving, 200);
    EXPECT_LT(arriving, 300);
    // It holds for the drawn whole seconds, landing exactly on the colour, then heads for the next entry.
    const Color reached = color();
    int held = 0;
    while (fade->state == 2 && held < 50 * 5) {
        EXPECT_EQ(color(), reached);
        frames(1);
        ++held;
    }
    EXPECT_NEAR(held, 50 * hold, 3);
    EXPECT_NE(fade->state, 2);
    frames(1);
    EXPECT_FALSE(FondoFinalDegrad::sameColor(color(), {0, 0, 1, 1}));  // on its way to the next colour
}

TEST_F(Backdrop, ATableOfFewerThanThreeColoursChangesNothing) {
    fade->coloresStados.resize(2);
    LogCapture log;
    frames(100);
    EXPECT_EQ(color(), Color(0, 0, 0, 1));
    EXPECT_TRUE(log.contains("the backdrop of Backdrop needs a renderer and three colours"));
}

// A renderer removed while the colour drifts ends the drift; a state set outside the table holds the colour.
TEST_F(Backdrop, OutlivesItsRendererAndAStateOutsideTheTable) {
    frames(5);
    fade->state = 7;
    const Color held = color();
    frames(20);
    EXPECT_EQ(color(), held);
    world->destroy(renderer);
    frames(50 * 10);
    EXPECT_EQ(fade->PlanoMaterial.get(), nullptr);
}

TEST(SpriteSheetLoop, TheFrameFollowsTheGameClock) {
    tiled_texture_anim anim;
    const struct {
        float t;
        int frame;
    } cases[] = {{0, 0}, {0.09f, 0}, {0.1f, 1}, {2.35f, 23}, {2.45f, 0}, {4.85f, 0}, {5.0f, 2}};
    for (const auto& c : cases) EXPECT_EQ(anim.frameAt(c.t), c.frame) << c.t;
    anim.uvAnimationTileX = 6;
    anim.uvAnimationTileY = 4;
    anim.framesPerSecond = 24;
    EXPECT_EQ(anim.frameAt(0.99f), 23);
    EXPECT_EQ(anim.frameAt(1.0f), 0);
}

namespace {

class Blast : public test::WorldTest {
  protected:
    Blast() {
        GameObject* g = make("Grid");
        g->setTag("PN");
        grid = g->addComponent<PerlinNoisePlane>();
        audio = make("AudioManager")->addComponent<AudioManager>();
    }
    PerlinNoisePlane* grid;
    AudioManager* audio;
};

}  // namespace

TEST_F(Blast, AnExplosionSetsTheGridAndSoundsHalfASecondAfterItShowsEachTime) {
    GameObject* boom = make("Boom");
    boom->setActive(false);
    auto* trigger = boom->addComponent<DestroyOnEndAnimation>();
    trigger->SendStateToPN = true;
    grid->ChangeState(3);  // with no ship about, the grid keeps state 3 as it is
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        boom->setActive(true);
        frames(24);
        EXPECT_EQ(grid->state, 3);
        frames(2);
        EXPECT_EQ(grid->state, 6);
        EXPECT_EQ(audio->played.back(), "PlayExplosion 2");
        // Its animation ends: the object switches itself off on the next step.
        trigger->EnableDestroy = true;
        frames(1);
        EXPECT_FALSE(boom->activeSelf());
        EXPECT_FALSE(trigger->EnableDestroy);
        grid->ChangeState(3);
    }
    EXPECT_EQ(audio->played.size(), 2u);
}

// The grid gone before the blast's delay runs out: the blast still sounds.
TEST_F(Blast, AGridRemovedMeanwhileIsLeftAlone) {
    GameObject* boom = make("Boom");
    boom->setActive(false);
    boom->addComponent<DestroyOnEndAnimation>()->SendStateToPN = true;
    boom->setActive(true);
    world->destroy(grid->gameObject());
    frames(30);
    EXPECT_EQ(audio->played, std::vector<std::string>{"PlayExplosion 2"});
}

TEST_F(Blast, WithoutTheGridSwitchItOnlyCleansUp) {
    GameObject* boom = make("Boom");
    boom->addComponent<DestroyOnEndAnimation>();
    grid->ChangeState(3);
    frames(50);
    EXPECT_EQ(grid->state, 3);
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(Blast, ATimedBlastSoundsAndIsGoneAfterASecond) {
    GameObject* boom = make("Boom");
    boom->addComponent<DestroyByTime>();
    frames(1);
    EXPECT_EQ(audio->played, std::vector<std::string>{"PlayExplosion 3"});
    frames(48);
    EXPECT_NE(world->find("Boom"), nullptr);
    frames(2);
    EXPECT_EQ(world->find("Boom"), nullptr);
}

namespace {

class PlayerBlast : public test::GameSceneTest {};

}  // namespace

// A death in play leaves the ship's blast where it fell, for a second.
TEST_F(PlayerBlast, ADeathLeavesABlastThatClearsItself) {
    Globals::Vidas = 3;
    loadGame();
    startLevel(1);
    gc()->morir(false);
    frames(6);  // the sparks fly out over a tenth of a second
    GameObject* blast = world->find("PlayerExplosion(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_GT(blast->transform().find("Sparks")->gameObject().getComponent<ParticleSystem>()->particleCount(),
              50);
    seconds(1);
    EXPECT_EQ(world->find("PlayerExplosion(Clone)"), nullptr);
}
