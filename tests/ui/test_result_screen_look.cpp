// The won and lost screens drawn over the real scene, as a player sees them at the end of a level.

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/GameScene.h"
#include "support/RenderFixture.h"
#include "support/StaticStateGuard.h"
#include "ui/UIManager.h"

namespace gs::test {

namespace {

class ResultScreenLook : public GlPictureTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        setSize(1280, 720);
        world->loadScene([](World& w) { buildGameScene(w); });
        frames(1);
    }

    UIManager* screens() const { return world->find(links::kScreenManagerName)->getComponent<UIManager>(); }
    // The share of a bar's fill row (centre x, y from the top of the screen) drawn in its colour.
    float barShown(int centreX, int yFromTop, glm::ivec3 colour) const {
        int lit = 0, columns = 0;
        for (int x = centreX - 154; x <= centreX + 154; ++x, ++columns)
            lit += near(at(x, height - yFromTop), colour, 50);
        return float(lit) / columns;
    }
    // Pixels in colour inside the box of half size `half` round a point (y from the top of the screen).
    int pixelsIn(glm::ivec2 centre, int half, glm::ivec3 colour, int tolerance = 50) const {
        int hits = 0;
        for (int y = centre.y - half; y <= centre.y + half; ++y)
            for (int x = centre.x - half; x <= centre.x + half; ++x)
                hits += near(at(x, height - y), colour, tolerance);
        return hits;
    }
    PreferenceStore store;
    StaticStateGuard guard{&store};
};
GS_ON_BOTH_GL_CONTEXTS(ResultScreenLook);

const glm::ivec3 kCyan{51, 242, 255}, kWhite{255, 255, 255};

// Once the bars have counted it all up, each stands where the experience does: rank 3 needs 300, 120 were
// gathered and the level paid 90, so the first bar stands at 0.4 and the others at 0.7.
TEST_P(ResultScreenLook, WonScreenShowsItsBarsFilledAndItsRankBadges) {
    Globals::Nivel = 7;
    Globals::Rango = 3;
    Globals::ExperienciaRango = 120;
    Globals::Puntos = 90;
    screens()->OnGameWin();
    frames(60 * 9);
    keepPictureIfAsked("GRIDSTORM_WON_SHOT");
    const struct {
        const char* bar;
        int y;
        glm::ivec3 colour;
        float fill;
    } bars[] = {{"experience", 250, kCyan, 0.4f},
                {"level points", 300, kCyan, 0.7f},
                {"missions", 350, kCyan, 0.7f},
                {"total", 400, kWhite, 0.7f}};
    for (const auto& b : bars) EXPECT_NEAR(barShown(750, b.y, b.colour), b.fill, 0.03f) << b.bar;

    // Both badges are hexagons: a cyan rim across the middle of their square, empty corners, a dark heart.
    for (const int x : {240, 1040}) {
        SCOPED_TRACE(x);
        EXPECT_GT(pixelsIn({x - 46, 300}, 4, kCyan, 70), 10);
        EXPECT_GT(pixelsIn({x + 46, 300}, 4, kCyan, 70), 10);
        EXPECT_EQ(pixelsIn({x - 54, 246}, 4, kCyan, 70) + pixelsIn({x + 54, 354}, 4, kCyan, 70), 0);
        EXPECT_GT(pixelsIn({x, 280}, 10, {8, 12, 25}, 25), 200);
    }
}

// The lost screen's three buttons, each an outlined box with its word inside.
TEST_P(ResultScreenLook, LostScreenShowsItsButtons) {
    Globals::Nivel = 7;
    Globals::Vidas = 2;
    screens()->OnGameLoose();
    frames(60);
    keepPictureIfAsked("GRIDSTORM_LOST_SHOT");
    const glm::ivec3 dim{128, 178, 210};
    const struct {
        const char* button;
        int left, right, top, bottom;
        glm::ivec3 edge;
    } buttons[] = {{"restart", 431, 848, 314, 386, kCyan},
                   {"levels", 431, 628, 424, 486, dim},
                   {"home", 651, 848, 424, 486, dim}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        const int cy = (b.top + b.bottom) / 2, cx = (b.left + b.right) / 2;
        EXPECT_GT(pixelsIn({b.left, cy}, 2, b.edge, 60), 8);
        EXPECT_GT(pixelsIn({b.right, cy}, 2, b.edge, 60), 8);
        EXPECT_GT(pixelsIn({cx, b.top}, 2, b.edge, 60), 8);
        EXPECT_GT(pixelsIn({cx, cy}, 30, kWhite, 60), 40);  // its word
    }
}

}  // namespace

}  // namespace gs::test
