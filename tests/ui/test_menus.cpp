// The menu road on the real scene: the main and mode menus, the back key, the level map's overview, pages,
// pop-ups, stars and locks, and the labels read from the language lines. Every press is a finger on the
// button where it shows.

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/LenguajeController.h"
#include "support/GameSceneFixture.h"
#include "ui/GameWonMenu.h"
#include "ui/MenuNiveles.h"
#include "ui/RankBadges.h"

namespace gs::test {
namespace {

// Fixture for the menu tests. The helpers look everything up afresh on each call, because several
// tests replace world halfway and any pointer kept from the old one would dangle.
class Menus : public GameSceneTest {
  protected:
    AudioManager* audio() const { return world->find("AudioManager")->getComponent<AudioManager>(); }
    static bool shown(GameObject* o) { return o && o->activeInHierarchy(); }
    // Counts the Canvas's direct children by exact clone name, so a screen that was opened twice
    // shows as 2, which a plain lookup by name could not tell from 1.
    int count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : world->find("Canvas")->children()) n += o->name() == name + "(Clone)";
        return n;
    }
    // The map opened from the screen manager, its overview up.
    GameObject* openMap() {
        // The test on the stars calls this twice in one world; by the second call the main menu
        // has gone, hence the null check.
        if (GameObject* home = screen("MenuPrincipal")) world->destroy(home);  // the start-up's main menu
        screens()->OnMenuNiveles();
        seconds(1.5f);
        return screen("MenuNiveles");
    }
    // Levels count from 1, buttons from 0 within a batch of 20, and the button numbers run on
    // across the two groups: level 7 is Lote1/Nivel6, level 13 is Lote2/Nivel12. Level 21 would
    // give Lote1/Nivel0 again, so the right batch must be on the page first.
    GameObject* levelButton(GameObject* map, int level) {
        const int id = (level - 1) % 20;
        return at(map, cat("SelectorNiveles/Content/", id < 10 ? "Lote1" : "Lote2", "/Nivel", id));
    }
    // Gives the colours in the order Star0 to Star2, whether or not the stars are showing;
    // visibility has to be checked apart.
    std::vector<Color> stars(GameObject* button) {
        std::vector<Color> c;
        for (int k = 0; k < 3; ++k)
            c.push_back(at(button, cat("Stars/Star", k))->getComponent<Image>()->color);
        return c;
    }
    // Matches a whole entry of the sounds played so far. The list keeps growing, so a test clears
    // it just before the press it wants to judge.
    bool played(const std::string& what) const {
        const auto& p = audio()->played;
        return std::find(p.begin(), p.end(), what) != p.end();
    }
};

TEST_F(Menus, TheGameOpensOnTheMainMenuAndEachModeLeadsWhereItSays) {
    loadGame();
    ASSERT_NE(screen("MenuPrincipal"), nullptr);
    press(at(screen("MenuPrincipal"), "Play"));
    seconds(0.1f);
    EXPECT_EQ(screen("MenuPrincipal"), nullptr);
    GameObject* modes = screen("MenuModoJuego");
    ASSERT_NE(modes, nullptr);

    // Mode 0: the level map, 0.5 s after the press and 0.5 s more for the map; a second press meanwhile
    // does nothing.
    press(at(modes, "Mode0"));
    press(at(modes, "Mode1"));
    // The two waits of 0.5 s make 1.0 s, so the map is up with 0.2 s to spare.
    seconds(1.2f);
    EXPECT_EQ(screen("MenuModoJuego"), nullptr);
    EXPECT_EQ(count("MenuNiveles"), 1);
    EXPECT_EQ(gc()->levelStarted(), 0);

    // Mode 1: the current level's loadout at once.
    world = std::make_unique<World>();
    // The world has just been replaced, so modes and every other pointer from before are dead and
    // the screens are looked up again.
    loadGame();
    press(at(screen("MenuPrincipal"), "Play"));
    seconds(0.1f);
    Globals::Nivel = 3;
    // One entry per batch. In the first batch it is the highest open level, and 0 marks a batch
    // that is still locked. It is set after loadGame, which leaves a fresh save's values here.
    Globals::NivelMaximo = {3, 0, 0, 0, 0};
    press(at(screen("MenuModoJuego"), "Mode1"));
    seconds(1);
    EXPECT_EQ(gc()->levelStarted(), 0);
    playFromLoadout();
    EXPECT_EQ(gc()->levelStarted(), 3);
    EXPECT_EQ(count("Juego"), 1);

    // Mode 2: the infinite mode's loadout, then the mode from one of the unlocked levels.
    world = std::make_unique<World>();
    loadGame();
    Globals::NivelMaximo = {3, 0, 0, 0, 0};
    press(at(screen("MenuPrincipal"), "Play"));
    seconds(0.1f);
    press(at(screen("MenuModoJuego"), "Mode2"));
    seconds(1);
    EXPECT_EQ(gc()->levelStarted(), 0);
    playFromLoadout();
    EXPECT_EQ(gc()->levelStarted(), GameController::kInfiniteLevel);
    EXPECT_TRUE(Globals::InfiniteMode);
    // The draw is random but cannot give less than 5, so with 3 as the highest open level each
    // outcome is brought down to 3 and the test can expect one exact value.
    EXPECT_EQ(Globals::Nivel, 3);  // drawn from 5 to 14, and level 3 is the highest open
    EXPECT_EQ(count("Juego"), 1);
}

