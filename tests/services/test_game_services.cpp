// The game services on the real scene with the offline stand-in: one sign-in for the leaderboard and the
// achievements, the main menu's leaderboard button signed in and out, scores and achievements kept in the
// save across runs, and unconfirmed achievements sent again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/PrefsArray.h"
#include "missions/Logros.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Text.h"
#include "services/SocialScirpt.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

// Counts what the game sends to the platform.
class CountingServices : public OfflineGameServices {
  public:
    using OfflineGameServices::OfflineGameServices;
    // Starts at zero in each new object, so after a restart with fresh services it counts that
    // run's reports alone.
    int progressReports = 0;
    void reportProgress(const std::string& id, double progress, std::function<void(bool)> done) override {
        ++progressReports;
        // The count rises before the call is passed on, so a report that then fails is counted
        // too.
        OfflineGameServices::reportProgress(id, progress, std::move(done));
    }
};

class GameServicesOnScene : public GameSceneTest {
  protected:
    // The member initializers have already run when this body starts, so `services` exists here,
    // and it is registered before a test loads the scene.
    GameServicesOnScene() { setGameServices(services.get()); }
    ~GameServicesOnScene() override {
        // The world goes first, while `services` is still alive, and the raw pointer is
        // unregistered before the member it points to is destroyed.
        world.reset();
        setGameServices(nullptr);
    }
    // Looked up on each call because restart() replaces the world; a pointer kept across a restart
    // would dangle. Needs a loaded scene, as nothing is checked for null.
    Logros* logros() const { return world->find("Social")->getComponent<Logros>(); }
    // The game closed and opened again on the same save, with the platform's state as `fresh` leaves it.
    void restart(bool freshServices = true) {
        world.reset();
        if (freshServices) {
            // This assignment destroys the old object, so the new pointer has to be registered
            // before the next scene is built. `store` is left alone, which is how the save carries
            // over.
            services = std::make_unique<CountingServices>(Logros::accountIds());
            setGameServices(services.get());
        }
        world = std::make_unique<World>();
        loadGame();
        frames(3);
    }
    GameObject* menuButton(const char* name) const {
        return &screen("MenuPrincipal")->transform().find(name)->gameObject();
    }
    bool boardShown() const {
        return world->find("ServiceCards")->transform().find("BoardCard")->gameObject().activeSelf();
    }

    std::unique_ptr<CountingServices> services = std::make_unique<CountingServices>(Logros::accountIds());
    LogCapture log;
};

TEST_F(GameServicesOnScene, TheLeaderboardAndTheAchievementsShareOneSignIn) {
    loadGame();
    frames(3);
    EXPECT_EQ(services->signInsStarted(), 1);
    EXPECT_TRUE(log.contains("Authenticate"));
    EXPECT_TRUE(log.contains("Inicio fue exitoso"));
    EXPECT_TRUE(log.contains("EXISTEN 5 LOGROS"));

    // The flag would only matter to a new attempt. The count staying at 1 shows that the rebuilt
    // scene made none.
    services->signInSucceeds = false;
    restart(false);  // the same platform, already answered
    EXPECT_EQ(services->signInsStarted(), 1);

    // Without this, the "EXISTEN 5 LOGROS" line from the successful sign-in would break the last
    // check.
    log.clear();
    services = std::make_unique<CountingServices>(Logros::accountIds());
    services->signInSucceeds = false;
    setGameServices(services.get());
    // Passing true here would swap the failing services for new ones without the flag set above.
    restart(false);
    EXPECT_TRUE(log.contains("Failed to authenticate"));
    EXPECT_TRUE(log.contains("Fallo en la autentication"));
    EXPECT_FALSE(log.contains("EXISTEN"));
}

