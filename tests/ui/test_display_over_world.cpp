// The display reads over the world: a box or a label's backdrop hides whatever the world draws behind it,
// the arena's walls in play and the grid's lines in the menus alike. The world is made the worst it can be
// behind the display: every pixel of it the grid's line colour, with its glow on, under the real scene's
// screens at a 16:9 and a wide size.

#include <string>

#include "effects/VideoBloom.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Format.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "support/RenderFixture.h"
#include "support/StaticStateGuard.h"
#include "ui/UIManager.h"

namespace gs::test {

namespace {

// The grid's line colour.
const Color kLine{0.45f, 0.8f, 1.0f, 1};

class DisplayOverWorld : public GlPictureTest {
  protected:
    void buildScene(glm::ivec2 size) {
        freshWorld(size);
        world->system<InputSystem>();
        world->loadScene([](World& w) { buildGameScene(w); });
        frames(1);
    }
    // The frame as it stands drawn once, nothing stepped, with the world behind the display hidden and the
    // camera's clear colour `behind` in its place.
    std::vector<uint8_t> drawOver(const Color& behind) {
        std::vector<std::pair<Renderer*, bool>> kept;
        for (GameObject* o : world->allObjects())
            for (Renderer* r : o->getComponents<Renderer>())
                if (!r->underCanvas()) kept.emplace_back(r, r->enabled()), r->setEnabled(false);
        auto* camera = world->find(links::kCameraName)->getComponent<Camera>();
        const Color was = camera->backgroundColor;
        camera->backgroundColor = behind;
        RenderSystem& rs = world->system<RenderSystem>();
        rs.render(*world);
        camera->backgroundColor = was;
        for (auto [r, on] : kept) r->setEnabled(on);
        EXPECT_TRUE(rs.backend().readPixels(pixels, width, height));
        return pixels;
    }
    PreferenceStore store;
    StaticStateGuard guard{&store};
};
GS_ON_BOTH_GL_CONTEXTS(DisplayOverWorld);

struct Case {
    const char* what;
    int level;           // played, or 0 for the shop
    int page;            // the shop's page
    const char* press;   // a button of the shop pressed first, if any
    const char* screen;  // the screen's copy
    const char* path;    // the box or label under it
};

}  // namespace

// Each box's inside, its outline's width in from its edge, shows the same over the bright world as over a
// dark one. GRIDSTORM_SHOTS names a folder to keep the pictures over the bright world in.
TEST_P(DisplayOverWorld, BoxesAndLabelsHideTheWorldBehindThem) {
    const char* keep = std::getenv("GRIDSTORM_SHOTS");
    const Case cases[] = {
        {"the score box in play", 3, 0, nullptr, "Juego(Clone)", "Puntuacion"},
        {"the weapon's range label", 0, 0, nullptr, "Store(Clone)", "Weapons/Stat2"},
        // No gems: the weapon shown after the first cannot be bought.
        {"the weapon's dimmed buy button", 0, 0, "Weapons/Scroll/Right", "Store(Clone)", "Weapons/Buy"},
        // The helper drone asks a rank the save has not reached.
        {"the item's dimmed buy button", 0, 1, "Items/Item2", "Store(Clone)", "Items/Buy"},
    };
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(cat(c.what, " at ", size.x, "x", size.y));
            store.setInt("Vidas", 6);
            buildScene(size);
            if (c.level) {
                run::launchLevel(c.level);
            } else {
                world->destroy(world->find("MenuPrincipal(Clone)"));
                world->find(links::kScreenManagerName)->getComponent<UIManager>()->OnStore(c.page);
            }
            frames(c.level ? 60 : 2);  // play opens its display after the loadout's moment
            GameObject* screen = world->find(c.screen);
            ASSERT_NE(screen, nullptr);
            if (c.press) screen->transform().find(c.press)->gameObject().getComponent<Button>()->click();
            frames(60);
            GameObject& box = screen->transform().find(c.path)->gameObject();
            ASSERT_TRUE(box.activeInHierarchy());
            const std::vector<uint8_t> bright = drawOver(kLine);
            if (keep) {
                std::string error;
                writePng(cat(keep, "/over-", c.screen, "-", box.name(), "-", size.x, "x", size.y, ".png"),
                         bright, width, height, /*opaque=*/false, error);
            }
            const std::vector<uint8_t> dark = drawOver({0, 0, 0, 1});

            auto* widget = box.getComponent<Widget>();
            const float scale = widget->canvas()->scaleFactor();
            const glm::vec2 half = widget->size() * scale * 0.5f - 4.0f * scale;
            const glm::ivec2 lo = glm::ivec2(widget->screenCenter() - half),
                             hi = glm::ivec2(widget->screenCenter() + half);
            int inside = 0, showing = 0;
            for (int y = lo.y; y < hi.y; ++y)
                for (int x = lo.x; x < hi.x; ++x) {
                    const size_t i = (size_t(y) * width + x) * 4;
                    ++inside;
                    int worst = 0;
                    for (int k = 0; k < 3; ++k)
                        worst = std::max(worst, std::abs(bright[i + k] - dark[i + k]));
                    showing += worst > 40;
                }
            ASSERT_GT(inside, 500);
            EXPECT_LT(showing, inside / 100) << showing << " of " << inside << " pixels show the world";
        }
    }
}

}  // namespace gs::test
