// Advertising on the real scene under a fake clock and the offline ad service: the ad day kept or started
// again by the stored moment, the daily video limits of both networks, the counters saved as they change,
// and what the player sees: one banner, none over play, every interstitial shown, the cards' close button.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/Ads.h"
#include "services/Ad.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

const DateTime kNoon = DateTime::fromCivil(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc);

class Ads : public GameSceneTest {
  protected:
    Ads() { setClock(&clock), setAds(&service); }
    ~Ads() override {
        world.reset();
        setAds(nullptr);
        setClock(nullptr);
    }
    Ad* ad() const { return world->find("Ads")->getComponent<Ad>(); }
    // The ad day as the game stores it: the moment `hoursAgo` before now.
    std::string dayStartedHoursAgo(double hoursAgo) const {
        return std::to_string(toBinary(clock.nowUtc().addSeconds(-hoursAgo * 3600), clock));
    }
    void saveDay(const std::string& fecha, int google, int pellam) {
        store.setString("Fecha", fecha);
        store.setInt("ContadorGoogle", google);
        store.setInt("ContadorPellam", pellam);
    }
    // The game closed and opened again on the same save.
    void restart() {
        world.reset();
        world = std::make_unique<World>();
        loadGame();
    }
    // The cards lie on a canvas of their own, laid out before the finger comes down.
    void pressCard(const char* path) {
        world->find("ServiceCards")->getComponent<Canvas>()->layOut();
        press(&world->find("ServiceCards")->transform().find(path)->gameObject());
    }
    bool cardShown(const char* name) const {
        return world->find("ServiceCards")->transform().find(name)->gameObject().activeSelf();
    }

    FakeClock clock{kNoon};
    OfflineAds service{OfflineAds::Outcome::Loaded};
    LogCapture log;
};

