#pragma once
// The platform's purchase service: a catalogue of consumable products, purchases, their acknowledgement
// and the re-delivery of what was bought but never acknowledged. Callbacks come on the game thread, from
// poll().

#include <string>
#include <utility>
#include <vector>

namespace gs {

class PreferenceStore;

struct PurchaseRecord {
    std::string transactionId;
    std::string productId;
};

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product as it is registered: its id in the game, its kind, and its id in each store that sells it, by
// the store's name (a store not listed sells it under the game's id).
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::vector<std::pair<std::string, std::string>> storeIds;

    // The product's id in `store`.
    const std::string& idIn(const std::string& store) const;
};

class PurchaseListener {
  public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(const std::string& reason) = 0;
    // Returns true when the purchase is credited: the service may forget it once acknowledged. False keeps
    // it pending, to be delivered again.
    virtual bool processPurchase(const PurchaseRecord& purchase) = 0;
    virtual void onPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
};

class PurchaseService {
  public:
    virtual ~PurchaseService() = default;
    // Registers the products and starts initialising; the answer comes through `listener` from poll().
    virtual void initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) = 0;
    // Forgets the listener (it is going away); nothing is delivered until the next initialize.
    virtual void detach(PurchaseListener* listener) = 0;
    virtual bool ready() const = 0;
    virtual bool hasProduct(const std::string& productId) const = 0;
    // Starts buying a product; the result comes from poll().
    virtual void purchase(const std::string& productId) = 0;
    // The purchase was credited: it is not delivered again.
    virtual void acknowledge(const std::string& transactionId) = 0;
    // Delivers again every purchase not yet acknowledged.
    virtual void restore() = 0;
    // Delivers what has happened since the last call.
    virtual void poll() = 0;
};

// Purchases without a shop behind them: each one succeeds or fails as `outcome` says, or the service never
// becomes ready. A purchase is written to the save (and committed) before it is delivered, and stays there
// until acknowledged, so one bought before a crash is delivered again at the next start.
class OfflinePurchases : public PurchaseService {
  public:
    enum class Outcome { Succeed, Fail, Unavailable };
    explicit OfflinePurchases(Outcome outcome = Outcome::Succeed) : outcome_(outcome) {}

    void setOutcome(Outcome o) { outcome_ = o; }
    Outcome outcome() const { return outcome_; }

    void initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) override;
    void detach(PurchaseListener* listener) override;
    bool ready() const override { return ready_; }
    bool hasProduct(const std::string& productId) const override;
    void purchase(const std::string& productId) override;
    void acknowledge(const std::string& transactionId) override;
    void restore() override;
    void poll() override;

    // The products as the last initialize registered them.
    const std::vector<ProductDefinition>& products() const { return products_; }
    // The purchases written to the save and not yet acknowledged.
    static std::vector<PurchaseRecord> pending(PreferenceStore& store);

  private:
    enum class Step { Initialize, Deliver, Fail };
    struct Event {
        Step step;
        PurchaseRecord purchase;
    };
    void savePending(const std::vector<PurchaseRecord>& list);
    static bool isPending(const std::string& transactionId);

    Outcome outcome_;
    PurchaseListener* listener_ = nullptr;
    std::vector<ProductDefinition> products_;
    std::vector<Event> events_;
    bool ready_ = false;
};

// The ';'-separated lists purchases are saved in (an entry never holds ';'); empty entries are dropped.
std::vector<std::string> splitEntries(const std::string& text);
std::string joinEntries(const std::vector<std::string>& entries);

// The current purchase service: an OfflinePurchases that succeeds unless another was installed.
PurchaseService& purchases();
// Installs s (nullptr restores the default); the caller keeps ownership while installed.
void setPurchases(PurchaseService* s);

}  // namespace gs
