// The lives timer, the crystal exchange and the in-app store on the real scene: the countdown carried
// across runs by the saved moment under a fake clock, the exchange pop-up of the shop's lives page and of
// the lost screen, and purchases through the offline store, every press a finger on the button.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/Purchases.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/LenguajeController.h"
#include "services/Store.h"
#include "support/GameSceneFixture.h"
#include "support/LivesSave.h"
#include "support/TempDir.h"
#include "ui/StonesMenu.h"
#include "ui/VentanaEmergente.h"

namespace gs::test {
namespace {

const DateTime kNoon = DateTime::fromCivil(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc);

// Answers only when let go, so what the page does while a purchase is on its way can be seen.
class HeldPurchases : public OfflinePurchases {
  public:
    using OfflinePurchases::OfflinePurchases;
    bool hold = false;
    void poll() override {
        if (!hold) OfflinePurchases::poll();
    }
};

class LivesAndStore : public GameSceneTest {
  protected:
    LivesAndStore() {
        setClock(&clock);
        setPurchases(&shop);
        LenguajeController::languageForRun = 0;
    }
    ~LivesAndStore() override {
        world.reset();
        setPurchases(nullptr);
        setClock(nullptr);
    }

    StonesMenu* timer() const { return world->find("LivesTimer")->getComponent<StonesMenu>(); }
    GameObject* page(const std::string& path) const { return at(screen("Store"), "Lives/" + path); }
    std::string text(GameObject* o) const { return o ? o->getComponent<Text>()->text : "<none>"; }
    int refusals() const {
        const auto& p = world->find("AudioManager")->getComponent<AudioManager>()->played;
        return static_cast<int>(std::count(p.begin(), p.end(), "PlayOnClick refused"));
    }
    // The game from its start, then the main menu's shop button and the lives tab.
    void openLivesPage() {
        loadGame();
        seconds(0.5f);
        press(&screen("MenuPrincipal")->transform().find("Shop")->gameObject());
        seconds(0.5f);
        press(at(screen("Store"), "Tab2"));
        frames(1);
        ASSERT_TRUE(page("Count")->activeInHierarchy());
    }
    void openPopup() {
        press(page("Trade"));
        ASSERT_TRUE(page("VentanaEmergente")->activeInHierarchy());
    }
    // A run of the game that ends with `left` seconds on the countdown, closed with the clock as it is.
    void runThatLeaves(int lives, int left) {
        saveLives(store, lives);
        loadGame();
        timer()->TimeLifes = left;
        world->applicationQuit();  // the timer saves the moment and the countdown as the game closes
        world.reset();
        Globals::restoreInitialState();
        world = std::make_unique<World>();
    }

