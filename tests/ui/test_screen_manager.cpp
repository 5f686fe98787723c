// The screen manager on the real scene: what its openers put on screen and play, where back leads, and the
// catalogue's titles and badges.

#include <gtest/gtest.h>

#include "platform/core/Clock.h"

#include <algorithm>

#include "effects/PerlinNoisePlane.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"

namespace gs::test {

namespace {

class ScreenManager : public GameSceneTest {
  protected:
    void SetUp() override {
        loadGame();
        audio()->played.clear();
    }
    AudioManager* audio() const { return world->find("AudioManager")->getComponent<AudioManager>(); }
    int gridState() const { return world->findWithTag("PN")->getComponent<PerlinNoisePlane>()->state; }
    // A screen template with nothing on it but its name.
    static TemplateRef blank(const std::string& name) {
        return makeTemplate(name, [](GameObject&) {});
    }
};

TEST_F(ScreenManager, PlayOpensTheInPlayDisplayWithTheBossTrackOnEveryTenthLevel) {
    struct Case {
        int level;
        const char* track;
    };
    for (const Case c :
         {Case{10, "ChangeMusicaFondo 3 important"}, Case{11, "ChangeMusicaFondo 2 important"}}) {
        SCOPED_TRACE(c.level);
        UIManager* ui = screens();
        ui->Juego = blank("Juego");
        gc()->Jefes[0] = blank("Boss 1");  // a boss level starts only with its boss
        Globals::Nivel = c.level;
        Globals::Weapon = 2;
        audio()->played.clear();
        ui->OnPlay();
        const std::vector<std::string> expected = {c.track, "ChangeMusicSnapshot 1 1.000000",
                                                   "WichWeaponAudio 2"};
        ASSERT_GE(audio()->played.size(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), audio()->played.begin()));
        EXPECT_TRUE(ui->MenuJuego);
        EXPECT_FALSE(ui->AnteJuegoBool);
        EXPECT_EQ(ui->clone.get(), screen("Juego"));
        EXPECT_EQ(gc()->lastCameraPose(), -1);
        EXPECT_EQ(gc()->levelStarted(), c.level);
        EXPECT_EQ(gridState(), 1);
        EXPECT_EQ(ui->outcome, "");
        frames(1);
    }
    // The second play replaced the first display rather than stacking a second one.
    int displays = 0;
    for (GameObject* o : world->find("Canvas")->children()) displays += o->name() == "Juego(Clone)";
    EXPECT_EQ(displays, 1);
}

TEST_F(ScreenManager, BackLeadsWherePreviousMenuSays) {
    struct Case {
        int previousMenu;
        bool anteJuego;
        int camera;  // the pose of the screen opened, 9 when nothing opens
        int previousAfter;
    };
    const Case cases[] = {
        {0, true, 0, 0},   // main menu
        {2, true, 2, 2},   // level map
        {1, false, 4, 1},  // the shop was entered from the loadout: the loadout again
        {1, true, 2, 2},   // leaving the loadout for the map
        {7, true, 9, 7},   // unknown: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previousMenu * 10 + c.anteJuego);
        world = std::make_unique<World>();  // a fresh scene: no opener of the last case still waiting
        loadGame();
        UIManager* ui = screens();
        gc()->CambioDeCamara(9);
        ui->previousMenu = c.previousMenu;
        ui->AnteJuegoBool = c.anteJuego;
        ui->GetBack();
        EXPECT_EQ(gc()->lastCameraPose(), c.camera);
        EXPECT_EQ(ui->previousMenu, c.previousAfter);
        EXPECT_EQ(ui->AnteJuegoBool, c.camera == 4 || (c.camera == 9 && c.anteJuego));
    }
}

TEST_F(ScreenManager, ADelayedOpenerIgnoresOthersWhileItWaits) {
    UIManager* ui = screens();
    ui->previousMenu = 2;
    ui->OnMenuNiveles();
    ui->OnMenuPrincipal();  // a double press
    EXPECT_EQ(gc()->lastCameraPose(), 2);
    EXPECT_EQ(ui->previousMenu, 2);
    EXPECT_TRUE(ui->openerWaiting());
    seconds(0.6f);
    EXPECT_FALSE(ui->openerWaiting());
    seconds(0.2f);
    EXPECT_NE(world->find("MenuNiveles(Clone)"), nullptr);
    seconds(1);
    int homes = 0;
    for (GameObject* o : world->find("Canvas")->children()) homes += o->name() == "MenuPrincipal(Clone)";
    EXPECT_EQ(homes, 1);  // the start-up's only: the main-menu press waiting behind the map's opened nothing
}

TEST_F(ScreenManager, TheResultScreenReplacesTheInPlayDisplayNotTheNewestScreen) {
    UIManager* ui = screens();
    ui->Juego = blank("Juego");
    ui->Store = blank("Store");
    Globals::Nivel = 3;
    ui->OnPlay();
    frames(1);
    ui->OnStore(1);
    frames(1);
    ui->OnGameLoose();
    frames(2);
    EXPECT_EQ(screen("Juego"), nullptr);
    EXPECT_NE(screen("Store"), nullptr);
    EXPECT_NE(screen("GameOverMenu"), nullptr);
    EXPECT_FALSE(ui->MenuJuego);
    EXPECT_EQ(ui->outcome, "lost");
}

TEST_F(ScreenManager, NewLevelFlagIsReadOnce) {
    UIManager* ui = screens();
    Globals::Nivel = 1;
    ui->SetNuevoNivelDesbloqueado(true);
    EXPECT_FALSE(gc()->Player->activeSelf());  // after level 1 the ship leaves the map's view
    EXPECT_TRUE(ui->GetNuevoNivelDesbloqueado());
    EXPECT_FALSE(ui->GetNuevoNivelDesbloqueado());
}

TEST_F(ScreenManager, LivesTimerReadsItsSavedMoment) {
    FakeClock clock(DateTime::fromCivil(2026, 5, 1, 8, 30, 0, DateTimeKind::Utc), 120);
    setClock(&clock);
    UIManager* ui = screens();
    store.deleteKey("TimeCrystales");  // the lives timer saved one as the game started
    EXPECT_EQ(ui->getTime(), 600);     // nothing saved
    store.setString("TimeCrystales", "12x");
    EXPECT_EQ(ui->getTime(), 600);
    store.setString("TimeCrystales", "0");
    EXPECT_EQ(ui->getTime(), 600);
    Globals::TimeCrystales = 4;
    ui->SaveTime();
    Globals::TimeCrystales = 0;
    // Saved in UTC: a change of zone moves nothing, the clock set back gives a negative time.
    clock.advanceSeconds(90.7);
    clock.setUtcOffsetMinutes(-300);
    EXPECT_EQ(ui->getTime(), 90);
    EXPECT_EQ(Globals::TimeCrystales, 4);
    clock.advanceSeconds(-3690.7);
    EXPECT_EQ(ui->getTime(), -3600);
    setClock(nullptr);
}

// The backdrops each screen asks for: the menu wave on the menus, the plexus from the loadout on, and the
// motes of play, which the return to the main menu stops but leaves in place to fade.
TEST_F(ScreenManager, EachOpenerSetsTheBackdropsItsScreenWants) {
    UIManager* ui = screens();
    ui->Juego = blank("Juego");
    ASSERT_TRUE(ui->PlexusMain && ui->ParticlesInGame && ui->Particles);
    EXPECT_FALSE(ui->PlexusMain->activeSelf());  // the main menu at start-up
    EXPECT_TRUE(ui->Particles->activeSelf());
    EXPECT_TRUE(ui->ParticlesInGame->isPlaying());
    seconds(3);
    EXPECT_GT(ui->ParticlesInGame->particleCount(), 0);

    const struct {
        const char* opener;
        void (UIManager::*open)();
        bool plexus, wave;
    } steps[] = {
        {"loadout", &UIManager::OnAnteJuego, true, false},
        {"play", &UIManager::OnPlay, true, false},
        {"main menu", &UIManager::OnMenuPrincipal, false, true},
    };
    Globals::Nivel = 3;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.opener);
        (ui->*step.open)();
        frames(1);
        EXPECT_EQ(ui->PlexusMain->activeSelf(), step.plexus);
        EXPECT_EQ(ui->Particles->activeSelf(), step.wave);
        EXPECT_TRUE(ui->ParticlesInGame->gameObject()->activeSelf());
    }
    EXPECT_FALSE(ui->ParticlesInGame->isPlaying());
    const int inFlight = ui->ParticlesInGame->particleCount();
    EXPECT_GT(inFlight, 0) << "stopping lets the motes in flight live out their lives";
    seconds(15);
    EXPECT_EQ(ui->ParticlesInGame->particleCount(), 0);
}

