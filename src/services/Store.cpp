#include "services/Store.h"

#include <algorithm>
#include <vector>

#include "game/Globals.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/storage/PreferenceStore.h"
#include "services/LenguajeController.h"

GS_METHODS(Store)

namespace {

// Purchases already credited, by transaction, saved with the credit itself: a purchase delivered again
// (the game closed before the service heard it was credited) is acknowledged without a second grant.
constexpr const char* kCreditedKey = "StoreCredited";
constexpr size_t kCreditedKept = 64;

std::vector<std::string> credited() {
    return gs::splitEntries(gs::prefs().getString(kCreditedKey));
}

void saveCredited(std::vector<std::string> list) {
    if (list.size() > kCreditedKept) list.erase(list.begin(), list.end() - kCreditedKept);
    gs::prefs().setString(kCreditedKey, gs::joinEntries(list));
}

}  // namespace

void Store::awake() {
    if (IsInitialized()) {
        gs::log("Inicializada con exito");
        return;
    }
    prod1 = "10Vidas";
    prod2 = "30Vidas";
    prod3 = "100Vidas";
    prod4 = "1000Gemas";
    prod5 = "3000Gemas";
    // Every pack is used up as it is credited, and sold under the game's own id on the one store.
    std::vector<gs::ProductDefinition> products;
    for (const std::string* id : ids())
        products.push_back({*id, gs::ProductType::Consumable, {{kStoreName, *id}}});
    gs::purchases().initialize(products, this);
}

void Store::update() {
    gs::purchases().poll();
}

void Store::onDestroy() {
    gs::purchases().detach(this);
}

void Store::onInitialized() {
    controller = m_StoreExtensionProvider = &gs::purchases();
}

void Store::onInitializeFailed(const std::string& reason) {
    gs::log(gs::cat("OnInitializeFailed InitializationFailureReason:", reason));
}

void Store::doPurchase(int producto) {
    if (!controller) {
        message_ = LenguajeController::getStringSpecific(textline::StoreUnavailable);
        return;
    }
    if (pending_ || producto < 1 || producto > kProducts) return;
    const std::string& id = *ids()[producto - 1];
    if (!controller->hasProduct(id)) {
        message_ = LenguajeController::getStringSpecific(textline::StoreUnavailable);
        return;
    }
    message_.clear();
    pending_ = true;
    controller->purchase(id);
}

bool Store::processPurchase(const gs::PurchaseRecord& purchase) {
    pending_ = false;
    std::vector<std::string> done = credited();
    if (std::find(done.begin(), done.end(), purchase.transactionId) != done.end()) return true;
    static constexpr int kGrants[kProducts] = {10, 30, 100, 1000, 3000};
    const auto list = ids();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const std::string* id) { return *id == purchase.productId; });
    if (it == list.end()) {
        // Kept by the service: a later version that sells it credits it then.
        gs::log("el producto no existe");
        return false;
    }
    const int k = static_cast<int>(it - list.begin());
    if (k < 3)
        Globals::Vidas = gs::saturatingAdd(Globals::Vidas, kGrants[k]);
    else
        Globals::Gemas = gs::saturatingAdd(Globals::Gemas, kGrants[k]);
    Globals::guardar();
    done.push_back(purchase.transactionId);
    saveCredited(std::move(done));
    // The grant and the mark that it was made reach the file in one commit.
    gs::prefs().commit();
    return true;
}

void Store::onPurchaseFailed(const std::string& productId, const std::string& reason) {
    // Only logged: the player keeps what they had and may try again.
    pending_ = false;
    gs::log(gs::cat("OnPurchaseFailed: FAIL. Product: '", productId, "', PurchaseFailureReason: ", reason));
}