    FakeClock clock{kNoon};
    HeldPurchases shop;
};

TEST(LivesTimerText, CountdownReadsMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {{59, "00:58"}, {125, "02:04"}, {600, "9:59"},
                                                 {1, "00:00"},  {599, "09:58"}, {3900, "64:58"}};
    for (const auto& [left, shown] : cases) EXPECT_EQ(StonesMenu::countdownText(left), shown) << left;
}

// The catch-up at the next start: lives granted and seconds left, from the saved countdown and the time
// the game was closed.
TEST_F(LivesAndStore, TheNextStartCatchesUpOnTheTimeAway) {
    struct Case {
        const char* what;
        int lives, left;
        double away;
        int zoneAfter;  // the device's zone offset at the next start, in minutes
        int livesAfter, leftAfter;
    } cases[] = {
        {"short absence", 2, 300, 90, 0, 2, 210},
        {"one life due", 2, 300, 700, 0, 3, 200},
        {"stopped countdown, lives full", 6, 0, 5000, 0, 6, 600},
        {"long absence stops at six", 5, 300, 3 * 3600, 0, 6, 600},
        {"clock set back an hour", 2, 300, -3600, 0, 2, 3900},
        {"moved a zone east", 2, 300, 0, 60, 2, 300},
        {"due on the second", 1, 300, 300, 0, 2, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.set(kNoon);
        clock.setUtcOffsetMinutes(0);
        runThatLeaves(c.lives, c.left);
        clock.advanceSeconds(c.away);
        clock.setUtcOffsetMinutes(c.zoneAfter);
        loadGame();
        EXPECT_EQ(Globals::Vidas, c.livesAfter);
        EXPECT_EQ(timer()->TimeLifes, c.leftAfter);
        EXPECT_EQ(store.getInt("Vidas"), c.livesAfter);  // saved as granted
        world.reset();
        store.deleteAll();
        Globals::restoreInitialState();
        world = std::make_unique<World>();
    }
}

TEST_F(LivesAndStore, AFreshDeviceOpensWithALifeAndAWholeCountdownToTheNext) {
    loadGame();
    EXPECT_EQ(Globals::Vidas, 1);
    EXPECT_EQ(store.getInt("Vidas"), 1);  // saved as granted
    EXPECT_EQ(timer()->TimeLifes, 600);
    EXPECT_TRUE(store.hasKey("TimeCrystales"));  // counted from now on
    // The countdown's 600 ticks (one every 51 physics steps) run out, and the tick after brings a life.
    frames(600 * StonesMenu::kStepsPerTick);
    EXPECT_EQ(Globals::Vidas, 1);
    EXPECT_EQ(timer()->TimeLifes, 0);
    frames(StonesMenu::kStepsPerTick);
    EXPECT_EQ(Globals::Vidas, 2);
    EXPECT_EQ(timer()->TimeLifes, 599);
}

// A start with no moment to count from, or one that cannot be read, grants its one life (none past the
// full six) and the lives page shows it.
TEST_F(LivesAndStore, AStartWithNoMomentToCountFromGrantsOneLife) {
    const struct {
        const char* what;
        int lives;
        const char* moment;  // null: none saved
        int livesAfter;
        const char* shown;
    } cases[] = {
        {"fresh device", 0, nullptr, 1, "01"},
        {"unreadable moment", 3, "not a time", 4, "04"},
        {"moment of zero", 2, "0", 3, "03"},
        {"lives full", 6, nullptr, 6, "06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lives) store.setInt("Vidas", c.lives);
        if (c.moment) store.setString("TimeCrystales", c.moment);
        openLivesPage();
        EXPECT_EQ(Globals::Vidas, c.livesAfter);
        EXPECT_EQ(store.getInt("Vidas"), c.livesAfter);
        EXPECT_EQ(text(page("Count")), c.shown);
        EXPECT_GE(timer()->TimeLifes, 595);  // a whole countdown, a tick or so into it
        world.reset();
        store.deleteAll();
        Globals::restoreInitialState();
        world = std::make_unique<World>();
    }
}

TEST_F(LivesAndStore, PausesResumesAndPageVisitsGrantNothingOfTheirOwn) {
    saveLives(store, 2);
    openLivesPage();
    timer()->TimeLifes = 300;
    world->applicationPause(true);
    clock.advanceSeconds(90);
    world->applicationPause(false);
    EXPECT_EQ(timer()->TimeLifes, 210);
    // A second resume, with no pause between, counts from the first.
    world->applicationPause(false);
    EXPECT_EQ(timer()->TimeLifes, 210);
    press(at(screen("Store"), "Tab0"));
    press(at(screen("Store"), "Tab2"));
    EXPECT_EQ(Globals::Vidas, 2);
    EXPECT_EQ(timer()->TimeLifes, 210);
    EXPECT_EQ(text(page("Count")), "02");
    EXPECT_EQ(text(page("Timer")), StonesMenu::countdownText(210));
}

TEST_F(LivesAndStore, WithoutAScreenManagerThePauseHandlerDoesNothing) {
    Globals::Vidas = 2;
    StonesMenu* lone = world->createObject("LivesTimer")->addComponent<StonesMenu>();
    frames(1);
    lone->TimeLifes = 123;
    world->applicationPause(true);
    clock.advanceSeconds(5000);
    world->applicationPause(false);
    EXPECT_EQ(Globals::Vidas, 2);
    EXPECT_EQ(lone->TimeLifes, 123);
    EXPECT_FALSE(store.hasKey("TimeCrystales"));
}

TEST(ExchangeOffers, GrowWithTheLogarithmOfTheAmount) {
    const int crystals[] = {1, 2, 3, 4, 5, 8, 10, 20, 50, 100};
    const int gems[] = {215, 233, 249, 263, 276, 307, 324, 386, 480, 558};
    const int lives[] = {1, 3, 3, 4, 5, 6, 6, 8, 11, 13};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(VentanaEmergente::gemsFor(crystals[k]), gems[k]) << crystals[k];
        EXPECT_EQ(VentanaEmergente::livesFor(crystals[k]), lives[k]) << crystals[k];
    }
}

TEST_F(LivesAndStore, TradingRaisesTheSmallestAmountAndCountsTheCrystalsExchanged) {
    store.setInt("Crystales", 12);
    store.setInt("Vidas", 6);
    openLivesPage();
    openPopup();
    EXPECT_EQ(text(page("VentanaEmergente/Amount")), "1");
    for (int k = 0; k < 4; ++k) press(page("VentanaEmergente/More"));
    EXPECT_EQ(text(page("VentanaEmergente/Amount")), "5");
    EXPECT_EQ(text(page("VentanaEmergente/Gems/Offer")), "276 GEMS");
    EXPECT_EQ(text(page("VentanaEmergente/Lives/Offer")), "5 LIFES");
    press(page("VentanaEmergente/Gems"));
    press(page("VentanaEmergente/Exchange"));
    EXPECT_EQ(Globals::Crystales, 7);
    EXPECT_EQ(Globals::Gemas, 276);
    EXPECT_EQ(Globals::CrystalesCambiados, 5);
    EXPECT_EQ(store.getInt("CrystalesCambiados"), 5);
    // Five is now the least on offer: lowering is refused.
    EXPECT_EQ(text(page("VentanaEmergente/Amount")), "5");
    const int refusedBefore = refusals();
    press(page("VentanaEmergente/Less"));
    EXPECT_EQ(text(page("VentanaEmergente/Amount")), "5");
    EXPECT_EQ(refusals(), refusedBefore + 1);

    // A fresh pop-up (the lost screen's) starts at one again; trading one makes two the least.
    press(page("VentanaEmergente/Close"));
    press(&screen("Store")->transform().find("Back")->gameObject());
    seconds(1.5f);
    press(&screen("MenuPrincipal")->transform().find("Shop")->gameObject());
    seconds(0.5f);
    press(at(screen("Store"), "Tab2"));
    frames(1);
    openPopup();
    press(page("VentanaEmergente/Lives"));
    press(page("VentanaEmergente/Exchange"));
    EXPECT_EQ(Globals::Crystales, 6);
    EXPECT_EQ(Globals::Vidas, 7);
    EXPECT_EQ(Globals::CrystalesCambiados, 6);
    EXPECT_EQ(text(page("VentanaEmergente/Amount")), "2");
}

TEST_F(LivesAndStore, WithNoCrystalsThePopupOffersNothingAndRefusesTheTrade) {
    store.setInt("Gemas", 40);
    saveLives(store, 0);
    openLivesPage();
    openPopup();
    EXPECT_EQ(text(page("VentanaEmergente/Amount")), "0");
    EXPECT_EQ(text(page("VentanaEmergente/Message")), "YOU DONT HAVE ENOUGH CRYSTALS!");
    const int refusedBefore = refusals();
    press(page("VentanaEmergente/Exchange"));
    press(page("VentanaEmergente/More"));
    EXPECT_EQ(refusals(), refusedBefore + 2);
    EXPECT_EQ(Globals::Crystales, 0);
    EXPECT_EQ(Globals::Gemas, 40);
    EXPECT_EQ(Globals::Vidas, 0);
    EXPECT_EQ(Globals::CrystalesCambiados, 0);
}

TEST_F(LivesAndStore, TheLostScreenOpensTheSameExchange) {
    store.setInt("Crystales", 3);
    saveLives(store, 0);  // lost with the last life
    loadGame();
    screens()->OnGameLoose();
    seconds(2);
    GameObject* lost = screen("GameOverMenu");
    ASSERT_NE(lost, nullptr);
    press(at(lost, "Exchange"));
    ASSERT_TRUE(at(lost, "VentanaEmergente")->activeInHierarchy());
    press(at(lost, "VentanaEmergente/Exchange"));
    EXPECT_EQ(Globals::Crystales, 2);
    EXPECT_EQ(Globals::Vidas, 1);
    press(at(lost, "VentanaEmergente/Close"));
    EXPECT_FALSE(at(lost, "VentanaEmergente")->activeInHierarchy());
}

TEST_F(LivesAndStore, ABuyPressBeforeTheStoreIsReadyOrWithoutOneIsToldOnTheScreen) {
    for (const bool storeGone : {false, true}) {
        SCOPED_TRACE(storeGone ? "no store" : "store never ready");
        shop.setOutcome(storeGone ? OfflinePurchases::Outcome::Succeed
                                  : OfflinePurchases::Outcome::Unavailable);
        saveLives(store, 4);
        openLivesPage();
        if (storeGone) world->destroy(world->find("StoreCode"));
        frames(1);
        EXPECT_EQ(text(page("Message")), "");
        press(page("Buy2"));
        frames(1);
        EXPECT_EQ(text(page("Message")), "THE STORE IS NOT AVAILABLE");
        EXPECT_EQ(Globals::Vidas, 4);
        world.reset();
        Globals::restoreInitialState();
        world = std::make_unique<World>();
    }
}

// The five packs, in the lives page's order, each used up as it is credited and sold under its own id on the
// one store the game is listed on; the store keeps the service once it is ready.
TEST_F(LivesAndStore, ThePacksAreRegisteredAsConsumablesUnderTheirOwnIdsForTheStore) {
    // The service is kept only once it has said it is ready.
    shop.setOutcome(OfflinePurchases::Outcome::Unavailable);
    loadGame();
    frames(2);
    const Store* code = world->find("StoreCode")->getComponent<Store>();
    EXPECT_FALSE(code->IsInitialized());
    EXPECT_EQ(code->controller, nullptr);
    EXPECT_EQ(code->m_StoreExtensionProvider, nullptr);
    world = std::make_unique<World>();
    shop.setOutcome(OfflinePurchases::Outcome::Succeed);
    loadGame();
    frames(2);
    code = world->find("StoreCode")->getComponent<Store>();
    EXPECT_TRUE(code->IsInitialized());
    EXPECT_EQ(code->controller, &shop);
    EXPECT_EQ(code->m_StoreExtensionProvider, &shop);

    const char* ids[Store::kProducts] = {"10Vidas", "30Vidas", "100Vidas", "1000Gemas", "3000Gemas"};
    const std::vector<ProductDefinition>& products = shop.products();
    ASSERT_EQ(products.size(), std::size(ids));
    for (size_t k = 0; k < products.size(); ++k) {
        SCOPED_TRACE(ids[k]);
        EXPECT_EQ(products[k].id, ids[k]);
        EXPECT_EQ(products[k].type, ProductType::Consumable);
        ASSERT_EQ(products[k].storeIds.size(), 1u);
        EXPECT_EQ(products[k].storeIds[0].first, "GooglePlay");
        EXPECT_EQ(products[k].idIn("GooglePlay"), ids[k]);
    }
}

TEST_F(LivesAndStore, ThirtyLivesAtFourGiveThirtyFourAndStopTheCountdown) {
    saveLives(store, 4);
    openLivesPage();
    shop.hold = true;
    press(page("Buy2"));
    frames(1);
    // One at a time: the buttons are off until the answer.
    EXPECT_FALSE(page("Buy1")->getComponent<Button>()->interactable);
    press(page("Buy1"));
    EXPECT_EQ(Globals::Vidas, 4);
    shop.hold = false;
    frames(2);
    EXPECT_EQ(Globals::Vidas, 34);
    EXPECT_EQ(store.getInt("Vidas"), 34);
    EXPECT_TRUE(OfflinePurchases::pending(store).empty());
    EXPECT_TRUE(page("Buy1")->getComponent<Button>()->interactable);
    frames(3 * StonesMenu::kStepsPerTick);
    EXPECT_EQ(timer()->TimeLifes, 600);
    EXPECT_EQ(text(page("Timer")), "00:00");
    EXPECT_EQ(text(page("Count")), "34");
}

TEST_F(LivesAndStore, AFailedPurchaseGrantsNothingAndFreesTheButtons) {
    shop.setOutcome(OfflinePurchases::Outcome::Fail);
    openLivesPage();
    press(page("Buy4"));
    frames(2);
    EXPECT_EQ(Globals::Gemas, 0);
    EXPECT_TRUE(OfflinePurchases::pending(store).empty());
    EXPECT_TRUE(page("Buy4")->getComponent<Button>()->interactable);
}

TEST_F(LivesAndStore, AnUnknownProductIsKeptForLater) {
    store.setString("PurchasesPending", "old-7:500Vidas");
    saveLives(store, 0);
    LogCapture log;
    loadGame();
    frames(2);
    EXPECT_EQ(Globals::Vidas, 0);
    const auto left = OfflinePurchases::pending(store);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].productId, "500Vidas");
    const auto& lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const LogCapture::Line& l) { return l.text == "el producto no existe"; }));
}