// The shop's weapon models, their camera and the purchase sparks are the scene's; the screen manager
// switches them.
TEST_F(ScreenManager, TheShopsWeaponCameraAndPurchaseSparksAnswerTheirSwitches) {
    UIManager* ui = screens();
    ASSERT_NE(ui->GetWeaponsWM(), nullptr);
    EXPECT_EQ(ui->GetWeaponsWM()->children().size(), 7u);
    GameObject* camera = ui->camaraWeaponsMenu.get();
    GameObject* sparks = ui->ParticlescamaraWeaponsMenu.get();
    ASSERT_TRUE(camera && sparks);
    EXPECT_FALSE(camera->activeSelf());
    ui->ShowWeapons(true);
    EXPECT_TRUE(camera->activeSelf());
    ui->ShowWeapons(false);
    EXPECT_FALSE(camera->activeSelf());

    EXPECT_FALSE(sparks->activeSelf());
    ui->CreateParticlesWeaponsMenu();
    EXPECT_TRUE(sparks->activeSelf());
    frames(10);
    int thrown = 0;
    for (ParticleSystem* p : sparks->getComponentsInChildren<ParticleSystem>()) thrown += p->particleCount();
    EXPECT_GT(thrown, 0);
    seconds(0.6f);
    EXPECT_TRUE(sparks->activeSelf());
    seconds(0.3f);
    EXPECT_FALSE(sparks->activeSelf());
}

