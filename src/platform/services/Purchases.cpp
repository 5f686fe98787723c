/*
 * Keeps each purchase in the preference store from the moment it is bought until it is
 * acknowledged, and queues events that poll() hands to the listener. initialize() has to come
 * first and be polled: until ready_ is set, purchase() and restore() do nothing. The saved list,
 * not the queue, decides what is still owed, so a queued delivery is checked against it before the
 * listener sees it.
 */
#include "platform/services/Purchases.h"

#include <algorithm>

#include "platform/storage/PreferenceStore.h"

namespace gs {

namespace {

constexpr const char* kPendingKey = "PurchasesPending";
constexpr const char* kSerialKey = "PurchasesSerial";

OfflinePurchases& defaultService() {
    static OfflinePurchases s;
    return s;
}
PurchaseService* installed = nullptr;

}  // namespace

PurchaseService& purchases() {
    return installed ? *installed : defaultService();
}

void setPurchases(PurchaseService* s) {
    installed = s;
}

// "a;;b;" gives "a" and "b": the empty stretch between the separators is skipped, and the final
// ';' leaves nothing to read.
std::vector<std::string> splitEntries(const std::string& text) {
    std::vector<std::string> list;
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find(';', from);
        // The last entry needs no ';': it runs to the end of the text, and from then passes the
        // size and ends the loop.
        if (to == std::string::npos) to = text.size();
        if (to > from) list.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return list;
}

std::string joinEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries) text += (text.empty() ? "" : ";") + e;
    return text;
}

// Saved as "transaction:product" entries; an entry that does not read so is dropped.
std::vector<PurchaseRecord> OfflinePurchases::pending(PreferenceStore& store) {
    std::vector<PurchaseRecord> list;
    for (const std::string& entry : splitEntries(store.getString(kPendingKey))) {
        // The first ':' divides, so a product id may hold one but a transaction id may not:
        // "offline-3:coins:big" is product "coins:big".
        const size_t colon = entry.find(':');
        if (colon != std::string::npos && colon > 0 && colon + 1 < entry.size())
            list.push_back({entry.substr(0, colon), entry.substr(colon + 1)});
    }
    return list;
}

bool OfflinePurchases::isPending(const std::string& transactionId) {
    // Read afresh from the save, so an acknowledgement made earlier in the same poll counts.
    const std::vector<PurchaseRecord> list = pending(prefs());
    return std::any_of(list.begin(), list.end(),
                       [&](const PurchaseRecord& p) { return p.transactionId == transactionId; });
}

void OfflinePurchases::savePending(const std::vector<PurchaseRecord>& list) {
    std::vector<std::string> entries;
    for (const PurchaseRecord& p : list) entries.push_back(p.transactionId + ":" + p.productId);
    prefs().setString(kPendingKey, joinEntries(entries));
    // The one commit of a purchase, made after both its serial number and its entry are set.
    prefs().commit();
}

const std::string& ProductDefinition::idIn(const std::string& store) const {
    for (const auto& [name, storeId] : storeIds)
        if (name == store) return storeId;
    return id;
}

void OfflinePurchases::initialize(const std::vector<ProductDefinition>& products,
                                  PurchaseListener* listener) {
    listener_ = listener;
    products_ = products;
    // Starting over drops the events still queued, but no purchase is lost: the saved ones are
    // queued again once this initialisation succeeds.
    ready_ = false;
    events_.clear();
    events_.push_back({Step::Initialize, {}});
}

void OfflinePurchases::detach(PurchaseListener* listener) {
    // A listener that has already been replaced can't cut off its successor.
    if (listener_ != listener) return;
    listener_ = nullptr;
    ready_ = false;
    events_.clear();
}

bool OfflinePurchases::hasProduct(const std::string& productId) const {
    return ready_ && std::any_of(products_.begin(), products_.end(),
                                 [&](const ProductDefinition& p) { return p.id == productId; });
}

void OfflinePurchases::purchase(const std::string& productId) {
    if (!ready_) return;
    // An unknown product and a refusing outcome both fail through the queue, with no transaction
    // id and nothing saved.
    if (!hasProduct(productId) || outcome_ != Outcome::Succeed) {
        events_.push_back({Step::Fail, {"", productId}});
        return;
    }
    // Written down before anyone hears of it: a purchase is never paid for and then forgotten.
    const int serial = prefs().getInt(kSerialKey, 0) + 1;
    // The serial is kept in the save so that ids stay unique across runs: after 4 comes
    // "offline-5". acknowledge() removes by id alone, so a repeated id would take another purchase
    // with it.
    prefs().setInt(kSerialKey, serial);
    std::vector<PurchaseRecord> list = pending(prefs());
    PurchaseRecord bought{"offline-" + std::to_string(serial), productId};
    list.push_back(bought);
    savePending(list);
    events_.push_back({Step::Deliver, bought});
}

void OfflinePurchases::acknowledge(const std::string& transactionId) {
    std::vector<PurchaseRecord> list = pending(prefs());
    const auto end = std::remove_if(
        list.begin(), list.end(), [&](const PurchaseRecord& p) { return p.transactionId == transactionId; });
    // Nothing matched, so the save is left untouched; acknowledging the same purchase twice does
    // no harm.
    if (end == list.end()) return;
    list.erase(end, list.end());
    savePending(list);
}

void OfflinePurchases::restore() {
    if (!ready_) return;
    // Called from within poll(), these land in the new queue and are delivered at the following
    // poll, after onInitialized().
    for (const PurchaseRecord& p : pending(prefs())) events_.push_back({Step::Deliver, p});
}

void OfflinePurchases::poll() {
    // Callbacks may start purchases or acknowledge: take this round's events first.
    std::vector<Event> now;
    now.swap(events_);
    for (const Event& e : now) {
        // Checked for each event, since a callback may detach the listener. The rest of the round
        // is then dropped, while unacknowledged purchases stay in the save.
        if (!listener_) return;
        switch (e.step) {
            case Step::Initialize:
                if (outcome_ == Outcome::Unavailable) {
                    // ready_ stays false, so purchases are ignored until another initialize()
                    // succeeds.
                    listener_->onInitializeFailed("PurchasingUnavailable");
                    break;
                }
                ready_ = true;
                listener_->onInitialized();
                // What was bought and never acknowledged comes again, as a store does at start-up.
                restore();
                break;
            case Step::Deliver:
                // Queued twice (a restore while its delivery waited), it is credited once: what has been
                // acknowledged since is not delivered again.
                if (!isPending(e.purchase.transactionId)) break;
                // When the listener returns false the entry stays saved, and it comes again with
                // the next restore() or initialisation.
                if (listener_->processPurchase(e.purchase)) acknowledge(e.purchase.transactionId);
                break;
            case Step::Fail:
                // The reason is worked out now, not when the purchase failed: a product that is
                // registered was refused by the outcome, any other was never for sale.
                listener_->onPurchaseFailed(e.purchase.productId, hasProduct(e.purchase.productId)
                                                                      ? "UserCancelled"
                                                                      : "ProductUnavailable");
                break;
        }
    }
}

}  // namespace gs
