// The infinite mode, from the mode menu's third card: the levels it moves through and when, the one life it
// is played with, and a retry from its lost screen.

#include "game/Controls.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

// Reaches the mode through the real menus and follows it through the game's own state and its log.
// The log capture lasts for the whole test, so the counts taken from it grow and have to be
// compared with an earlier count.
class InfiniteMode : public GameSceneTest {
  protected:
    // Main menu, mode menu, third mode: returns once the mode has begun.
    void startFromTheModeMenu() {
        press(at(screen("MenuPrincipal"), "Play"));
        seconds(0.1f);
        press(at(screen("MenuModoJuego"), "Mode2"));
        playFromLoadout();
        // The wait is limited to 100 frames, so a mode that does not begin ends in a failed
        // assertion instead of an endless loop. That assertion leaves only this helper; the
        // calling test continues.
        for (int i = 0; i < 100 && gc()->levelStarted() != GameController::kInfiniteLevel; ++i) frames(1);
        ASSERT_EQ(gc()->levelStarted(), GameController::kInfiniteLevel);
        ASSERT_TRUE(Globals::InfiniteMode);
    }
    // Looks the ship up on each call instead of keeping a pointer. The tagged object has to exist,
    // as the result of the search is used at once.
    PlayerController* ship() const {
        return world->findWithTag(links::kPlayerTag)->getComponent<PlayerController>();
    }
    int directorsStarted() const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test. Its true or false is added as 1 or 0.
        for (const auto& l : log.lines()) n += l.text.rfind("\nSpawn", 0) == 0;
        return n;
    }
    // Advances whole frames, so it may stop slightly after the requested time.
    void until(float t) {
        while (Time::time() < t) frames(1);
    }

    LogCapture log;
};

}  // namespace

TEST_F(InfiniteMode, ItMovesToALevelOfTheUnlockedOnesEveryNinetySecondsWithANewDirector) {
    loadGame();
    // Only the first batch is open, up to level 20, which fixes the ranges expected below. It has
    // to be set before the mode starts and draws its first level.
    Globals::NivelMaximo = {20, 0, 0, 0, 0};
    startFromTheModeMenu();
    const float began = Time::time();
    const int first = Globals::Nivel;
    // The opening level comes from a different range than the later ones: 5 to 14 here, 1 to 3
    // after each change.
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 14);
    EXPECT_EQ(directorsStarted(), 1);
    ship()->shieldActive(400);  // it has to last the three minutes

    for (const float change : {90.0f, 180.0f}) {
        SCOPED_TRACE(change);
        const int before = Globals::Nivel;
        const int directors = directorsStarted();
        // Stopping a tenth of a second on either side pins the change to its moment and leaves
        // room for the length of a frame.
        until(began + change - 0.1f);
        EXPECT_EQ(Globals::Nivel, before);
        EXPECT_EQ(directorsStarted(), directors);
        until(began + change + 0.1f);
        // A draw from 1 to 3 may repeat the current level, so the additional director, not a
        // different Nivel, proves that the change took place.
        EXPECT_EQ(directorsStarted(), directors + 1);
        // Up to three minutes it draws from 5 to 15 % of the highest open level, 20.
        EXPECT_GE(Globals::Nivel, 1);
        EXPECT_LE(Globals::Nivel, 3);
        // The spawn index counts from zero, so levels 1 to 3 correspond to 0 to 2.
        EXPECT_GE(gc()->SpawnActual, 0);
        EXPECT_LE(gc()->SpawnActual, 2);
    }
    EXPECT_FALSE(gc()->GameOver);
    EXPECT_FALSE(log.contains("No se puede cargar este stage "));
}

TEST_F(InfiniteMode, ItsFirstDeathEndsItLostAndARetryFromTheLostScreenPlaysItAgain) {
    loadGame();
    Globals::Vidas = 3;
    Globals::NivelMaximo = {8, 0, 0, 0, 0};
    startFromTheModeMenu();
    EXPECT_LE(Globals::Nivel, 8) << "only unlocked levels";
    seconds(2);
    ship()->morir();
    seconds(1);
    EXPECT_TRUE(gc()->GameOver);
    EXPECT_EQ(Globals::Vidas, 2) << "one life spent, as a normal level spends it";
    EXPECT_FALSE(Globals::InfiniteMode);
    // The drawn level has been replaced by the mode's own number, so the restart below enters the
    // infinite mode again and not the single level that was being played.
    EXPECT_EQ(Globals::Nivel, GameController::kInfiniteLevel);
    GameObject* lost = screen("GameOverMenu");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(screens()->losses, 1);

    seconds(3);
    press(at(lost, "Restart"));
    playFromLoadout();
    // GameOver is still set from the lost round, and its clearing marks the new one. The limit of
    // 150 frames keeps a failed retry from hanging.
    for (int i = 0; i < 150 && gc()->GameOver; ++i) frames(1);
    EXPECT_FALSE(gc()->GameOver);
    EXPECT_EQ(gc()->levelStarted(), GameController::kInfiniteLevel);
    EXPECT_TRUE(Globals::InfiniteMode);
    // One entry for the first start and one for the retry; levels drawn during play add none.
    EXPECT_EQ(screens()->levelsPlayed, (std::vector<int>{-1, -1}));
    EXPECT_FALSE(log.contains("No se puede cargar este stage "));
}

// Needs no scene: both functions are called directly, with NivelMaximo as the only state set.
TEST(InfiniteModeLevels, TheShareOfTheOpenLevelsGrowsWithTimeAndADrawStaysPlayable) {
    StaticStateGuard guard;
    // Each band includes its upper end: 210 seconds still give 0.05 to 0.15, and 210.5 give 0.15
    // to 0.2. After 1200 seconds the share stays at 0.8 to 1 for good.
    const struct {
        float seconds, low, high;
    } shares[] = {{90, 0.05f, 0.15f}, {210, 0.05f, 0.15f}, {210.5f, 0.15f, 0.2f},
                  {300, 0.15f, 0.2f}, {660, 0.35f, 0.4f},  {930, 0.5f, 0.6f},
                  {1200, 0.8f, 0.9f}, {1200.5f, 0.8f, 1},  {5000, 0.8f, 1}};
    for (const auto& c : shares) {
        const auto [low, high] = ControlInfinite::levelShare(c.seconds);
        EXPECT_FLOAT_EQ(low, c.low) << c.seconds;
        EXPECT_FLOAT_EQ(high, c.high) << c.seconds;
    }
    // A draw is held between 1 and the highest open level. With batches open to 20 and 41, a 45
    // becomes 41 and a 30 stays. With nothing open the result is 1, and a last batch won at 101
    // still gives 100.
    const struct {
        std::vector<int> unlocked;
        int drawn, played;
    } draws[] = {{{20, 0, 0, 0, 0}, 25, 20},  {{20, 0, 0, 0, 0}, 0, 1}, {{20, 41, 0, 0, 0}, 30, 30},
                 {{20, 41, 0, 0, 0}, 45, 41}, {{0, 0, 0, 0, 0}, 5, 1},  {{20, 40, 60, 80, 101}, 120, 100}};
    for (const auto& c : draws) {
        Globals::NivelMaximo = c.unlocked;
        EXPECT_EQ(ControlInfinite::playable(c.drawn), c.played) << c.drawn;
    }
}

}  // namespace gs::test