TEST_F(Menus, TheScoreAndSocialButtonsAnswerThroughTheOfflineStandInsAndTheMenuStays) {
    OfflineGameServices signedOut;
    signedOut.signInSucceeds = false;
    setGameServices(&signedOut);
    struct Restore {
        // Locals are destroyed in reverse order, so this takes the pointer back before signedOut
        // itself goes, also when an assertion leaves the test early.
        ~Restore() { setGameServices(nullptr); }
    } restore;
    loadGame();
    GameObject* home = screen("MenuPrincipal");
    seconds(0.5f);
    Text* notice = at(home, "Notice")->getComponent<Text>();
    EXPECT_FALSE(shown(notice->gameObject()));
    LogCapture log;
    press(at(home, "Score"));
    EXPECT_TRUE(shown(notice->gameObject()));
    EXPECT_EQ(notice->text, "no disponible");
    EXPECT_TRUE(log.contains("leaderboard not available: the player is not signed in to the game services"));

    // The app link does not take the player away, so the web address follows at once.
    press(at(home, "Social"));
    // Both addresses must be tried, once each: the app link first, then the web address as its
    // fallback.
    EXPECT_EQ(log.count("open address: gridstorm-social://maker"), 1);
    EXPECT_EQ(log.count("open address: https://example.com/gridstorm"), 1);
    EXPECT_EQ(notice->text, "Abriendo https://example.com/gridstorm");
    seconds(3.5f);
    EXPECT_FALSE(shown(notice->gameObject()));
}

TEST_F(Menus, TheBackKeyActsAHundredthOfASecondAfterThePressAndOnce) {
    loadGame();
    press(at(screen("MenuPrincipal"), "Play"));
    seconds(0.1f);
    ASSERT_NE(screen("MenuModoJuego"), nullptr);
    // Pose 9 serves as a marker: going back sets the pose to 0, so the pose tells on which frame
    // the back key took effect.
    gc()->CambioDeCamara(9);
    Input::pressBack();
    frames(1);  // the physics step reads it; the back waits 0.01 s
    EXPECT_EQ(gc()->lastCameraPose(), 9);
    // A frame lasts 0.02 s, so the wait of 0.01 s is over by the next one.
    frames(1);
    EXPECT_EQ(gc()->lastCameraPose(), 0);
    Input::pressBack();  // a second press while the menu goes
    seconds(1.5f);
    EXPECT_EQ(screen("MenuModoJuego"), nullptr);
    // Had the second press been taken as well, a second main menu would have been opened.
    EXPECT_EQ(count("MenuPrincipal"), 1);
}

TEST_F(Menus, AFreshSaveShowsLevelOneOpenWithoutStarsAndTheRestLocked) {
    loadGame();
    ASSERT_EQ(Globals::NivelMaximo, (std::vector<int>{1, 0, 0, 0, 0}));
    GameObject* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(shown(at(map, "Niveles")));
    // The field is spelt with ñ but the scene object without it, so the path must use the plain n.
    EXPECT_EQ(map->getComponent<MenuNiveles>()->Pestañas.get(), at(map, "Niveles/Pestanas"));
    // The open batch, with highest level 1, and the four locked ones, with 0, must all read 00:
    // progress is the highest open level less one, and a locked batch does not drop below zero.
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(at(map, cat("Niveles/Pestanas/Pestana", b, "/Progress"))->getComponent<Text>()->text,
                  "00/20");
    press(at(map, "Niveles/Pestanas/Pestana0"));
    EXPECT_TRUE(shown(at(map, "SelectorNiveles")));
    EXPECT_FALSE(shown(at(map, "Niveles")));
    GameObject* one = levelButton(map, 1);
    EXPECT_EQ(at(one, "Number")->getComponent<Text>()->text, "1");
    EXPECT_FALSE(shown(at(one, "Lock")));
    // Stars belong to won levels; level 1 is open but not yet won, so it shows neither lock nor
    // stars.
    EXPECT_FALSE(shown(at(one, "Stars")));
    for (int level = 2; level <= 20; ++level) {
        EXPECT_TRUE(shown(at(levelButton(map, level), "Lock"))) << level;
        EXPECT_FALSE(shown(at(levelButton(map, level), "Stars"))) << level;
    }
}