// What no screen calls: the stand-alone pause and resume screens, the tenth of a second's wait, and the
// spare item texts.
TEST_F(ScreenManager, TheStandAlonePauseOpensItsScreenAndResumeNeverDoublesTheDisplay) {
    UIManager* ui = screens();
    seconds(1);  // the main menu has faded in
    const size_t idle = ui->runningSequenceCount();
    ui->DelayOnAntejuego2();
    EXPECT_EQ(ui->runningSequenceCount(), idle + 1);
    seconds(0.12f);
    EXPECT_EQ(ui->runningSequenceCount(), idle);
    EXPECT_EQ(ui->opened.size(), 1u);

    ui->Pausa = blank("Pausa");
    ui->Juego = blank("Juego");
    ui->OnPause();
    EXPECT_TRUE(Globals::Pause);
    EXPECT_EQ(ui->clone.get(), screen("Pausa"));
    ui->OnResume();
    EXPECT_FALSE(Globals::Pause);
    EXPECT_EQ(ui->clone.get(), screen("Juego"));
    Globals::Nivel = 3;
    ui->OnPlay();
    frames(1);
    const size_t opened = ui->opened.size();
    ui->OnResume();  // the display is up: no second copy
    EXPECT_EQ(ui->opened.size(), opened);

    EXPECT_EQ(ui->textoItems.size(), 9u);
    for (const std::string& t : ui->textoItems) EXPECT_EQ(t, "");
}

TEST(PilotRanks, TitlesAndBadgesFollowTheirBands) {
    struct Case {
        int rank;
        const char* english;
        const char* spanish;
        int badge;
    };
    const Case cases[] = {
        {0, "Private Pilot", "Cabo", 0},
        {4, "Private Pilot", "Cabo", 0},
        {5, "Private First Class Pilot", "Cabo de Primera Clase", 1},
        {10, "Gloxier Sergeant", "Sargento Rango Gloxier", 2},
        {15, "Gloxier Sergeant", "Sargento Rango Gloxier", 3},
        {20, "Broxier Lieutenant", "Teniente Rango Broxier", 4},
        {29, "Broxier Lieutenant", "Teniente Rango Broxier", 5},
        {30, "Q.T Colonel", "Colonel Q.T", 6},
        {39, "Q.T Colonel", "Colonel Q.T", 7},
        {40, "Captain Colonel S.Q.T Lexinor", "Capitan Colonel S.Q.T Rango Lexinor", 8},
        {49, "Captain Colonel S.Q.T Lexinor", "Capitan Colonel S.Q.T Rango Lexinor", 8},
        {50, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        Globals::Rango = c.rank;
        Globals::Idioma = 0;
        EXPECT_EQ(UIManager::TipoDePiloto(), c.english);
        Globals::Idioma = 1;
        EXPECT_EQ(UIManager::TipoDePiloto(), c.spanish);
        Globals::Idioma = 2;
        EXPECT_EQ(UIManager::TipoDePiloto(), "");
        EXPECT_EQ(UIManager::rankBadgeIndex(c.rank), c.badge);
    }
    Globals::restoreInitialState();
}

TEST(Catalogue, DescriptionsFollowTheLanguage) {
    Globals::Idioma = 1;
    EXPECT_EQ(UIManager::GetWeaponProperties_IDDescripcion()[0],
              "BLASTER SIMPLE CON UN \nALTA PRECISION Y UN MUY BUEN \nDAÑO");
    EXPECT_EQ(UIManager::GetItemsProperties_DescripcionID()[3],
              "BOMBA DE DAÑO-MASSIVO\nDESTRUYE TODAS LAS NAVES EN EL JUEGO");
    Globals::Idioma = 0;
    EXPECT_EQ(UIManager::GetItemsProperties_DescripcionID()[8], "CLONE THAT IMITATES ANY\nMOVEMENT YOU DO");
    Globals::Idioma = 5;
    const auto none = UIManager::GetWeaponProperties_IDDescripcion();
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](const std::string& s) { return s.empty(); }));
    Globals::restoreInitialState();
}

}  // namespace

}  // namespace gs::test
