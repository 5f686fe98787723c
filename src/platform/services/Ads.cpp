/*
 * Plays an advertising service from memory: requests and shows queue events in due_, and poll()
 * later updates the load slots and tells the listener. An interstitial or rewarded slot goes from
 * None through Loading to Loaded and back to None when shown, so a load has to be polled before
 * its show can work. At most one full-screen ad holds onScreen_, and close() clears it while
 * queueing the closing events.
 */
#include "platform/services/Ads.h"

namespace gs {

namespace {
const char* kNoFill = "no ad to show: this build has no advertising network";
}

// The outcome is read now, so a later setOutcome() does not change an answer already queued. With
// NeverReady nothing is queued and the slot stays Loading.
void OfflineAds::startLoad(Load& slot, AdFormat format, const AdRequest& request) {
    lastRequest_ = request;
    slot = Load::Loading;
    if (outcome_ == Outcome::Loaded) due_.push_back({format, AdEvent::Loaded, {}});
    if (outcome_ == Outcome::Failed) due_.push_back({format, AdEvent::FailedToLoad, kNoFill});
}

void OfflineAds::requestBanner(const std::string&, BannerPlace place, const AdRequest& request) {
    ++bannerRequests_;
    // A new banner replaces the old one, whose answers no longer count.
    std::erase_if(due_, [](const Pending& p) { return p.format == AdFormat::Banner; });
    bannerPlace_ = place;
    bannerVisible_ = true;
    startLoad(banner_, AdFormat::Banner, request);
}

void OfflineAds::destroyBanner() {
    banner_ = Load::None;
    // A queued answer left here would set banner_ to Loaded again at the next poll.
    std::erase_if(due_, [](const Pending& p) { return p.format == AdFormat::Banner; });
}

void OfflineAds::loadInterstitial(const std::string&, const AdRequest& request) {
    // Asking again while loading or loaded does nothing; a failed load goes back to None in poll()
    // and may be retried.
    if (interstitial_ != Load::None) return;
    startLoad(interstitial_, AdFormat::Interstitial, request);
}

void OfflineAds::loadRewardedVideo(const AdRequest& request, const std::string&) {
    if (video_ != Load::None) return;
    startLoad(video_, AdFormat::RewardedVideo, request);
}

void OfflineAds::open(AdFormat format) {
    onScreen_ = format;
    onScreenFor_ = 0;
    ++shown_[static_cast<int>(format)];
    due_.push_back({format, AdEvent::Opening, {}});
    if (format == AdFormat::RewardedVideo) due_.push_back({format, AdEvent::Started, {}});
}

void OfflineAds::showInterstitial() {
    if (interstitial_ != Load::Loaded || onScreen_) return;
    interstitial_ = Load::None;
    open(AdFormat::Interstitial);
}

void OfflineAds::showRewardedVideo() {
    if (video_ != Load::Loaded || onScreen_) return;
    video_ = Load::None;
    open(AdFormat::RewardedVideo);
}

bool OfflineAds::networkVideoReady(const std::string&) const {
    // Network videos have no load slot: the outcome alone decides, as long as no other ad is up.
    return outcome_ == Outcome::Loaded && !onScreen_;
}

void OfflineAds::showNetworkVideo(const std::string& placement) {
    if (!networkVideoReady(placement)) {
        // poll() turns this into NetworkVideoResult::Failed for the listener.
        due_.push_back({AdFormat::NetworkVideo, AdEvent::FailedToLoad, kNoFill});
        return;
    }
    open(AdFormat::NetworkVideo);
}

void OfflineAds::close() {
    if (!onScreen_) return;
    const AdFormat format = *onScreen_;
    onScreen_.reset();
    // Queued ahead of Closed, so the listener hears of the reward first.
    if (format == AdFormat::RewardedVideo) due_.push_back({format, AdEvent::Rewarded, {}});
    due_.push_back({format, AdEvent::Closed, {}});
}

void OfflineAds::poll(double seconds) {
    // Runs before the queue is taken, so an automatic close is delivered in this same poll. With
    // autoCloseSeconds 5 and polls of 2 seconds, the count goes 2, 4, 6 and the third poll closes
    // the ad.
    if (onScreen_ && autoCloseSeconds > 0) {
        onScreenFor_ += seconds;
        if (onScreenFor_ >= autoCloseSeconds) close();
    }
    // Answers given while delivering wait for the next poll.
    std::vector<Pending> now;
    now.swap(due_);
    for (const Pending& p : now) {
        if (p.event == AdEvent::Loaded || p.event == AdEvent::FailedToLoad) {
            // The slot changes before the listener is called, and even without one, so a callback
            // asking interstitialLoaded() gets the new state.
            Load* slot = p.format == AdFormat::Banner          ? &banner_
                         : p.format == AdFormat::Interstitial  ? &interstitial_
                         : p.format == AdFormat::RewardedVideo ? &video_
                                                               : nullptr;
            if (slot) *slot = p.event == AdEvent::Loaded ? Load::Loaded : Load::None;
            // Banners count when they load; full-screen formats are counted in open().
            if (p.format == AdFormat::Banner && p.event == AdEvent::Loaded) ++shown_[0];
        }
        if (!listener_) continue;
        if (p.format == AdFormat::NetworkVideo) {
            if (p.event == AdEvent::Closed) listener_->onNetworkVideoResult(NetworkVideoResult::Finished);
            if (p.event == AdEvent::FailedToLoad) listener_->onNetworkVideoResult(NetworkVideoResult::Failed);
            continue;
        }
        if (p.event == AdEvent::Rewarded)
            listener_->onRewarded("coins", 1);
        else
            listener_->onAdEvent(p.format, p.event, p.message);
    }
}

namespace {
OfflineAds fallback;
AdService* current = nullptr;
}  // namespace

AdService& ads() {
    return current ? *current : fallback;
}

void setAds(AdService* s) {
    current = s;
}

}  // namespace gs