TEST_F(Menus, WonLevelsShowTheirStarsAndTheProgressCountsThem) {
    loadGame();
    // The index is the level less one: these give level 2 two stars, level 3 three and level 13
    // one.
    Globals::EstrellasNivel[1] = 2;
    Globals::EstrellasNivel[2] = 3;
    Globals::EstrellasNivel[12] = 1;
    struct Case {
        int highest;
        const char* progress;
    };
    // Highest 10 means levels 1 to 9 are won, hence 09. Highest 21 lies one past the batch, which
    // is how a batch with all 20 levels won is stored.
    for (const Case c : {Case{10, "09/20"}, Case{21, "20/20"}}) {
        Globals::NivelMaximo = {c.highest, 0, 0, 0, 0};
        GameObject* map = openMap();
        EXPECT_EQ(at(map, "Niveles/Pestanas/Pestana0/Progress")->getComponent<Text>()->text, c.progress);
        press(at(map, "Niveles/Pestanas/Pestana0"));
        const Color blue = map->getComponentInChildren<MenuSelectorNiveles>(true)->EstrellasAzul;
        const Color white{1, 1, 1, 1};
        EXPECT_EQ(stars(levelButton(map, 2)), (std::vector<Color>{white, white, blue}));
        EXPECT_EQ(stars(levelButton(map, 3)), (std::vector<Color>{white, white, white}));
        // Level 1 is won in both cases with no stars recorded, so its stars do show, all three in
        // the blue of an unearned one.
        EXPECT_EQ(stars(levelButton(map, 1)), (std::vector<Color>{blue, blue, blue}));
        // Level 13 has a star on record in both cases, but it may show only once the level counts
        // as won: hidden at highest 10, shown at 21.
        EXPECT_EQ(shown(at(levelButton(map, 13), "Stars")), c.highest > 13);
        world->destroy(map);
        frames(1);
    }
}

TEST_F(Menus, OnlyALevelUpToTheBatchsHighestOpensAndOnlyOnce) {
    loadGame();
    Globals::NivelMaximo = {6, 0, 0, 0, 0};
    GameObject* map = openMap();
    press(at(map, "Niveles/Pestanas/Pestana0"));
    audio()->played.clear();
    press(levelButton(map, 7));
    // Longer than the 4.1 s or so an accepted press needs to reach the loadout, so a level opened
    // late would be noticed too.
    seconds(5);
    EXPECT_TRUE(played("PlayOnClick refused"));
    EXPECT_EQ(gc()->levelStarted(), 0);
    EXPECT_EQ(Globals::Nivel, 1);

    // The page was filled while 6 was the highest and is not reopened, yet level 7 now answers:
    // the limit is read at the press.
    Globals::NivelMaximo = {7, 0, 0, 0, 0};
    press(levelButton(map, 7));
    // The level is chosen at the press itself, well before the map leaves.
    EXPECT_EQ(Globals::Nivel, 7);
    // While the map leaves, neither another level, the page's back nor the back key does anything.
    press(levelButton(map, 3));
    Input::pressBack();
    press(at(map, "SelectorNiveles/Content/Back"));
    seconds(3.5f);
    EXPECT_EQ(gc()->levelStarted(), 0);
    seconds(0.8f);  // about 4.1 s after the press, the loadout is up
    EXPECT_EQ(screen("MenuNiveles"), nullptr);
    ASSERT_NE(screen("AnteJuego"), nullptr);
    playFromLoadout();
    EXPECT_EQ(gc()->levelStarted(), 7);
    // The back key pressed while the map was leaving would have brought a main menu here.
    EXPECT_EQ(count("MenuPrincipal"), 0);
    EXPECT_EQ(count("Juego"), 1);
    EXPECT_EQ(screens()->levelsPlayed, (std::vector<int>{7}));
}

