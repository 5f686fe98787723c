// The offline purchase service as the store screen leans on it: how each answer comes, that a bought
// product is delivered until it is credited and never after, and that the save knows of it first.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/Purchases.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace gs::test {
namespace {

// Writes down every callback in order, and credits each delivery as `credit` says.
class Listener : public PurchaseListener {
  public:
    std::vector<std::string> heard;
    std::function<bool(const PurchaseRecord&)> credit = [](const PurchaseRecord&) { return true; };

    void onInitialized() override { heard.push_back("ready"); }
    void onInitializeFailed(const std::string& reason) override { heard.push_back("no store: " + reason); }
    bool processPurchase(const PurchaseRecord& p) override {
        heard.push_back("bought " + p.productId + " as " + p.transactionId);
        return credit(p);
    }
    void onPurchaseFailed(const std::string& product, const std::string& reason) override {
        heard.push_back("failed " + product + ": " + reason);
    }
};

const std::vector<ProductDefinition> kTwoProducts = {{"10Vidas", ProductType::Consumable, {}},
                                                     {"1000Gemas", ProductType::Consumable, {}}};

class OfflineStore : public ::testing::Test {
  protected:
    OfflineStore() { setPrefs(&save); }
    ~OfflineStore() override { setPrefs(nullptr); }

    // A service as the game starts one: the two products, initialised, and the first answer heard.
    void open(OfflinePurchases& service) {
        service.initialize(kTwoProducts, &listener);
        service.poll();
    }

    TempDir dir;
    PreferenceStore save{dir.path};
    Listener listener;
};

TEST_F(OfflineStore, EachOutcomeAnswersOnlyAtPollAndInItsOwnWords) {
    using Outcome = OfflinePurchases::Outcome;
    const struct {
        Outcome outcome;
        const char* product;
        std::vector<std::string> heard;
    } cases[] = {
        {Outcome::Succeed, "10Vidas", {"ready", "bought 10Vidas as offline-1"}},
        {Outcome::Succeed, "500Vidas", {"ready", "failed 500Vidas: ProductUnavailable"}},
        {Outcome::Fail, "10Vidas", {"ready", "failed 10Vidas: UserCancelled"}},
        // Never ready: a press asks for nothing and hears nothing.
        {Outcome::Unavailable, "10Vidas", {"no store: PurchasingUnavailable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        save.deleteAll();
        listener.heard.clear();
        OfflinePurchases service(c.outcome);
        service.initialize(kTwoProducts, &listener);
        service.purchase(c.product);  // before the store is ready: dropped
        EXPECT_TRUE(listener.heard.empty());
        service.poll();
        service.purchase(c.product);
        EXPECT_EQ(listener.heard.size(), 1u);  // nothing is said until the next poll
        service.poll();
        service.poll();
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_EQ(service.ready(), c.outcome != Outcome::Unavailable);
        EXPECT_TRUE(OfflinePurchases::pending(save).empty());
    }
}

TEST_F(OfflineStore, ACreditedPurchaseIsDeliveredOnceAndAnUncreditedOneUntilItIsCredited) {
    OfflinePurchases service;
    open(service);
    service.purchase("10Vidas");
    service.poll();
    service.restore();
    service.poll();
    open(service);  // as at the next start
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready", "bought 10Vidas as offline-1", "ready"}));

    listener.heard.clear();
    listener.credit = [](const PurchaseRecord&) { return false; };
    service.purchase("1000Gemas");
    service.poll();
    service.restore();
    service.poll();
    OfflinePurchases afterACrash;
    open(afterACrash);
    listener.credit = [](const PurchaseRecord&) { return true; };
    afterACrash.restore();  // queued a second time behind the start-up's own delivery: still one credit
    afterACrash.poll();
    afterACrash.poll();
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"bought 1000Gemas as offline-2", "bought 1000Gemas as offline-2",
                                        "ready", "bought 1000Gemas as offline-2"}));
    EXPECT_TRUE(OfflinePurchases::pending(save).empty());
}

TEST_F(OfflineStore, APurchaseIsOnDiskBeforeTheGameHearsOfIt) {
    std::vector<PurchaseRecord> onDisk;
    listener.credit = [&](const PurchaseRecord&) {
        PreferenceStore another(dir.path);  // what a restart would read, were the game killed here
        onDisk = OfflinePurchases::pending(another);
        return true;
    };
    OfflinePurchases service;
    open(service);
    service.purchase("1000Gemas");
    service.poll();
    ASSERT_EQ(onDisk.size(), 1u);
    EXPECT_EQ(onDisk[0].transactionId, "offline-1");
    EXPECT_EQ(onDisk[0].productId, "1000Gemas");
    PreferenceStore afterwards(dir.path);
    EXPECT_TRUE(OfflinePurchases::pending(afterwards).empty());  // and forgotten once credited
}

TEST_F(OfflineStore, TransactionsAreNumberedAcrossStarts) {
    for (const char* id : {"offline-1", "offline-2", "offline-3"}) {
        OfflinePurchases service;
        listener.heard.clear();
        open(service);
        service.purchase("10Vidas");
        service.poll();
        EXPECT_EQ(listener.heard.back(), std::string("bought 10Vidas as ") + id);
    }
}

TEST_F(OfflineStore, ADetachedListenerHearsNothingMore) {
    OfflinePurchases service;
    open(service);
    service.purchase("10Vidas");
    service.detach(&listener);
    service.poll();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready"}));
    EXPECT_FALSE(service.ready());
    // What was bought stays in the save for the next listener.
    ASSERT_EQ(OfflinePurchases::pending(save).size(), 1u);
}

// A product keeps the ids it was registered with per store; a store it names no id for sells it under the
// game's own.
TEST(ProductDefinitions, AStoreWithoutAnIdOfItsOwnSellsUnderTheGamesId) {
    const ProductDefinition gems{
        "1000Gemas", ProductType::Consumable, {{"GooglePlay", "gems_1000"}, {"Other", "g1k"}}};
    const std::pair<const char*, const char*> cases[] = {
        {"GooglePlay", "gems_1000"}, {"Other", "g1k"}, {"Unlisted", "1000Gemas"}, {"", "1000Gemas"}};
    for (const auto& [store, id] : cases) EXPECT_EQ(gems.idIn(store), id) << store;
}

TEST(PurchaseEntries, SavedListsDropEmptyAndUnreadableEntries) {
    EXPECT_EQ(splitEntries(";a;;b;"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitEntries(""), std::vector<std::string>{});
    EXPECT_EQ(joinEntries({"a", "b"}), "a;b");
    EXPECT_EQ(splitEntries(joinEntries({"t1:10Vidas", "t2:3000Gemas"})),
              (std::vector<std::string>{"t1:10Vidas", "t2:3000Gemas"}));

    PreferenceStore save;
    save.setString("PurchasesPending", "t1:10Vidas;nocolon;:noid;noproduct:;t2:a:b");
    const std::vector<PurchaseRecord> read = OfflinePurchases::pending(save);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].transactionId, "t1");
    EXPECT_EQ(read[0].productId, "10Vidas");
    EXPECT_EQ(read[1].transactionId, "t2");
    EXPECT_EQ(read[1].productId, "a:b");
}

}  // namespace
}  // namespace gs::test
