// Boss 9 as a player sees it at level 90, drawn from the real scene: with its shield raised in a defence, a
// field bomb blown beside it flashes against the shield, and the shield stays up through the blast.

#include <cstdlib>
#include <string>
#include <vector>

#include "bosses/Comandante9V2.h"
#include "bosses/ComandanteManager.h"
#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/Format.h"
#include "platform/render/Png.h"
#include "platform/storage/PreferenceStore.h"
#include "player/ItemEffects.h"
#include "player/PlayerController.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "support/GlGameSceneFixture.h"
#include "support/TestShot.h"

namespace gs::test {
namespace {

class BossNineLook : public GlGameSceneTest {
  protected:
    GameController* gc() const {
        return world->findWithTag(links::kGameControllerTag)->getComponent<GameController>();
    }
    // The whole frame as a player sees it, glow and display included.
    void draw() {
        RenderSystem& rs = world->system<RenderSystem>();
        rs.setDrawing(true);
        rs.render(*world);
        rs.setDrawing(false);
        ASSERT_TRUE(rs.backend().readPixels(pixels, width, height));
    }
    // The brightest pixel's summed channels within `radius` pixels of the screen point `at`.
    int brightestNear(glm::vec2 at, int radius) const {
        int best = 0;
        for (int y = std::max(0, int(at.y) - radius); y < std::min(height, int(at.y) + radius); ++y)
            for (int x = std::max(0, int(at.x) - radius); x < std::min(width, int(at.x) + radius); ++x) {
                const glm::ivec4 p = this->at(x, y);
                best = std::max(best, p.x + p.y + p.z);
            }
        return best;
    }
    // Kept in the folder GRIDSTORM_BOSS_SHOTS names, when it is set.
    void keep(const std::string& name) const {
        const char* folder = std::getenv("GRIDSTORM_BOSS_SHOTS");
        if (!folder) return;
        std::string error;
        writePng(cat(folder, "/", name, "-", width, "x", height, ".png"), pixels, width, height, true, error);
    }
};
GS_ON_BOTH_GL_CONTEXTS(BossNineLook);

// Set GRIDSTORM_BOSS_SHOTS to a folder to keep the frames.
TEST_P(BossNineLook, AFieldBombBlowsAgainstItsRaisedShield) {
    loadRealScene({1280, 720});
    run::launchLevel(90);
    for (int f = 0; f < 60 * 10 && !gc()->jef; ++f) step(1);
    ASSERT_NE(gc()->jef.get(), nullptr);
    gc()->Player->getComponent<PlayerController>()->shieldActive(3600);
    step(60 * 8);  // through the entrance
    auto* runner = gc()->jef->getComponentInChildren<Comandante9V2>();
    ASSERT_NE(runner, nullptr);
    GameObject& body = *runner->gameObject();

    // A charging defence: its shield builds up round it.
    gameRandom().script({1.0, 0.0, 0.0});
    body.sendMessage("ActivarDefensa");
    step(60 * 2);
    ASSERT_TRUE(runner->Shield->activeInHierarchy());

    // A big field bomb blown 16 units beside it by a shot, as the ship would.
    auto* bombs = world->find("BigBombs")->getComponent<poolCreator>();
    GameObject* bomb = bombs->getObject();
    const glm::vec3 at = body.transform().position() + glm::vec3(16, 0, 0);
    bomb->transform().setPosition(at);
    bomb->setActive(true);
    auto* fuse = bomb->getComponent<Bomba>();
    for (int f = 0; f < 60 * 3 && !fuse->activa; ++f) step(1);
    ASSERT_TRUE(fuse->activa);
    bomb->transform().setPosition(body.transform().position() + glm::vec3(16, 0, 0));
    const float lifeBefore = body.getComponent<ComandanteManager>()->ActualLife;
    GameObject* shot = testShot(*world, bomb->transform().position());
    step(2);
    shot->setActive(false);
    ASSERT_TRUE(fuse->Destruir);
    step(6);  // the blast at its brightest

    draw();
    keep("boss9-shield-and-blast");
    const Camera* camera = world->find(links::kCameraName)->getComponentInChildren<Camera>();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 screen = camera->worldToScreenPoint(bomb->transform().position());
    EXPECT_TRUE(runner->Shield->activeInHierarchy()) << "the shield stays up through the blast";
    EXPECT_GE(brightestNear({screen.x, screen.y}, 40), 600) << "the blast flashes where the bomb was";
    EXPECT_EQ(body.getComponent<ComandanteManager>()->ActualLife, lifeBefore) << "the shots' life untouched";
}

}  // namespace
}  // namespace gs::test