TEST_F(Menus, NextAfterAWinShowsThePageAndRevealsTheNewLevelOnlyWhenItIsNew) {
    struct Case {
        int highest;
        bool reveal;
    };
    // After a win on level 5, level 6 is new when 5 was the highest open level, but was open
    // already at 9.
    for (const Case c : {Case{5, true}, Case{9, false}}) {
        SCOPED_TRACE(c.highest);
        world = std::make_unique<World>();
        loadGame();
        Globals::NivelMaximo = {c.highest, 0, 0, 0, 0};
        Globals::Nivel = 5;
        screens()->OnGameWin();
        seconds(1);
        audio()->played.clear();
        press(at(screen("GameWonMenu"), "Next"));
        // At 1.1 s after the press the map is up with its page still hidden; 0.6 s later the page
        // shows.
        seconds(0.6f + 0.5f);
        GameObject* map = screen("MenuNiveles");
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(shown(at(map, "SelectorNiveles")));
        seconds(0.6f);
        EXPECT_TRUE(shown(at(map, "SelectorNiveles")));
        GameObject* six = levelButton(map, 6);
        EXPECT_EQ(six->getComponent<Animator>()->getBool("NewLevel"), c.reveal);
        EXPECT_EQ(at(six, "Lock")->getComponent<Animator>()->getBool("T"), c.reveal);
        EXPECT_EQ(played("PlaySEOnMusic 13"), c.reveal);
        // The flag also fits level 7's lock: from 5 the win opens just level 6, while at 9 level 7
        // was open before.
        EXPECT_EQ(shown(at(levelButton(map, 7), "Lock")), c.reveal);  // 7 stays shut after winning 5 at 5
    }
}

TEST_F(Menus, ALockedBatchShowsThePopUpWithTheItemsItNeedsAndBackClosesItFirst) {
    loadGame();
    GameObject* map = openMap();
    audio()->played.clear();
    press(at(map, "Niveles/Pestanas/Pestana1"));
    EXPECT_TRUE(played("PlayOnClick refused"));
    EXPECT_TRUE(shown(at(map, "VentanaEmergente")));
    EXPECT_FALSE(shown(at(map, "SelectorNiveles")));
    // This batch needs two items, 2 and 3, and uses the pair of icons; the last batch needs item 8
    // alone and uses the single one. Each layout has to hide the other's icons.
    EXPECT_TRUE(shown(at(map, "VentanaEmergente/IconA")));
    EXPECT_TRUE(shown(at(map, "VentanaEmergente/IconB")));
    EXPECT_FALSE(shown(at(map, "VentanaEmergente/Icon")));
    EXPECT_EQ(at(map, "VentanaEmergente/IconA")->getComponent<Image>()->sprite.texture,
              screens()->SendSprite(2).texture);

    // One back press closes the pop-up and nothing else.
    Input::pressBack();
    // The same wait in which a back press on the overview, further down, reaches the main menu, so
    // a press that went too far would show.
    seconds(1.5f);
    EXPECT_FALSE(shown(at(map, "VentanaEmergente")));
    EXPECT_EQ(screen("MenuNiveles"), map);

    press(at(map, "Niveles/Pestanas/Pestana4"));
    EXPECT_TRUE(shown(at(map, "VentanaEmergente/Icon")));
    EXPECT_FALSE(shown(at(map, "VentanaEmergente/IconA")));
    EXPECT_EQ(at(map, "VentanaEmergente/Icon")->getComponent<Image>()->sprite.texture,
              screens()->SendSprite(8).texture);
    press(at(map, "VentanaEmergente/Close"));
    EXPECT_FALSE(shown(at(map, "VentanaEmergente")));

    // Back on the page returns to the overview; back on the overview leaves for the main menu.
    press(at(map, "Niveles/Pestanas/Pestana0"));
    // The page must be closed by one press and the map by a second, so each press is followed by
    // its own wait.
    Input::pressBack();
    seconds(0.2f);
    EXPECT_FALSE(shown(at(map, "SelectorNiveles")));
    EXPECT_TRUE(shown(at(map, "Niveles")));
    EXPECT_EQ(screen("MenuNiveles"), map);
    Input::pressBack();
    seconds(1.5f);
    EXPECT_EQ(screen("MenuNiveles"), nullptr);
    EXPECT_EQ(count("MenuPrincipal"), 1);
}

