// The in-play display over a running level of the real scene: the timed countdown, the sticks the game
// controller switches, manual fire from the right panel, and a picture of it all.

#include "game/ItemTable.h"
#include "game/SceneLinks.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Ayudante.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"
#include "support/RenderFixture.h"
#include "ui/JuegoMenu.h"
#include "ui/JuegoTemplate.h"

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
    PlayerController* ship() const {
        return world->findWithTag(links::kPlayerTag)->getComponent<PlayerController>();
    }
    // A finger on the display's own pause button, down and up.
    void pressPauseButton() {
        display->getComponent<Canvas>()->layOut();  // where the button is on the screen now
        const glm::vec2 at = menu->pausaButton->getComponentInChildren<Button>()->screenCenter();
        Input::pushPointer({7, PointerPhase::Down, at});
        frames(1);
        Input::pushPointer({7, PointerPhase::Up, at});
        frames(1);
    }
    static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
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

TEST_F(JuegoInPlay, TheRightPanelFiresTheHelperDroneByHandAsItDoesTheShip) {
    play(3);
    gc()->setDestruir();
    Globals::Automatico = false;
    Globals::Weapon = 0;
    gc()->Ayuda();
    frames(1);
    auto* drone = gc()->ayudante->getComponent<Ayudante>();
    EXPECT_FALSE(drone->isInvoking("Disparar")) << "without automatic fire it waits for a finger";
    touchRight(PointerPhase::Down);
    EXPECT_TRUE(drone->BegingShoot);
    EXPECT_TRUE(drone->isInvoking("Disparar"));
    touchRight(PointerPhase::Up);
    EXPECT_FALSE(drone->BegingShoot);
    EXPECT_FALSE(drone->isInvoking("Disparar"));
}

TEST_F(JuegoInPlay, EveryPauseShowsThePauseMenuAndItsResumeBringsBackOnlyTheSlotsInUse) {
    enum Way { Button, BackKey, Focus };
    const ItemTable::EffectOverride everyItem{true};
    loadGame();
    Globals::ItemsUsed.assign(ItemTable::kChoices, true);  // owned, so the loadout keeps them in their slots
    Globals::Items = {0, ItemTable::kEmptySlot, 2};
    startLevel(1);  // a timed level: its countdown shows whether game time runs
    display = world->find("Juego(Clone)");
    ASSERT_NE(display, nullptr);
    menu = display->getComponent<JuegoMenu>();
    GameObject* resume = &display->transform().find("PanelPausa/Resume")->gameObject();
    seconds(2);
    for (const Way way : {Button, BackKey, Focus}) {
        SCOPED_TRACE(way);
        const int left = gc()->RestTime();
        if (way == Button) pressPauseButton();
        if (way == BackKey) Input::pressBack(), frames(1);
        if (way == Focus) world->applicationPause(true), frames(1);

        EXPECT_TRUE(Globals::Pause);
        EXPECT_EQ(world->time().timeScale, 0);
        EXPECT_TRUE(shown(menu->pause));
        EXPECT_FALSE(shown(menu->pausaButton));
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(shown(menu->ItemsButtons[k]) || shown(menu->ItemsButtons_Opacos[k]));
        EXPECT_FALSE(shown(gc()->stick[0]) || shown(gc()->stick[1]));
        // A long pause: the countdown and the ship stand still, whatever the stick says.
        const glm::vec3 at = ship()->transform().position();
        Input::setStick(VirtualStick::Move, {1, 0});
        seconds(5);
        Input::setStick(VirtualStick::Move, {0, 0});
        EXPECT_EQ(gc()->RestTime(), left);
        EXPECT_EQ(ship()->transform().position(), at);
        EXPECT_FALSE(gc()->GameOver);

        if (way == Focus) {
            // Coming back leaves the menu up, game time still stopped, until the player resumes.
            world->applicationPause(false);
            seconds(1);
            EXPECT_TRUE(Globals::Pause);
            EXPECT_TRUE(shown(menu->pause));
            EXPECT_EQ(world->time().timeScale, 0);
            EXPECT_EQ(gc()->RestTime(), left);
        }
        if (way == BackKey)
            Input::pressBack(), frames(1);
        else
            press(resume);
        EXPECT_FALSE(Globals::Pause);
        EXPECT_EQ(world->time().timeScale, 1);
        EXPECT_FALSE(shown(menu->pause));
        EXPECT_TRUE(shown(menu->pausaButton));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(shown(menu->ItemsButtons[k]), k != 1) << k;  // slot 1 is empty
            EXPECT_EQ(shown(menu->ItemsButtons_Opacos[k]), k != 1) << k;
        }
        EXPECT_TRUE(shown(gc()->stick[0]) && shown(gc()->stick[1]));
        seconds(2.05f);
        EXPECT_EQ(gc()->RestTime(), left - 2);
    }
}

TEST_F(JuegoInPlay, APauseThePlayerChoseOutlastsAFocusLossAndNoneOutlastsItsLevel) {
    play(1);
    seconds(1);
    pressPauseButton();
    world->applicationPause(true);
    world->applicationPause(false);
    frames(1);
    EXPECT_TRUE(Globals::Pause) << "coming back resumes nothing";
    EXPECT_EQ(world->time().timeScale, 0);

    // The next level starts with the old pause still up: it plays, and the ship answers the stick.
    startLevel(3);
    EXPECT_FALSE(Globals::Pause);
    EXPECT_EQ(world->time().timeScale, 1);
    const glm::vec3 at = ship()->transform().position();
    Input::setStick(VirtualStick::Move, {1, 0});
    seconds(1);
    Input::setStick(VirtualStick::Move, {0, 0});
    EXPECT_GT(ship()->transform().position().x, at.x + 5);
}

// Set GRIDSTORM_SHOT to a PNG path to keep the picture and look at it.
class JuegoPicture : public GlPictureTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        gameRandom().seed(7);
    }
    void TearDown() override {
        world.reset();
        GlRenderTest::TearDown();
    }
    PreferenceStore store;
    StaticStateGuard guard{&store};
};
GS_ON_BOTH_GL_CONTEXTS(JuegoPicture);

TEST_P(JuegoPicture, TheDisplayOverARunningLevel) {
    setSize(1280, 720);
    const ItemTable::EffectOverride everyItem{true};
    world->system<InputSystem>();
    world->loadScene([](World& w) { buildGameScene(w); });
    frames(1);
    Globals::ItemsUsed.assign(ItemTable::kChoices, true);  // owned, so the loadout keeps them in their slots
    Globals::Items = {0, 3, 6};
    run::launchLevel(1);
    frames(60 * 4);
    GameObject* display = world->find("Juego(Clone)");  // the display the screen manager opened
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(world->find("MenuPrincipal(Clone)"), nullptr) << "the start-up's main menu left for play";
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
        for (const glm::ivec2& corner : {glm::ivec2(-44, -44), {44, -44}, {-44, 44}, {44, 44}})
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