TEST_F(GameServicesOnScene, TheScoreButtonShowsTheBoardSignedInAndSaysNotAvailableSignedOut) {
    loadGame();
    frames(3);
    seconds(0.5f);
    press(menuButton("Score"));
    ASSERT_TRUE(services->signedIn());
    ASSERT_FALSE(at(screen("MenuPrincipal"), "Notice")->activeSelf());
    ASSERT_EQ(services->boardOnScreen(), "gridstorm-best-scores");
    ASSERT_TRUE(boardShown());
    // press() lays out only the object named "Canvas"; the card sits on another canvas, which
    // needs its own layout before the button's centre is read.
    world->find("ServiceCards")->getComponent<Canvas>()->layOut();
    press(&world->find("ServiceCards")->transform().find("BoardCard/Close")->gameObject());
    EXPECT_FALSE(boardShown());

    services->signOut();
    press(menuButton("Score"));
    EXPECT_FALSE(boardShown());
    GameObject* notice = at(screen("MenuPrincipal"), "Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(notice->getComponent<Text>()->text.empty());
}

TEST_F(GameServicesOnScene, AReportedScoreOutlivesTheRunAsTheBest) {
    loadGame();
    frames(3);
    SocialScirpt* social = SocialScirpt::social;
    ASSERT_NE(social, nullptr);
    social->ReportScore(18'250, social->leaderboardID);
    frames(2);
    EXPECT_TRUE(log.contains("Reporting score 18250 on leaderboard gridstorm-best-scores"));
    EXPECT_TRUE(log.contains("Reported score to leaderboard successfully"));

    restart();
    // The new services have not seen 18250, so when 9000 is sent and the best is still 18250, that
    // figure came from the save.
    SocialScirpt::social->ReportScore(9'000, SocialScirpt::social->leaderboardID);
    frames(2);
    EXPECT_EQ(services->best(SocialScirpt::social->leaderboardID), 18'250);
    // The saved record score goes the same way.
    store.setInt("Record Score", 20'000);
    // Takes no score: it sends the stored record, and 20000 beats 18250, so the best moves up.
    SocialScirpt::social->reportScore();
    frames(2);
    EXPECT_EQ(services->best(SocialScirpt::social->leaderboardID), 20'000);
}

TEST_F(GameServicesOnScene, AnAchievementIsConfirmedOnceAndTheConfirmationOutlivesTheRun) {
    loadGame();
    frames(3);
    // Reported before any load of the flags: the lists follow the account's identifiers.
    logros()->ReportarLogro(2);
    // Sent again before a frame has run, yet only one report may reach the platform.
    logros()->ReportarLogro(2);
    frames(2);
    EXPECT_EQ(services->progressReports, 1);
    EXPECT_TRUE(log.contains("Logro Alcanzado"));
    ASSERT_EQ(logros()->logrosReportados.size(), 5u);
    EXPECT_TRUE(logros()->logrosReportados[2]);
    // Reads the saved copy, since the next run has only that to go by. Index 2 is the third of
    // five flags.
    EXPECT_EQ(PrefsArray::getBoolArray("LogrosReportados"),
              (std::vector<bool>{false, false, true, false, false}));

    restart();
    logros()->CargarLogros();
    frames(2);
    EXPECT_EQ(services->progressReports, 0) << "a confirmed one is not sent again";
    EXPECT_TRUE(logros()->LogrosRealizados[2]);
    EXPECT_TRUE(logros()->logrosReportados[2]);
}

TEST_F(GameServicesOnScene, AFailedReportIsSentAgainByTheNextLoad) {
    loadGame();
    frames(3);
    services->reportsFail = true;
    logros()->ReportarLogro(1);
    frames(2);
    EXPECT_TRUE(log.contains("Fallo En el reporte del logro"));
    // Reached but not reported is the state a failed report must leave in the save, because the
    // next load picks out what to resend by it.
    EXPECT_EQ(PrefsArray::getBoolArray("LogrosRealizados")[1], true);
    EXPECT_EQ(PrefsArray::getBoolArray("LogrosReportados")[1], false);

    // `reportsFail` was set on the object replaced here, so the resend can succeed.
    restart();
    logros()->CargarLogros();
    frames(2);
    EXPECT_EQ(services->progressReports, 1);
    EXPECT_TRUE(logros()->logrosReportados[1]);
    EXPECT_EQ(PrefsArray::getBoolArray("LogrosReportados")[1], true);
}

TEST_F(GameServicesOnScene, SavedFlagListsOfAnotherLengthAreFittedToTheIdentifiers) {
    // One length below the five identifiers and one above, so the lists must grow in one pass and
    // be cut in the other.
    for (size_t saved : {size_t{3}, size_t{8}}) {
        SCOPED_TRACE(saved);
        std::vector<bool> reached(saved, false);
        reached[0] = true;
        PrefsArray::setBoolArray("LogrosRealizados", reached);
        PrefsArray::setBoolArray("LogrosReportados", std::vector<bool>(saved, false));
        // Comes after the flags are written, so the new scene finds them, and gives each pass its
        // own report count.
        restart();
        logros()->CargarLogros();
        frames(2);
        EXPECT_EQ(logros()->LogrosRealizados.size(), 5u);
        EXPECT_EQ(logros()->logrosReportados.size(), 5u);
        EXPECT_EQ(services->progressReports, 1) << "only the reached, unconfirmed one";
        EXPECT_TRUE(logros()->logrosReportados[0]);
    }
}

TEST_F(GameServicesOnScene, ASecondCopyGivesWayAndLeavesNoneRegistered) {
    loadGame();
    SocialScirpt* first = SocialScirpt::social;
    ASSERT_NE(first, nullptr);
    world->createObject("Social 2")->addComponent<SocialScirpt>();
    frames(1);
    // The static pointer is null rather than aimed at the newcomer, so users of `social` must
    // allow for null. `first` must not be used from here on, as its component has left its object.
    EXPECT_EQ(SocialScirpt::social, nullptr);
    EXPECT_EQ(world->find("Social")->getComponent<SocialScirpt>(), nullptr);
}

}  // namespace
}  // namespace gs::test
