// The won and lost screens drawn over the real scene, as a player sees them at the end of a level.

#include "game/Globals.h"
#include "platform/core/World.h"
#include "platform/render/RenderFixture.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace gs::test {

namespace {

class ResultScreenLook : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        Globals::restoreInitialState();
        setPrefs(&store);
        setSize(1280, 720);
        world->loadScene([](World& w) { buildGameScene(w); });
        frames(1);
    }
    void TearDown() override {
        GlRenderTest::TearDown();
        setPrefs(nullptr);
        Globals::restoreInitialState();
    }
    UIManager* screens() const { return world->find("UI Manager")->getComponent<UIManager>(); }
    // Pixels near the game's cyan accent.
    int cyanPixels() const {
        int hits = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) hits += near(at(x, y), {51, 242, 255}, 40);
        return hits;
    }
    PreferenceStore store;
};

TEST_F(ResultScreenLook, WonScreenShowsItsPanelBarsAndButtons) {
    Globals::Nivel = 7;
    Globals::Rango = 3;
    Globals::ExperienciaRango = 120;
    Globals::Puntos = 260;
    screens()->OnGameWin();
    frames(180);
    keepPictureIfAsked("GRIDSTORM_WON_SHOT");
    EXPECT_GT(cyanPixels(), 500);
}

TEST_F(ResultScreenLook, LostScreenShowsItsPanelAndButtons) {
    Globals::Nivel = 7;
    Globals::Vidas = 2;
    screens()->OnGameLoose();
    frames(60);
    keepPictureIfAsked("GRIDSTORM_LOST_SHOT");
    EXPECT_GT(cyanPixels(), 200);
}

}  // namespace

}  // namespace gs::test
