// The background music along the road a player takes on the real scene: each screen's track, asked for
// by the screen and heard when its change lands.

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scene/Sounds.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

class MusicRoad : public GameSceneTest {
  protected:
    AudioManager* audio() const { return world->find("AudioManager")->getComponent<AudioManager>(); }
    GameObject* at(const std::string& screen, const std::string& path) const {
        GameObject* root = world->find(screen + "(Clone)");
        Transform* t = root ? root->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    std::string heard() const {
        AudioSource* m = audio()->Music.get();
        return m->isPlaying() && m->volume() > 0 ? m->clip()->name() : "";
    }
    // Runs until the music source sounds track `id`, at most `limit` seconds.
    bool hearTrack(int id, float limit) {
        const std::string name = scene::musicTrack(id)->name();
        for (int k = 0; k < int(limit * 50) && heard() != name; ++k) frames(1);
        return heard() == name;
    }
};

TEST_F(MusicRoad, EachScreenOnTheRoadPlaysItsTrack) {
    Globals::NivelMaximo = {10, 0, 0, 0, 0};
    loadGame();
    EXPECT_EQ(audio()->IDMusicFondo, 0);
    EXPECT_TRUE(hearTrack(0, 0));

    // Main menu, modes, the level map: the menus' track once the main one has played its pass out.
    press(at("MenuPrincipal", "Play"));
    seconds(0.1f);
    press(at("MenuModoJuego", "Mode0"));
    seconds(1.2f);
    ASSERT_NE(world->find("MenuNiveles(Clone)"), nullptr);
    EXPECT_EQ(audio()->IDMusicFondo, 1);
    EXPECT_TRUE(hearTrack(0, 0)) << "the main menu's track finishes its pass first";
    EXPECT_TRUE(hearTrack(1, scene::musicTrack(0)->length() + 1));

    // A level: the level's track half a second after play opens.
    press(at("MenuNiveles", "Niveles/Pestanas/Pestana0"));
    press(at("MenuNiveles", "SelectorNiveles/Content/Lote1/Nivel0"));
    playFromLoadout();
    for (int k = 0; k < 50 * 6 && gc()->levelStarted() != 1; ++k) frames(1);
    ASSERT_EQ(gc()->levelStarted(), 1);
    EXPECT_EQ(audio()->IDMusicFondo, 2);
    EXPECT_TRUE(hearTrack(2, 0.6f));

    // Lost on the last life: the game-over track, then the main menu's 3.5 s later.
    Globals::Vidas = 1;
    gc()->Finalizar();
    for (int k = 0; k < 50 * 10 && audio()->IDMusicFondo != 4; ++k) frames(1);
    ASSERT_NE(world->find("GameOverMenu(Clone)"), nullptr);
    EXPECT_TRUE(hearTrack(4, 0.6f));
    EXPECT_TRUE(hearTrack(0, 4.1f));
    EXPECT_EQ(audio()->IDMusicFondo, 0);

    // A boss level: the boss track after its longer hush.
    world->destroy(world->find("GameOverMenu(Clone)"));
    Globals::Vidas = 5;
    run::launchLevel(10);
    for (int k = 0; k < 50 * 2 && gc()->levelStarted() != 10; ++k) frames(1);
    ASSERT_EQ(gc()->levelStarted(), 10);
    EXPECT_EQ(audio()->IDMusicFondo, 3);
    EXPECT_FALSE(hearTrack(3, 1.3f));
    EXPECT_TRUE(hearTrack(3, 0.3f));

    // Won: the won track plays its one pass, then the main menu's follows.
    gc()->Win();
    for (int k = 0; k < 50 * 20 && audio()->IDMusicFondo != 5; ++k) frames(1);
    ASSERT_NE(world->find("GameWonMenu(Clone)"), nullptr);
    EXPECT_TRUE(hearTrack(5, 0.6f));
    seconds(1);
    EXPECT_EQ(audio()->IDMusicFondo, 0);
    EXPECT_TRUE(hearTrack(5, 0)) << "the won track is not cut short";
    EXPECT_TRUE(hearTrack(0, scene::musicTrack(5)->length() + 1));
}

// Paused by the display's pause button or by the window losing its focus: the effects stand where they
// are, the music goes on lower, and both come back when the pause menu's resume lets play go on.
TEST_F(MusicRoad, APauseHoldsTheEffectsAndLowersTheMusicUntilPlayGoesOn) {
    loadGame();
    startLevel(1);
    AudioMixer& mixer = world->system<AudioSystem>().mixer();
    ASSERT_TRUE(hearTrack(2, 1.5f));
    seconds(1);  // the play mix is reached a second after play opens
    const float playMusic = mixer.groupVolume("Music");
    GameObject* display = world->find("Juego(Clone)");
    JuegoMenu* menu = display->getComponent<JuegoMenu>();
    auto pressPause = [&] {
        display->getComponent<Canvas>()->layOut();
        const glm::vec2 at = menu->pausaButton->getComponentInChildren<Button>()->screenCenter();
        Input::pushPointer({7, PointerPhase::Down, at});
        frames(1);
        Input::pushPointer({7, PointerPhase::Up, at});
        frames(1);
    };
    enum Way { PauseButton, Focus };
    for (const Way way : {PauseButton, Focus}) {
        SCOPED_TRACE(way == PauseButton ? "button" : "focus");
        audio()->PlayExplosion(5);  // the player's long blast, sounding as the game stops
        const int sounding = mixer.activeVoices();
        if (way == PauseButton) pressPause();
        if (way == Focus) world->applicationPause(true), frames(1);
        ASSERT_TRUE(Globals::Pause);
        seconds(1);
        EXPECT_TRUE(audio()->effectsHeld());
        EXPECT_LT(mixer.groupVolume("Music"), playMusic);
        EXPECT_TRUE(hearTrack(2, 0)) << "the music plays on under the pause";
        seconds(3);
        EXPECT_GE(mixer.activeVoices(), sounding) << "the blast waits where it stood";

        // Back from away the pause menu stays up: play goes on from its resume.
        if (way == Focus) world->applicationPause(false), frames(1);
        press(GameSceneTest::at(display, "PanelPausa/Resume"));
        ASSERT_FALSE(Globals::Pause);
        seconds(1);
        EXPECT_FALSE(audio()->effectsHeld());
        EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), playMusic);
        seconds(2);
    }
}

}  // namespace
}  // namespace gs::test
