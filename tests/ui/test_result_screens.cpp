// The won and lost screens on the real scene: what a win settles and saves, what unlocks, the stars kept,
// the ads asked for and the lost screen's buttons.

#include <gtest/gtest.h>

#include "game/PrefsArray.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Ad.h"
#include "services/AudioManager.h"
#include "services/LenguajeController.h"
#include "support/GameSceneFixture.h"
#include "ui/GameOverMenu.h"
#include "ui/GameWonMenu.h"

namespace gs::test {

namespace {

class ResultScreens : public GameSceneTest {
  protected:
    void SetUp() override { loadGame(); }
    std::vector<int>& ads() const { return world->find("Ads")->getComponent<Ad>()->requested; }
    AudioManager* audio() const { return world->find("AudioManager")->getComponent<AudioManager>(); }
    GameObject* wonScreen() const { return world->find("GameWonMenu(Clone)"); }
    GameObject* lostScreen() const { return world->find("GameOverMenu(Clone)"); }
    // Level 5 won five points short of rank 2, with thirty points: one rank-up to show.
    GameWonMenu* winOneRankUp() {
        Globals::Nivel = 5;
        Globals::Rango = 1;
        Globals::ExperienciaRango = 95;
        Globals::Puntos = 30;
        screens()->OnGameWin();
        frames(1);
        return wonScreen()->getComponent<GameWonMenu>();
    }
};

// The parameter is the frame rate in frames per second; the same win must come out alike at a
// coarse and a fine time step.
class WonAtFrameRate : public ResultScreens, public ::testing::WithParamInterface<int> {};

// The settlement cannot wait for the bars: one frame after the win, the globals and the store
// already hold the final rank, experience and unlocked level. From rank 1, 35 + 10000 gives 10035
// points; thirteen rank-ups use 9359 of them and leave 676 at rank 14.
TEST_P(WonAtFrameRate, ThirteenRankUpsAreSettledAndSavedWhenTheScreenOpens) {
    const int fps = GetParam();
    Globals::Nivel = 5;
    Globals::NivelMaximo = {5, 0, 0, 0, 0};
    Globals::Rango = 1;
    Globals::ExperienciaRango = 35;
    Globals::Puntos = 10000;
    screens()->OnGameWin();
    frames(1, fps);
    ASSERT_NE(wonScreen(), nullptr);
    EXPECT_EQ(Globals::Rango, 14);
    EXPECT_EQ(Globals::ExperienciaRango, 676);
    EXPECT_EQ(Globals::NivelMaximo[0], 6);
    EXPECT_EQ(store.getInt("Range"), 14);
    EXPECT_EQ(store.getInt("Experiencia"), 676);
    EXPECT_EQ(PrefsArray::getIntArray("NivelMaximo")[0], 6);

    // The bars count it all up, each rank-up taking its 4 s, and end on what was settled.
    frames(90 * fps, fps);
    // Thirteen rank-ups at 4 s each take 52 s of the 90. The count-up is display only, so it must
    // not add the points to the globals a second time.
    EXPECT_EQ(Globals::Rango, 14);
    EXPECT_EQ(Globals::ExperienciaRango, 676);
    auto* number = wonScreen()->getComponent<GameWonMenu>()->PuntosTotales.get();
    EXPECT_EQ(number->text, "0000000000676");
}
INSTANTIATE_TEST_SUITE_P(FrameRates, WonAtFrameRate, ::testing::Values(30, 120));

// A rank-up holds the full bar, then shows its backdrop and plays the next rank's effect for 3 s before
// the bars start over at the new rank.
TEST_F(ResultScreens, ARankUpShowsItsBackdropAndEffectForThreeSeconds) {
    auto* menu = winOneRankUp();
    GameObject* next = menu->NextLevel[1].get();
    auto* effect = next->getComponent<Animator>();
    ASSERT_NE(effect, nullptr);
    const auto rankShown = [&] { return menu->Level[1]->getComponent<Text>()->text; };
    int barFull = -1, firstShown = -1, lastShown = -1, rankTwo = -1;
    float biggest = 0;
    bool rankUpUnderWay = false;
    for (int f = 0; f < 50 * 12; ++f) {
        frames(1);
        if (barFull < 0 && menu->sliders[0]->fillAmount >= 1) barFull = f;
        if (barFull >= 0 && firstShown < 0) rankUpUnderWay |= menu->PTotales >= 1;
        if (rankTwo < 0 && rankShown() == "2") rankTwo = f;
        if (!menu->FondoConFade->activeSelf()) continue;
        if (firstShown < 0) firstShown = f;
        lastShown = f;
        EXPECT_TRUE(effect->getBool("T")) << f;
        biggest = std::max(biggest, next->transform().localScale().x);
    }
    ASSERT_GE(firstShown, 0);
    EXPECT_NEAR((lastShown - firstShown + 1) / 50.0f, 3.0f, 0.05f);
    EXPECT_NEAR((firstShown - barFull) / 50.0f, 0.5f, 0.05f);
    EXPECT_NEAR((rankTwo - barFull) / 50.0f, 3.5f, 0.05f);
    EXPECT_GT(biggest, 1.5f);  // the effect plays: the next rank's number swells
    EXPECT_FALSE(effect->getBool("T"));
    EXPECT_FLOAT_EQ(next->transform().localScale().x, 1);
    EXPECT_EQ(rankShown(), "2");
    EXPECT_EQ(next->getComponent<Text>()->text, "3");
    // The count-up's state: a full bar marked the rank-up, which then started the bar over; it ends on
    // the summary with the rank's 25 left over shown.
    EXPECT_TRUE(rankUpUnderWay);
    frames(50 * 10);
    EXPECT_LT(menu->PTotales, 1);
    EXPECT_EQ(menu->idSlider_Actual, 3);
    EXPECT_EQ(menu->PuntosActuales, 25);
    EXPECT_FLOAT_EQ(menu->ValorAnterior, menu->sliders[3]->fillAmount);
}

// The rank-up's banner is in the game's language.
TEST_F(ResultScreens, TheRankUpBannerSpeaksTheGamesLanguage) {
    for (const auto& [language, banner] : {std::pair{1, "¡NUEVO RANGO!"}, {0, "RANK UP!"}}) {
        SCOPED_TRACE(banner);
        world = std::make_unique<World>();
        LenguajeController::languageForRun = language;
        loadGame();
        GameObject* backdrop = winOneRankUp()->FondoConFade.get();
        for (int f = 0; f < 50 * 12 && !backdrop->activeSelf(); ++f) frames(1);
        ASSERT_TRUE(backdrop->activeSelf());
        EXPECT_EQ(at(backdrop, "RankUp")->getComponent<Text>()->text, banner);
    }
}

TEST_F(ResultScreens, AWonScreenSettlesOnceFadedInAndCountedUp) {
    startLevel(1);
    gc()->endDirector();
    Globals::Puntos = 188;
    gc()->Win();
    int f = 0;
    while (!wonScreen() && f++ < 50 * 30) frames(1);
    ASSERT_NE(wonScreen(), nullptr) << "the fly-out never ended";
    auto* won = wonScreen()->getComponent<GameWonMenu>();
    EXPECT_FALSE(screens()->resultScreenSettled());  // it has only begun to fade in
    f = 0;
    while (!screens()->resultScreenSettled() && f++ < 50 * 30) frames(1);
    ASSERT_TRUE(screens()->resultScreenSettled());
    EXPECT_GT(f, 50 * 4);  // the bars take their seconds
    // What a player reads there: every part opaque, the total bar filled to the experience now held.
    for (GameObject* part : wonScreen()->children())
        if (auto* image = part->getComponent<Image>()) {
            EXPECT_EQ(image->color.w, 1) << part->name();
        }
    EXPECT_EQ(won->PuntosTotales->text, GameWonMenu::paddedPoints(Globals::ExperienciaRango));
    EXPECT_GT(Globals::ExperienciaRango, 0);
    EXPECT_NEAR(won->sliders[3]->fillAmount, float(Globals::ExperienciaRango) / Globals::NextRango(), 1e-3f);
}

// settleExperience works on the globals alone and needs no scene. They outlive the test, so the
// initial state is put back at the end.
TEST(WinSettlement, RanksRiseAsOftenAsThePointsPay) {
    struct Case {
        int rank, experience, levelPoints, missionPoints, rankAfter, experienceAfter;
    };
    // For example, 95 + 30 passes 100 and leaves 25, while 10 + 295 at rank 3 passes 300 and
    // leaves 5.
    const Case cases[] = {
        {1, 30, 60, 0, 1, 90},                              // short of 100: no rank-up
        {1, 95, 30, 0, 2, 25},                              // the excess is carried
        {1, 0, 100, 0, 2, 0},                               // exactly the requirement
        {1, 35, 10000, 0, 14, 676}, {3, 10, 0, 295, 4, 5},  // missions count like the level's points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience + c.levelPoints);
        Globals::Rango = c.rank;
        Globals::ExperienciaRango = c.experience;
        GameWonMenu::settleExperience(c.levelPoints, c.missionPoints);
        EXPECT_EQ(Globals::Rango, c.rankAfter);
        EXPECT_EQ(Globals::ExperienciaRango, c.experienceAfter);
    }
    Globals::restoreInitialState();
}

// NivelMaximo has one entry for each batch of 20 levels: the highest level open in it, or 0 while
// the batch is shut. Winning level 20 as the highest open one raises the first entry to 21 and
// sets the second to 21 too.
TEST(WinUnlock, TheHighestOpenLevelOpensTheNextAndABatchEndOpensTheNextBatch) {
    struct Case {
        int level;
        std::vector<int> before, after;
    };
    // Level 100 ends the last batch, so its entry becomes 101 and no other changes. Levels 0 and
    // 101 lie outside the range and leave the list as it was.
    const Case cases[] = {
        {5, {5, 0, 0, 0, 0}, {6, 0, 0, 0, 0}},
        {3, {5, 0, 0, 0, 0}, {5, 0, 0, 0, 0}},       // an earlier level opens nothing
        {20, {20, 0, 0, 0, 0}, {21, 21, 0, 0, 0}},   // level 21 opens
        {20, {21, 30, 0, 0, 0}, {21, 30, 0, 0, 0}},  // a replay never shuts what was open
        {80, {21, 41, 61, 80, 0}, {21, 41, 61, 81, 81}},
        {100, {21, 41, 61, 81, 100}, {21, 41, 61, 81, 101}},
        {0, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {101, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Globals::NivelMaximo = c.before;
        GameWonMenu::unlockAfterWin(c.level);
        EXPECT_EQ(Globals::NivelMaximo, c.after);
    }
    Globals::restoreInitialState();
}

TEST(WinStars, ALevelKeepsTheBestStarsItEverReached) {
    Globals::CargarPuntosHastaEstrellas();
    // Levels count from 1 and the lists from 0, so index 4 is level 5. Its three thresholds run
    // from one star to three, and reaching one exactly is enough.
    const auto& t = Globals::PuntosHastaEstrellas[4];
    GameWonMenu::keepStars(5, t[2]);
    EXPECT_EQ(Globals::EstrellasNivel[4], 3);
    GameWonMenu::keepStars(5, t[0]);  // a poorer replay
    EXPECT_EQ(Globals::EstrellasNivel[4], 3);
    GameWonMenu::keepStars(6, t[0] > 0 ? Globals::PuntosHastaEstrellas[5][0] : 0);
    EXPECT_EQ(Globals::EstrellasNivel[5], 1);
    // Levels outside 1 to 100 have no slot, so even a huge score must leave the whole list
    // untouched.
    const std::vector<int> before = Globals::EstrellasNivel;
    GameWonMenu::keepStars(0, 1e9);
    GameWonMenu::keepStars(101, 1e9);
    EXPECT_EQ(Globals::EstrellasNivel, before);
    Globals::restoreInitialState();
}

TEST_F(ResultScreens, NextOpensOneLevelMapAndNothingElse) {
    Globals::Nivel = 1;
    Globals::NivelMaximo = {1, 0, 0, 0, 0};
    Globals::Puntos = 500;
    screens()->OnGameWin();
    frames(1);
    wonScreen()->getComponent<GameWonMenu>()->NextMission();
    // The first press may already have removed the screen, so it is looked up again and the second
    // press is skipped if it is gone.
    wonScreen() ? wonScreen()->getComponent<GameWonMenu>()->NextMission() : void();  // a double press
    seconds(1);
    EXPECT_EQ(wonScreen(), nullptr);
    EXPECT_EQ(Globals::Puntos, 0);
    EXPECT_EQ(gc()->levelStarted(), 0);
    // Counts the canvas's children, since a lookup by name would not reveal a second map stacked
    // on the first.
    int maps = 0;
    for (GameObject* o : world->find("Canvas")->children()) maps += o->name() == "MenuNiveles(Clone)";
    EXPECT_EQ(maps, 1);
}

TEST_F(ResultScreens, TheLostScreenAsksForTheBannerAndMaybeAFullScreenAd) {
    // The draw is the screen's first: find seeds whose draw lands in each band.
    auto seedWhoseDraw = [](auto wanted) {
        for (uint32_t s = 1;; ++s) {
            gameRandom().seed(s);
            if (wanted(gameRandom().range(0, 20))) return s;
        }
    };
    struct Case {
        int level, lives;
        uint32_t seed;
        std::vector<int> ads;
    };
    const uint32_t low = seedWhoseDraw([](int r) { return r <= 5; });
    const uint32_t r18 = seedWhoseDraw([](int r) { return r == 18; });
    const uint32_t other = seedWhoseDraw([](int r) { return r > 5 && r != 18; });
    // Request 1 is the banner. Above level 10, with a life left, a draw of 0 to 5 adds request 2
    // and a draw of 18 adds request 3; other draws add nothing.
    const Case cases[] = {
        {10, 3, low, {1}},  // levels up to 10 ask only for the banner
        {11, 3, low, {1, 2}}, {11, 3, r18, {1, 3}}, {11, 3, other, {1}}, {11, 0, low, {1}},  // no life left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 100 + c.lives * 10 + int(c.ads.size()));
        world = std::make_unique<World>();
        loadGame();
        Globals::Nivel = c.level;
        Globals::Vidas = c.lives;
        // Clearing and seeding come after loading and right before the loss: requests made while
        // loading would be counted, and a draw made in between would shift the one under test.
        ads().clear();
        gameRandom().seed(c.seed);
        screens()->OnGameLoose();
        frames(1);
        ASSERT_NE(lostScreen(), nullptr);
        EXPECT_EQ(ads(), c.ads);
    }
}

TEST_F(ResultScreens, RestartWithoutALifeIsRefusedAndWithOneReplaysTheLevel) {
    Globals::Nivel = 2;
    Globals::NivelMaximo = {3, 0, 0, 0, 0};
    Globals::Vidas = 0;
    screens()->OnGameLoose();
    frames(1);
    auto* lost = lostScreen()->getComponent<GameOverMenu>();
    lost->Restart();
    seconds(1.5f);
    EXPECT_EQ(audio()->played.back(), "PlayOnClick refused");
    // The refused restart leaves the screen standing, which is also what keeps the lost pointer
    // usable below.
    ASSERT_NE(lostScreen(), nullptr);

    Globals::Vidas = 1;
    lost->Restart();
    // A double press with no frame in between must still lead to a single replay.
    lost->Restart();
    seconds(1.5f);
    EXPECT_EQ(lostScreen(), nullptr);
    // Restart leads to the loadout, so the level starts only once play is pressed there; the
    // earlier loss is then cleared from outcome.
    playFromLoadout();
    EXPECT_EQ(gc()->levelStarted(), 2);
    EXPECT_EQ(screens()->outcome, "");
}

// The crystal exchange is offered only by a lost screen that carries its pop-up.
TEST_F(ResultScreens, TheExchangeButtonOpensItsPopUp) {
    screens()->OnGameLoose();
    frames(1);
    GameObject* popUp = lostScreen()->getComponent<GameOverMenu>()->VentanaEmergente.get();
    ASSERT_NE(popUp, nullptr);
    // The button must be on offer from the start while its pop-up stays hidden until asked for.
    EXPECT_TRUE(lostScreen()->transform().find("Exchange")->gameObject().activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    lostScreen()->getComponent<GameOverMenu>()->ActivateVentanaEmergente();
    EXPECT_TRUE(popUp->activeSelf());
}

TEST_F(ResultScreens, TheBackKeyOnTheLostScreenLeavesForTheLevelMap) {
    Globals::Nivel = 2;
    screens()->OnGameLoose();
    frames(1);
    Input::pressBack();
    frames(1);
    EXPECT_EQ(lostScreen(), nullptr);
    // Pose 2 is the level map's camera pose, set as soon as the key is handled.
    EXPECT_EQ(gc()->lastCameraPose(), 2);
}

}  // namespace

}  // namespace gs::test
