// The pause menu over a running level of the real scene: quitting through its confirmation, cancelling,
// and a level that has ended, which no pause can reach.

#include "game/SceneLinks.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"
#include "ui/JuegoMenu.h"
#include "ui/PauseMenu.h"

namespace gs::test {
namespace {

class PauseMenuInPlay : public GameSceneTest {
  protected:
    void play(int level, int lives) {
        loadGame();
        Globals::Vidas = lives;
        startLevel(level);
        display = world->find("Juego(Clone)");
        ASSERT_NE(display, nullptr);
        menu = display->getComponent<JuegoMenu>();
        seconds(1);
    }
    GameObject* on(const std::string& path) const {
        Transform* t = display->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    static bool shown(GameObject* o) { return o && o->activeInHierarchy(); }
    void pauseByButton() { press(menu->pausaButton->getComponentInChildren<Button>()->gameObject()); }
    int opened(const std::string& name) const {
        int n = 0;
        for (const auto& o : screens()->opened) n += o.name == name;
        return n;
    }
    bool lostScreenOpened() const {
        for (const auto& o : screens()->opened)
            if (o.name == "GameOverMenu") return true;
        return false;
    }
    PlayerController* ship() const {
        return world->findWithTag(links::kPlayerTag)->getComponent<PlayerController>();
    }

    GameObject* display = nullptr;
    JuegoMenu* menu = nullptr;
};

}  // namespace

TEST_F(PauseMenuInPlay, AQuitOnTheLastLifeFadesToTheMainMenuWithNoLostScreenAndNothingAnswersMeanwhile) {
    play(3, 1);
    Globals::Puntos = 750;
    pauseByButton();
    GameObject* popup = on("PanelPausa/VentanaEmergente");
    EXPECT_FALSE(shown(popup));
    press(on("PanelPausa/Quit"));
    ASSERT_TRUE(shown(popup));
    EXPECT_EQ(world->time().timeScale, 0) << "the question is asked with play still stopped";
    GameObject* resume = on("PanelPausa/Resume");
    press(on("PanelPausa/VentanaEmergente/Confirm"));
    const float confirmedAt = Time::unscaledTime();

    EXPECT_TRUE(gc()->WasQuit);
    EXPECT_TRUE(gc()->GameOver);
    EXPECT_EQ(Globals::Vidas, 0);
    EXPECT_EQ(Globals::Puntos, 0);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(shown(popup));
    EXPECT_FALSE(shown(resume));
    // Nothing resumes the dead level or loses it again: not the back key, not a finger where resume was.
    Input::pressBack();
    frames(1);
    press(resume);
    world->applicationPause(true);
    world->applicationPause(false);
    EXPECT_TRUE(Globals::Pause);
    EXPECT_FALSE(shown(menu->pausaButton.get()));
    EXPECT_EQ(world->time().timeScale, 1);

    // The display fades in 0.2 s; 0.5 s later it goes, and the main menu follows a second after that.
    Image* score = on("Puntuacion")->getComponent<Image>();
    seconds(0.1f);
    EXPECT_GT(score->color.w, 0.3f);
    EXPECT_LT(score->color.w, 0.7f);
    float alpha = 1;
    while (world->find("Juego(Clone)") && Time::unscaledTime() < confirmedAt + 2) {
        alpha = score->color.w;
        frames(1);
    }
    EXPECT_NEAR(Time::unscaledTime() - confirmedAt, 0.7f, 0.03f);
    EXPECT_NEAR(alpha, 0.05f, 1e-4);
    EXPECT_FALSE(Globals::Pause);
    const int mainMenus = opened("MenuPrincipal");  // the one the game opened with
    seconds(1.1f);
    ASSERT_EQ(opened("MenuPrincipal"), mainMenus + 1);
    EXPECT_NEAR(screens()->opened.back().time - confirmedAt, 1.7f, 0.03f);
    seconds(5);
    EXPECT_FALSE(lostScreenOpened());
    EXPECT_EQ(screens()->losses, 0);
    EXPECT_EQ(Globals::Puntos, 0);
}

// The button, the back key and the window going away all pause through the display's own panel; none opens
// the screen manager's stand-alone pause screen on top of it, and resuming brings no second display.
TEST_F(PauseMenuInPlay, EveryRoadToAPauseUsesTheDisplaysOwnPanel) {
    enum Road { Button, BackKey, FocusLost };
    for (Road road : {Button, BackKey, FocusLost}) {
        SCOPED_TRACE(road);
        world = std::make_unique<World>();
        play(3, 3);
        screens()->Pausa = makeTemplate("Pausa", [](GameObject&) {});
        const int displays = opened("Juego");
        if (road == Button) pauseByButton();
        if (road == BackKey) Input::pressBack(), frames(1);
        if (road == FocusLost) world->applicationPause(true), frames(1), world->applicationPause(false);
        frames(1);
        EXPECT_TRUE(Globals::Pause);
        EXPECT_TRUE(shown(menu->pause.get()));
        EXPECT_EQ(world->time().timeScale, 0);
        EXPECT_EQ(opened("Pausa"), 0);
        EXPECT_EQ(screens()->clone.get(), display);
        press(on("PanelPausa/Resume"));
        frames(1);
        EXPECT_FALSE(Globals::Pause);
        EXPECT_EQ(world->time().timeScale, 1);
        EXPECT_EQ(opened("Juego"), displays);
        EXPECT_EQ(screens()->clone.get(), display);
    }
}

TEST_F(PauseMenuInPlay, AQuitCancelledLeavesTheLevelToEndAsUsual) {
    play(3, 1);
    pauseByButton();
    press(on("PanelPausa/Quit"));
    press(on("PanelPausa/VentanaEmergente/Cancel"));
    EXPECT_FALSE(shown(on("PanelPausa/VentanaEmergente")));
    EXPECT_TRUE(shown(menu->pause.get()));
    EXPECT_TRUE(Globals::Pause);
    // The back key takes the question down as its back button does, and leaves the panel up.
    press(on("PanelPausa/Quit"));
    Input::pressBack();
    frames(1);
    EXPECT_FALSE(shown(on("PanelPausa/VentanaEmergente")));
    EXPECT_TRUE(Globals::Pause);
    press(on("PanelPausa/Resume"));
    ASSERT_FALSE(Globals::Pause);
    EXPECT_FALSE(gc()->WasQuit);

    ship()->morir();
    seconds(0.5f);
    EXPECT_TRUE(lostScreenOpened());
    EXPECT_EQ(screens()->losses, 1);
}

TEST_F(PauseMenuInPlay, AWonLevelCannotBePausedAndALateLossLeavesItWon) {
    play(3, 3);
    // Away from the centre, so the fly-out takes a while.
    Input::setStick(VirtualStick::Move, {1, 0});
    seconds(1.5f);
    Input::setStick(VirtualStick::Move, {0, 0});
    gc()->Win();
    frames(1);
    ASSERT_NE(world->find("Juego(Clone)"), nullptr) << "the fly-out is still on";
    EXPECT_FALSE(shown(menu->pausaButton.get()));
    Input::pressBack();
    frames(1);
    world->applicationPause(true);
    frames(1);
    world->applicationPause(false);
    EXPECT_FALSE(Globals::Pause);
    EXPECT_FALSE(shown(menu->pause.get()));
    EXPECT_EQ(world->time().timeScale, 1);

    // What a quit during the fly-out would have done: the level stays won, and its fly-out ends on the
    // won screen.
    gc()->Finalizar();
    EXPECT_FALSE(gc()->GameOver);
    EXPECT_EQ(Globals::Vidas, 3);
    for (int i = 0; i < 20 * 50 && screens()->outcome.empty(); ++i) frames(1);
    EXPECT_EQ(screens()->outcome, "won");
    EXPECT_FALSE(lostScreenOpened());
}

}  // namespace gs::test