// The map's two spare sequences, started on the map screen: the fade's pause changes nothing, and the
// page's delay shows the page half a second later.
TEST_F(Menus, TheMapsFadeChangesNothingAndThePagesDelayShowsItHalfASecondLater) {
    loadGame();
    GameObject* map = openMap();
    auto* menu = map->getComponent<MenuNiveles>();
    // The page is still hidden, so the search is told to take in inactive objects.
    auto* page = map->getComponentInChildren<MenuSelectorNiveles>(true);
    ASSERT_FALSE(shown(at(map, "SelectorNiveles")));

    SequenceHandle fade = menu->startSequence(menu->Fade());
    EXPECT_TRUE(fade.running());
    frames(1);
    EXPECT_FALSE(fade.running());
    EXPECT_TRUE(shown(at(map, "Niveles")));
    EXPECT_FALSE(shown(at(map, "SelectorNiveles")));

    // The menu runs the page's sequence, as its own object is active while the page is not.
    SequenceHandle delay = menu->startSequence(page->delay());
    // 24 frames of 0.02 s make 0.48 s, just short of the delay; the 25th completes the 0.5 s.
    frames(24);
    EXPECT_FALSE(shown(at(map, "SelectorNiveles")));
    frames(1);
    EXPECT_TRUE(shown(at(map, "SelectorNiveles")));
    EXPECT_FALSE(delay.running());
}

// Every item picture of the map takes its icon at the icon's own size. With the game's icons, all of one
// size, each still shows at the size its layout gives it; icons of other sizes show larger or smaller.
TEST_F(Menus, TheMapsItemPicturesShowTheIconsAtTheirOwnSize) {
    for (const bool distinctSizes : {false, true}) {
        SCOPED_TRACE(distinctSizes ? "icons of nine sizes" : "the game's icons");
        world = std::make_unique<World>();
        loadGame();
        Globals::ItemsUsed[0] = true;
        // The icons are swapped before the map opens, so that it picks up the new ones. Their
        // sizes run from 40 for item 0 to 104 for item 8.
        if (distinctSizes)
            for (int k = 0; k < 9; ++k)
                screens()->ItemsSprites[size_t(k)] =
                    ui::paintSprite(40 + 8 * k, [](glm::vec2) { return glm::vec4(1); });
        GameObject* map = openMap();
        press(at(map, "Niveles/Pestanas/Pestana0"));
        const glm::vec2 first = screens()->SendSprite(0).pixelSize();
        // A failed ASSERT returns from this lambda alone, so the remaining pictures are still
        // checked.
        auto check = [&](const char* path, int item, float laidOut) {
            SCOPED_TRACE(path);
            GameObject* o = at(map, path);
            ASSERT_NE(o, nullptr);
            const Image* image = o->getComponent<Image>();
            const glm::vec2 icon = screens()->SendSprite(item).pixelSize();
            EXPECT_EQ(image->sprite.texture, screens()->SendSprite(item).texture);
            EXPECT_EQ(image->sizeDelta, icon);
            // The scale is set by item 0's size, whichever item is shown. With the nine sizes,
            // item 2 is 56 wide against 40, so a place laid out for 54 shows it at 54 * 56 / 40 =
            // 75.6; with equal icons it stays 54.
            EXPECT_NEAR(icon.x * o->transform().localScale().x, laidOut * icon.x / first.x, 1e-3f);
        };
        check("Niveles/Pestanas/Pestana1/Item1", 2, 54);
        check("Niveles/Pestanas/Pestana1/Item2", 3, 54);
        check("SelectorNiveles/Content/Lote1/Item", 0, 58);
        check("SelectorNiveles/Content/Lote2/Item", 1, 58);
        press(at(map, "SelectorNiveles/Content/Back"));
        seconds(0.2f);
        press(at(map, "Niveles/Pestanas/Pestana1"));
        check("VentanaEmergente/IconA", 2, 110);
        check("VentanaEmergente/IconB", 3, 110);
        // The pop-up is closed before the next tab is pressed, since a press goes to the button
        // where it shows.
        press(at(map, "VentanaEmergente/Close"));
        press(at(map, "Niveles/Pestanas/Pestana4"));
        check("VentanaEmergente/Icon", 8, 110);
    }
}

TEST_F(Menus, ALabelReadsItsLineAgainEachTimeItShows) {
    loadGame();
    GameObject* title = at(screen("MenuPrincipal"), "Play/Label");
    EXPECT_EQ(title->getComponent<Text>()->text, "JUGAR");
    std::vector<std::string> lines = LenguajeController::lines();
    lines[textline::Play] = "A JUGAR";
    LenguajeController::setLines(lines);
    // Switching the label off and on makes it show anew, which is when it reads its line.
    title->setActive(false);
    title->setActive(true);
    EXPECT_EQ(title->getComponent<Text>()->text, "A JUGAR");
    // The lines are static and outlast this test's world, so they are read from the file again to
    // drop the changed one.
    LenguajeController::ReadFile(1);
}

}  // namespace
}  // namespace gs::test
