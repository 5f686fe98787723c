// The pickups as a player sees them at 1280x720 on the real scene: the bonus grid's three colour bands,
// the mystic stone, and its crystal flying up to the display's counter. Set GRIDSTORM_GRID_SHOT,
// GRIDSTORM_STONE_SHOT or GRIDSTORM_CRYSTAL_SHOT to keep a picture.

#include <cmath>

#include "enemies/SpawnX2.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "player/ItemX2.h"
#include "player/PiedraMistica.h"
#include "player/PlayerController.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "support/RenderFixture.h"
#include "support/TestShot.h"

namespace gs::test {
namespace {

class PickupLook : public GlPictureTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        setSize(1280, 720);
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        store.setInt("Vidas", 6);
        setPrefs(&store);
        gameRandom().seed(3);
        world->system<RenderSystem>().setDrawing(false);
        world->loadScene([](World& w) { buildGameScene(w); });
        Globals::Automatico = false;  // the ship holds its fire: nothing here is shot but by the test
        run(1);
        run::launchLevel(21);
        run(3);
        gc = world->findWithTag(links::kGameControllerTag)->getComponent<GameController>();
        gc->endDirector();
        ship = gc->Player.get();
        ship->getComponent<PlayerController>()->ESCUDO = true;
    }
    void TearDown() override {
        GlRenderTest::TearDown();
        setPrefs(nullptr);
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
    }
    void run(float seconds) {
        world->system<RenderSystem>().setDrawing(false);
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) world->runFrame(16'667);
    }
    void park(glm::vec3 at) {
        ship->getComponent<Rigidbody>()->setPosition(at);
        ship->transform().setPosition(at);
    }
    glm::vec3 onScreen(glm::vec3 p) const {
        return world->find(links::kCameraName)->getComponent<Camera>()->worldToScreenPoint(p);
    }
    // The colours within `r` pixels of a screen point, summed: the glow's white core weighs little
    // against its tinted halo.
    glm::vec3 colourNear(glm::vec3 screen, int r) const {
        glm::vec3 sum(0);
        for (int y = int(screen.y) - r; y <= int(screen.y) + r; ++y)
            for (int x = int(screen.x) - r; x <= int(screen.x) + r; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) sum += glm::vec3(glm::ivec3(at(x, y)));
        return sum / float((2 * r + 1) * (2 * r + 1));
    }

    PreferenceStore store;
    GameController* gc = nullptr;
    GameObject* ship = nullptr;
};
GS_ON_BOTH_GL_CONTEXTS(PickupLook);

TEST_P(PickupLook, TheGridsBandsShowInTheirOwnColours) {
    park({0, 0, 19});  // under the middle of a grid laid from the top
    // The colour draw gives bands {0, 1, 2}; the grid is laid from the top.
    gameRandom().script({3, 0, 0, 1});
    gc->instanciaX2();
    run(2);
    frames(1);
    keepPictureIfAsked("GRIDSTORM_GRID_SHOT");
    const SpawnX2& grid = *gc->objetoX2->getComponent<SpawnX2>();
    // The middle rows' targets are gold, the next rows' magenta, the outer row's cyan.
    int seen = 0;
    for (const auto& o : grid.ObjectList) {
        if (!o->activeInHierarchy()) continue;
        const glm::vec3 p = onScreen(o->transform().position());
        if (p.x < 10 || p.y < 10 || p.x > width - 10 || p.y > height - 10) continue;
        const glm::vec3 c = colourNear(p, 14);
        const float z = o->transform().position().z;
        const int row = static_cast<int>(std::lround((42 - z) / 9.1f));
        SCOPED_TRACE(testing::Message() << "row " << row << " at " << p.x << ", " << p.y << ": " << c.x << " "
                                        << c.y << " " << c.z);
        const int band = row >= 2 && row <= 4 ? 0 : row == 0 ? 2 : 1;
        // Each band's colour lacks one channel the others have: gold blue, magenta green, cyan red.
        const int lacking = band == 0 ? 2 : band == 1 ? 1 : 0;
        for (int k = 0; k < 3; ++k) {
            if (k != lacking) {
                EXPECT_GT(c[k], c[lacking] + 15) << "band " << band << ", channel " << k;
            }
        }
        ++seen;
    }
    EXPECT_GE(seen, 10) << "the play camera sees most of the grid";
}

TEST_P(PickupLook, TheStoneShowsAndItsCrystalFliesUpToTheCounter) {
    park({0, 0, 0});
    GameObject* stone = instantiate(gc->piedraMistica, {14, 2, 6}, glm::quat(1, 0, 0, 0));
    auto* piedra = stone->getComponent<PiedraMistica>();
    Ref<GameObject> crystal = piedra->Cometa;
    run(1);
    frames(1);
    keepPictureIfAsked("GRIDSTORM_STONE_SHOT");
    const glm::vec3 c = colourNear(onScreen({14, 2, 6}), 30);
    EXPECT_GT(c.x + c.z, 2 * 40) << "the stone glows where it lies";
    EXPECT_GT(c.z, 1.3f * c.y) << "in violet";

    testShot(*world, {14, 2, 6}, 100);
    run(0.2f);
    frames(1);
    keepPictureIfAsked("GRIDSTORM_CRYSTAL_SHOT");
    ASSERT_TRUE(crystal);
    EXPECT_EQ(crystal->transform().parent()->gameObject().name(), "Cristales");
    EXPECT_FALSE(crystal->getComponent<CrystalAnimation>()->contado()) << "still on its way";
}

}  // namespace
}  // namespace gs::test
