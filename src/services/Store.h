#pragma once
// The in-app store, on the object named "StoreCode": sells the five packs of lives and gems through the
// platform's purchase service and credits each purchase once, saved at once.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/Purchases.h"

class Store : public gs::Component, public gs::PurchaseListener {
    GS_COMPONENT(Store, gs::Component)
  public:
    static constexpr int kProducts = 5;
    // The store the products are registered for.
    static constexpr const char* kStoreName = "GooglePlay";
    std::string prod1, prod2, prod3, prod4, prod5;
    // The purchase service once it has said it is ready, empty before; the platform's service both sells
    // the products and carries the store's extensions, so both name it.
    gs::PurchaseService* controller = nullptr;
    gs::PurchaseService* m_StoreExtensionProvider = nullptr;

    // Product number 1 to 5 of the lives page; anything else does nothing.
    void doPurchase(int producto);
    bool IsInitialized() const { return controller && m_StoreExtensionProvider; }
    // A purchase has been asked for and has not been answered yet: no other may start meanwhile.
    bool purchasePending() const { return pending_; }
    // What the store screen should tell the player about the last press (empty for nothing).
    const std::string& message() const { return message_; }

    // The purchase service's answers.
    void onInitialized() override;
    void onInitializeFailed(const std::string& reason) override;
    bool processPurchase(const gs::PurchaseRecord& purchase) override;
    void onPurchaseFailed(const std::string& productId, const std::string& reason) override;

    // The product ids, numbers 1 to 5 at 0 to 4.
    std::array<const std::string*, kProducts> ids() const { return {&prod1, &prod2, &prod3, &prod4, &prod5}; }

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    bool pending_ = false;
    std::string message_;
};
