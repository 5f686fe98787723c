// The in-play display over a running level of the real scene: the timed countdown, the sticks the game
// controller switches, manual fire from the right panel, and a picture of it all.

#include "platform/render/Camera.h"
#include "platform/render/RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "scene/JuegoTemplate.h"
#include "support/GameSceneFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

class JuegoInPlay : public GameSceneTest {
  protected:
    // Starts the level; the screen manager's play opens the display.
    void play(int level) {
        loadGame();
        startLevel(level);
        display = world->find("Juego(Clone)");
        ASSERT_NE(display, nullptr);
        menu = display->getComponent<JuegoMenu>();
    }
    PlayerController* ship() const { return world->findWithTag("Player")->getComponent<PlayerController>(); }
    void touchRight(PointerPhase phase, int id = 1) {
        Input::pushPointer({id, phase, display->getComponent<Canvas>()->canvasToScreen({300, 0})});
        frames(1);
    }

    GameObject* display = nullptr;
    JuegoMenu* menu = nullptr;
};

}  // namespace

TEST_F(JuegoInPlay, ATimedLevelCountsDownOnTheDisplay) {
    play(1);  // level 1 is timed
    ASSERT_EQ(display->name(), "Juego(Clone)");
    seconds(2);
    const int left = gc()->RestTime();
    ASSERT_GT(left, 0);
    EXPECT_EQ(menu->TiempoEnJuego->text, JuegoMenu::textoTiempo(left));
}

TEST_F(JuegoInPlay, ATimedLevelRunsOnWithNoDisplayOpen) {
    loadGame();
    startLevel(1);
    seconds(3);
    EXPECT_GT(gc()->RestTime(), 0);
}

TEST_F(JuegoInPlay, TheTouchPanelsAreTheSticksTheGameControllerSwitches) {
    play(1);
    EXPECT_EQ(gc()->stick[0].get(), menu->sticks[0].get());
    EXPECT_EQ(gc()->stick[1].get(), menu->sticks[1].get());
    EXPECT_TRUE(menu->sticks[0]->activeSelf());
    gc()->ActivateSticks(false);
    EXPECT_FALSE(menu->sticks[0]->activeSelf());
    EXPECT_FALSE(menu->sticks[1]->activeSelf());
}

TEST_F(JuegoInPlay, TheRightPanelFiresByHandOnlyWithoutAutomaticFireAndWithALightWeapon) {
    play(3);
    const struct {
        bool automatic;
        int weapon;
        bool fires;
    } cases[] = {{false, 0, true}, {false, 3, true}, {true, 0, false}, {false, 4, false}};
    for (const auto& c : cases) {
        Globals::Automatico = c.automatic;
        Globals::Weapon = c.weapon;
        touchRight(PointerPhase::Down);
        EXPECT_EQ(ship()->isInvoking("Disparar"), c.fires) << c.automatic << " " << c.weapon;
        touchRight(PointerPhase::Up);
        EXPECT_FALSE(ship()->isInvoking("Disparar")) << "lifting the finger stops the guns";
    }
}

// Set GRIDSTORM_SHOT to a PNG path to keep the picture and look at it.
class JuegoPicture : public GlRenderTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        Globals::restoreInitialState();
        setPrefs(&store);
        gameRandom().seed(7);
    }
    void TearDown() override {
        world.reset();
        Input::reset();
        setPrefs(nullptr);
        GameController::itemsWithEffect.fill(false);
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        GlRenderTest::TearDown();
    }
    PreferenceStore store;
};

TEST_F(JuegoPicture, TheDisplayOverARunningLevel) {
    setSize(1280, 720);
    GameController::itemsWithEffect.fill(true);
    world->system<InputSystem>();
    world->loadScene([](World& w) { buildGameScene(w); });
    frames(1);
    Globals::Items = {0, 3, 6};
    scene::launchLevel(*world, 1);
    frames(60 * 4);
    GameObject* display = world->find("Juego(Clone)");  // the display the screen manager opened
    ASSERT_NE(display, nullptr);
    auto* menu = display->getComponent<JuegoMenu>();
    Globals::Puntos += Globals::PuntosHastaEstrellas[0][0];  // the first star
    frames(5);
    Globals::Puntos += 60;  // and on toward the second, the bar past the first star's glow
    menu->MisionGanada(3, "Mision cumplida: 100 naves destruidas");
    menu->OnClickItemButton(1);
    frames(60 * 2);

    keepPictureIfAsked();
    const glm::ivec3 cyan{51, 242, 255};
    // The score panel's cyan outline runs along its top edge, near the screen's top left.
    int outline = 0;
    for (int x = 40; x < 360; ++x)
        for (int y = 680; y < 715; ++y) outline += near(at(x, y), {77, 242, 255}, 40);
    EXPECT_GT(outline, 100);

    // The star bar, top right, shows its fill: cyan up to the fill, dark past it (the stars over it aside).
    const float fill = menu->BarraEstrellas[0]->getComponent<Image>()->fillAmount;
    EXPECT_GT(fill, menu->PosicionesEnBarra[0]);
    int columns = 0, agree = 0, lit = 0;
    for (int x = 842; x < 1138; ++x) {
        const bool underAStar = std::abs(x - 882) < 50 || std::abs(x - 990) < 25 || std::abs(x - 1101) < 25;
        if (underAStar) continue;
        const bool shown = near(at(x, 680), cyan, 60);
        ++columns;
        lit += shown;
        agree += shown == ((x + 0.5f - 840) / 300 < fill);
    }
    EXPECT_GT(lit, 20);
    EXPECT_GT(agree, columns * 9 / 10) << lit << " of " << columns << " lit for a fill of " << fill;

    // The item buttons beside slot 1 (cooling down after its use) show their icons: a round dark disc with
    // a light glyph, tinted cyan, and nothing in the corners of their square.
    for (const int k : {0, 2}) {
        SCOPED_TRACE(k);
        const int cx = 640 + (k - 1) * 120, cy = 70;
        for (const glm::ivec2 corner : {glm::ivec2(-44, -44), {44, -44}, {-44, 44}, {44, 44}})
            EXPECT_FALSE(near(at(cx + corner.x, cy + corner.y), cyan, 80));
        int glyph = 0, body = 0;
        for (int y = cy - 40; y <= cy + 40; ++y)
            for (int x = cx - 40; x <= cx + 40; ++x) {
                const glm::ivec4 c = at(x, y);
                glyph += near(c, cyan, 60);
                body += c.x < 40 && c.y < 70 && c.z < 90;
            }
        EXPECT_GT(glyph, 150);
        EXPECT_GT(body, 1500);
    }
}

}  // namespace gs::test
