/*
 * Mirrors the state of the offline ad and game services on screen. awake() builds four hidden
 * layers on one canvas, and lateUpdate() then asks the services each frame which of them should be
 * visible. The close buttons change only the service, so a card goes away at the next
 * lateUpdate(). When other services are in use, the casts give null and the layers stay hidden.
 */
#include "services/ServiceCards.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Ads.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "services/SocialScirpt.h"
#include "ui/NeonKit.h"

// awake() names these two handlers as text when it builds the cards, so renaming a method means
// changing its string there too.
GS_METHODS(ServiceCards, GS_METHOD(OnCloseAd), GS_METHOD(OnCloseBoard))

namespace {

const gs::Color kAdEdge{1.0f, 0.8f, 0.2f, 1};

// Null when the running ad service is not the offline one; callers test for it.
gs::OfflineAds* offlineAds() {
    return dynamic_cast<gs::OfflineAds*>(&gs::ads());
}

gs::OfflineGameServices* offlineServices() {
    return dynamic_cast<gs::OfflineGameServices*>(&gs::gameServices());
}

gs::GameObject* layer(gs::GameObject& parent, const char* name) {
    gs::GameObject* o = parent.world().createObject(name, &parent);
    neon::area(*o);
    o->setActive(false);
    return o;
}

// A full-screen card: the play behind dimmed, a framed face, a title and a close button.
gs::Text* card(gs::GameObject& holder, gs::GameObject* target, gs::Name close, const gs::Color& edge) {
    neon::shade(holder, {0, 0, 0, 0.8f});
    neon::panel(holder, "Card", {0, 0}, {880, 500}, edge, 4);
    gs::Text* title = neon::label(holder, "Title", "", {0, 150}, {800, 90}, 48, edge);
    neon::button(holder, "Close", "X", {400, 210}, {64, 64}, target, close, edge);
    return title;
}

}  // namespace

void ServiceCards::awake() {
    auto* canvas = gameObject()->addComponent<gs::Canvas>();
    canvas->depth = 200;  // over every screen
    gs::GameObject& root = *gameObject();

    banner_ = layer(root, "Banner");
    neon::panel(*banner_, "Strip", {0, 330}, {1280, 60}, kAdEdge, 2);
    neon::label(*banner_, "Text", "AD", {0, 330}, {400, 50}, 26, kAdEdge);
    rectangle_ = layer(root, "Rectangle");
    neon::panel(*rectangle_, "Box", {470, -225}, {300, 250}, kAdEdge, 2);
    neon::label(*rectangle_, "Text", "AD", {470, -225}, {280, 60}, 30, kAdEdge);

    adCard_ = layer(root, "AdCard");
    adTitle_ = card(*adCard_, gameObject(), "OnCloseAd", kAdEdge);

    boardCard_ = layer(root, "BoardCard");
    gs::Text* board = card(*boardCard_, gameObject(), "OnCloseBoard", neon::kCyan);
    // Read once here, so the texts must be loaded by now and a later change of language does not
    // reach this title.
    board->text = LenguajeController::getStringSpecific(textline::Leaderboard);
    best_ = neon::label(*boardCard_, "Best", "", {0, -20}, {800, 120}, 64, neon::kWhite);
}

void ServiceCards::lateUpdate() {
    gs::OfflineAds* ads = offlineAds();
    // False when ads is null, which keeps the two bannerPlace() calls below from being reached.
    const bool bannerUp = ads && ads->bannerOnScreen();
    banner_->setActive(bannerUp && ads->bannerPlace() == gs::BannerPlace::SmartTop);
    rectangle_->setActive(bannerUp && ads->bannerPlace() == gs::BannerPlace::MediumRectangleBottomRight);
    const bool cardUp = ads && ads->fullScreenAdOnScreen();
    adCard_->setActive(cardUp);
    if (cardUp && adTitle_)
        adTitle_->text = *ads->onScreen() == gs::AdFormat::Interstitial ? "AD" : "AD - VIDEO";

    gs::OfflineGameServices* services = offlineServices();
    const bool boardUp = services && !services->boardOnScreen().empty();
    boardCard_->setActive(boardUp);
    // The id of the open board is also the key of its best score, rewritten each frame while the
    // board is up.
    if (boardUp && best_) best_->text = std::to_string(services->best(services->boardOnScreen()));
}

void ServiceCards::OnCloseAd() {
    if (gs::OfflineAds* ads = offlineAds()) ads->close();
}

void ServiceCards::OnCloseBoard() {
    if (gs::OfflineGameServices* services = offlineServices()) services->closeBoard();
}
