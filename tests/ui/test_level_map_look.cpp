// The level map drawn over the real scene as a won level's Next opens it: the batch page from the first
// frame it shows, on a 16:9 and a wide screen.

#include <cstdlib>

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Format.h"
#include "platform/input/Input.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scene/GameScene.h"
#include "support/RenderFixture.h"
#include "support/StaticStateGuard.h"
#include "ui/UIManager.h"

namespace gs::test {

namespace {

class LevelMapLook : public GlPictureTest {
  protected:
    ~LevelMapLook() override { Input::reset(); }

    void openScene(glm::ivec2 size) {
        world = std::make_unique<World>();
        auto gl = std::make_unique<GlBackend>(false);
        ASSERT_TRUE(gl->init());
        world->system<RenderSystem>().adoptBackend(std::move(gl));
        world->system<InputSystem>();
        Input::reset();
        setSize(size.x, size.y);
        world->loadScene([](World& w) { buildGameScene(w); });
        frames(1);
    }
    // A frame run and not drawn.
    void step(int n = 1) {
        world->system<RenderSystem>().setDrawing(false);
        for (int i = 0; i < n; ++i) world->runFrame(16'667);
        world->system<RenderSystem>().setDrawing(true);
    }
    // A finger down and up on the button at `path` of the screen `root`.
    void press(GameObject* root, const std::string& path) {
        ASSERT_NE(root, nullptr);
        world->find("Canvas")->getComponent<Canvas>()->layOut();
        const glm::vec2 c = root->transform().find(path)->gameObject().getComponent<Button>()->screenCenter();
        Input::pushPointer({1, PointerPhase::Down, c});
        step();
        Input::pushPointer({1, PointerPhase::Up, c});
        step();
    }
    // Pixels of the box of half size `half` round a screen point (origin bottom left) that are, and are not,
    // near white.
    glm::ivec2 whiteAndNot(glm::vec2 centre, int half) const {
        glm::ivec2 n{0, 0};
        for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
            for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x)
                ++(near(at(x, y), {255, 255, 255}, 40) ? n.x : n.y);
        return n;
    }

    PreferenceStore store;
    StaticStateGuard guard{&store};
};
GS_ON_BOTH_GL_CONTEXTS(LevelMapLook);

// Next after winning level 5 opens the map on batch 0's page a second later. The first frame that shows the
// page already has every level button in its own dark face with its number on it, locked or open.
// GRIDSTORM_MAP_SHOTS names a folder to keep that frame in.
TEST_P(LevelMapLook, ThePageOpenedByNextShowsItsNumberedButtonsFromItsFirstFrame) {
    const char* keep = std::getenv("GRIDSTORM_MAP_SHOTS");
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
        SCOPED_TRACE(cat(size.x, "x", size.y));
        openScene(size);
        Globals::NivelMaximo = {5, 0, 0, 0, 0};
        Globals::Nivel = 5;
        world->destroy(world->find("MenuPrincipal(Clone)"));  // in play, the won screen is all there is
        auto* screens = world->find(links::kScreenManagerName)->getComponent<UIManager>();
        screens->OnGameWin();
        step(60);
        press(world->find("GameWonMenu(Clone)"), "Next");
        GameObject* map = nullptr;
        for (int f = 0; f < 120 && !map; ++f, step()) map = world->find("MenuNiveles(Clone)");
        ASSERT_NE(map, nullptr);
        GameObject* page = &map->transform().find("SelectorNiveles")->gameObject();
        step(30);  // well inside the second before the page
        ASSERT_FALSE(page->activeInHierarchy());
        for (int f = 0; f < 120 && !page->activeInHierarchy(); ++f) frames(1);  // each frame drawn
        ASSERT_TRUE(page->activeInHierarchy());
        if (keep) {
            std::string error;
            writePng(cat(keep, "/map-next-", size.x, "x", size.y, ".png"), pixels, width, height,
                     /*opaque=*/false, error);
        }

        const float scale = std::min(width / 1280.0f, height / 720.0f);
        for (int id = 0; id < 20; ++id) {
            SCOPED_TRACE(cat("button ", id));
            auto* button = page->transform()
                               .find(cat("Content/", id < 10 ? "Lote1" : "Lote2", "/Nivel", id))
                               ->gameObject()
                               .getComponent<Button>();
            const glm::vec2 c = button->screenCenter();
            EXPECT_EQ(whiteAndNot(c, 3).x, 0) << "the face is white";
            const glm::ivec2 number = whiteAndNot(c + glm::vec2(-140 * scale, 0), int(14 * scale));
            EXPECT_GT(number.x, 0) << "no number";
            EXPECT_GT(number.y, number.x) << "no face behind the number";
        }
    }
}

}  // namespace
}  // namespace gs::test