TEST_F(Ads, TheStoredDayKeepsOrResetsTheCountersByItsRoundedDays) {
    struct Case {
        const char* what;
        std::string fecha;
        int google, pellam;  // at the start of the run
        bool saved;          // the day and counters written again at the start
    };
    const std::vector<Case> cases = {
        {"11 h ago: the same day", dayStartedHoursAgo(11), 2, 1, false},
        {"12 h ago rounds to the same day", dayStartedHoursAgo(12), 2, 1, false},
        {"13 h ago: a new day", dayStartedHoursAgo(13), 0, 0, true},
        {"the clock set back", dayStartedHoursAgo(-30), 0, 0, false},
        {"unreadable", "10/03/2026 12:00", 0, 0, true},
        {"a date-time of another format", "2026-03-10 00:00:00", 0, 0, true},
        {"missing", "", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.reset();
        world = std::make_unique<World>();
        store.deleteAll();
        if (!c.fecha.empty()) saveDay(c.fecha, 2, 1);
        loadGame();
        EXPECT_EQ(ad()->videosGoogle, c.google);
        EXPECT_EQ(ad()->videosPellam, c.pellam);
        const std::string stored = store.getString("Fecha");
        if (c.saved) {
            EXPECT_EQ(stored, dayStartedHoursAgo(0)) << "the new day starts now";
            EXPECT_EQ(store.getInt("ContadorGoogle", -1), 0);
        } else {
            EXPECT_EQ(stored, c.fecha) << "the day's start is not moved by a run within it";
            EXPECT_EQ(store.getInt("ContadorGoogle", -1), 2);
        }
    }
}

TEST_F(Ads, RunsElevenHoursApartStartANewAdDayOnceADay) {
    std::vector<int> atStart;
    for (int run = 0; run < 5; ++run) {
        restart();
        atStart.push_back(ad()->videosGoogle);
        ad()->limitePellamAd = 0;  // every video from the advertising service
        ad()->MostrarAd(3);
        clock.advanceSeconds(11 * 3600);
    }
    // Runs at 0, 11, 22, 33 and 44 h: the day starts again at 22 and 44 h.
    EXPECT_EQ(atStart, (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST_F(Ads, VideosStayUnderEachNetworksDailyLimit) {
    loadGame();
    frames(2);  // the video loads
    struct Case {
        const char* what;
        int limitGoogle, limitPellam;
        std::vector<int> googleAfterEach;  // five requests, draws 1 to 5
        int limitLines;
    };
    const std::vector<Case> cases = {
        {"no videos at all", 0, 0, {0, 0, 0, 0, 0}, 5},
        {"only the advertising service, up to 3", 3, 0, {1, 2, 3, 3, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ad()->videosGoogle = ad()->videosPellam = 0;
        ad()->limiteGoogleAd = c.limitGoogle;
        ad()->limitePellamAd = c.limitPellam;
        ad()->draws.script({1, 2, 3, 4, 5});
        log.clear();
        const int shownBefore = service.shown(AdFormat::RewardedVideo);
        std::vector<int> google;
        for (int i = 0; i < 5; ++i) {
            ad()->MostrarAd(3);
            google.push_back(ad()->videosGoogle);
            seconds(0.2f);
            service.close();
            frames(2);  // closed, and the next one loaded
        }
        EXPECT_EQ(google, c.googleAfterEach);
        EXPECT_EQ(ad()->videosPellam, 0);
        EXPECT_EQ(log.count("Llegamos al limite de videos de hoy"), c.limitLines);
        EXPECT_EQ(service.shown(AdFormat::RewardedVideo) - shownBefore, c.googleAfterEach.back());
        ad()->draws.clearScript();
    }
}

TEST_F(Ads, AVideoThatIsNotReadyStillCountsAndIsSavedAtOnce) {
    service.setOutcome(OfflineAds::Outcome::NeverReady);
    loadGame();
    ad()->limiteGoogleAd = ad()->limitePellamAd = 3;
    ad()->draws.script({1, 2});  // odd: the advertising service; even: the second network
    ad()->MostrarAd(3);
    ad()->MostrarAd(3);
    EXPECT_TRUE(log.contains("Reward based video ad is not ready yet"));
    EXPECT_FALSE(log.contains("hola"));
    EXPECT_EQ(ad()->videosGoogle, 1);
    EXPECT_EQ(ad()->videosPellam, 1);
    // Nobody quits this run: a phone ending it now loses nothing.
    EXPECT_EQ(store.getInt("ContadorGoogle", 0), 1);
    EXPECT_EQ(store.getInt("ContadorPellam", 0), 1);
    restart();
    EXPECT_EQ(ad()->videosGoogle, 1);
    EXPECT_EQ(ad()->videosPellam, 1);
}

TEST_F(Ads, EveryInterstitialOfARunShowsAndItsCardClosesByItsButton) {
    loadGame();
    frames(2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ad()->interstitial.loaded);
        ad()->MostrarAd(2);
        frames(1);
        EXPECT_EQ(service.shown(AdFormat::Interstitial), i);
        EXPECT_FALSE(ad()->interstitial.loaded);
        ASSERT_TRUE(cardShown("AdCard"));
        pressCard("AdCard/Close");
        frames(2);  // closed, and loaded again
        EXPECT_FALSE(cardShown("AdCard"));
    }
    EXPECT_FALSE(log.contains("Interstitial is not ready yet"));
    EXPECT_EQ(log.count("HandleInterstitialClosed event received"), 2);
}

TEST_F(Ads, OneBannerOverTheMenusAndNoneOverPlay) {
    loadGame();          // the main menu asks for the banner
    ad()->MostrarAd(1);  // asked again while the first is still loading
    frames(2);
    EXPECT_EQ(service.bannerRequests(), 1);
    EXPECT_TRUE(ad()->mostrado);
    EXPECT_TRUE(ad()->bannerView.loaded);
    EXPECT_TRUE(cardShown("Banner"));
    // What every request carries: the game's settings, nothing about the player.
    const AdRequest& r = service.lastRequest();
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_FALSE(r.childDirected);
    EXPECT_EQ(r.extras.size(), 1u);

    startLevel(3);
    EXPECT_FALSE(service.bannerOnScreen());
    EXPECT_FALSE(cardShown("Banner"));
    screens()->OnMenuPrincipal();  // the next menu asks for it again
    seconds(1.5f);
    EXPECT_TRUE(cardShown("Banner"));
    EXPECT_EQ(service.bannerRequests(), 1) << "the same banner, shown again";

    // A destroyed banner leaves `mostrado` set: a later request asks for nothing.
    ad()->MostrarAd(4);
    frames(1);
    EXPECT_FALSE(cardShown("Banner"));
    EXPECT_FALSE(ad()->bannerView.loaded);
    ad()->MostrarAd(1);
    frames(2);
    EXPECT_EQ(service.bannerRequests(), 1);
    // Kind 5 replaces it with the rectangle at the bottom right.
    ad()->MostrarAd(5);
    frames(2);
    EXPECT_EQ(ad()->tipo, 1);
    EXPECT_TRUE(cardShown("Rectangle"));
}

TEST_F(Ads, AServiceThatFailsOnlyWritesItsLines) {
    service.setOutcome(OfflineAds::Outcome::Failed);
    loadGame();
    frames(2);
    ad()->MostrarAd(2);
    auto saysWithReason = [&](const std::string& line) {
        return std::any_of(log.lines().begin(), log.lines().end(), [&](const LogCapture::Line& l) {
            return l.text.size() > line.size() && l.text.starts_with(line);
        });
    };
    EXPECT_TRUE(saysWithReason("HandleInterstitialFailedToLoad event received with message: "));
    EXPECT_TRUE(saysWithReason("HandleRewardBasedVideoFailedToLoad event received with message: "));
    EXPECT_TRUE(saysWithReason("HandleFailedToReceiveAd event received with message: "));
    EXPECT_TRUE(log.contains("Interstitial is not ready yet"));
    EXPECT_FALSE(ad()->mostrado);
    EXPECT_FALSE(cardShown("Banner"));
}

}  // namespace
}  // namespace gs::test
