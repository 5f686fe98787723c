// A player's run on the real scene with its save on disk: into play from the menus, a pause and a resume, a
// second pause and a confirmed quit, all by pressing the buttons; then the game is closed and started again.

#include <optional>

#include "platform/ui/Button.h"
#include "support/GameSceneFixture.h"
#include "support/LivesSave.h"
#include "support/TempDir.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

class PauseAndQuitRun : public GameSceneTest {
  protected:
    GameObject* pauseButton() const {
        return screen("Juego")
            ->getComponent<JuegoMenu>()
            ->pausaButton->getComponentInChildren<Button>()
            ->gameObject();
    }
    int opened(const std::string& name) const {
        int n = 0;
        for (const auto& o : screens()->opened) n += o.name == name;
        return n;
    }
    // The game opened on the save in `dir`, as a start of the program would.
    void openGame() {
        disk.emplace(dir.path);
        setPrefs(&*disk);
        world = std::make_unique<World>();
        loadGame();
    }
    // The program closed: the world goes and the save is written out, as on quitting.
    void closeGame() {
        world->applicationQuit();
        world.reset();
        disk->flush();
        setPrefs(&store);
        disk.reset();
    }

    TempDir dir;
    std::optional<PreferenceStore> disk;
};

}  // namespace

TEST_F(PauseAndQuitRun, APauseResumesAndAQuitSpendsTheLifeInPlayForGood) {
    {
        PreferenceStore save(dir.path);
        saveLives(save, 3);
        save.commit();
    }
    openGame();
    ASSERT_EQ(Globals::Vidas, 3);
    press(at(screen("MenuPrincipal"), "Play"));
    seconds(0.1f);
    press(at(screen("MenuModoJuego"), "Mode1"));
    playFromLoadout();
    seconds(0.1f);
    ASSERT_EQ(gc()->levelStarted(), 1);
    seconds(2);

    press(pauseButton());
    EXPECT_TRUE(Globals::Pause);
    const float paused = Time::time();
    seconds(2);
    EXPECT_EQ(Time::time(), paused);
    press(at(screen("Juego"), "PanelPausa/Resume"));
    EXPECT_FALSE(Globals::Pause);
    seconds(1);
    EXPECT_GT(Time::time(), paused);

    press(pauseButton());
    press(at(screen("Juego"), "PanelPausa/Quit"));
    press(at(screen("Juego"), "PanelPausa/VentanaEmergente/Confirm"));
    EXPECT_EQ(Globals::Vidas, 2);
    seconds(2);
    EXPECT_EQ(screen("Juego"), nullptr);
    EXPECT_EQ(opened("MenuPrincipal"), 2);
    EXPECT_EQ(opened("GameOverMenu"), 0);
    closeGame();

    // Started again: the life spent by the quit stays spent.
    EXPECT_EQ(PreferenceStore(dir.path).getInt("Vidas"), 2);
    openGame();
    EXPECT_EQ(Globals::Vidas, 2);
    closeGame();
}

}  // namespace gs::test