// Stops the process dead once the purchase is credited and before the service hears of it.
class DiesBeforeAcknowledging : public OfflinePurchases {
  public:
    explicit DiesBeforeAcknowledging(int signal) : signal_(signal) {}
    void acknowledge(const std::string&) override {
        const char c = 'c';
        (void)!write(signal_, &c, 1);
        for (;;) pause();
    }

  private:
    int signal_;
};

TEST_F(LivesAndStore, AKillBetweenCreditAndAcknowledgementCreditsOnceAtTheNextStart) {
    TempDir dir;
    {
        PreferenceStore disk(dir.path);
        saveLives(disk, 4);
        disk.commit();
    }
    int credited[2];
    ASSERT_EQ(pipe(credited), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(credited[0]);
        PreferenceStore disk(dir.path);
        setPrefs(&disk);
        DiesBeforeAcknowledging dies(credited[1]);
        setPurchases(&dies);
        loadGame();
        timer()->Comprar(2);
        frames(5);
        _exit(3);  // never acknowledged: the test below sees no 'c'
    }
    close(credited[1]);
    char c = 0;
    const bool reached = read(credited[0], &c, 1) == 1;
    close(credited[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(reached);
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferenceStore disk(dir.path);
    setPrefs(&disk);
    EXPECT_EQ(disk.getInt("Vidas"), 34);
    ASSERT_EQ(OfflinePurchases::pending(disk).size(), 1u);  // delivered again at this start
    Globals::restoreInitialState();
    loadGame();
    frames(2);
    EXPECT_EQ(Globals::Vidas, 34);
    EXPECT_TRUE(OfflinePurchases::pending(disk).empty());
    world.reset();
    setPrefs(&store);
}

}  // namespace
}  // namespace gs::test
