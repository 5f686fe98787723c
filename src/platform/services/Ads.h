#pragma once
// The platform's advertising services: banners, interstitials and rewarded videos of the advertising
// service, and the rewarded videos of a second video network. Loads and shows are answered later, on the
// game thread, from poll().

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gs {

enum class AdFormat { Banner, Interstitial, RewardedVideo, NetworkVideo };
enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };
enum class BannerPlace { SmartTop, MediumRectangleBottomRight };
enum class NetworkVideoResult { Finished, Skipped, Failed };

// What every request carries. Nothing about the player goes in it.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

class AdListener {
  public:
    virtual ~AdListener() = default;
    // `message` is a failed load's reason, empty otherwise.
    virtual void onAdEvent(AdFormat format, AdEvent event, const std::string& message) = 0;
    virtual void onRewarded(const std::string& type, double amount) = 0;
    virtual void onNetworkVideoResult(NetworkVideoResult result) = 0;
};

class AdService {
  public:
    virtual ~AdService() = default;
    // Where the events go (nullptr: nowhere).
    virtual void setListener(AdListener* listener) = 0;

    // Makes the one banner (replacing any) and starts loading it; it shows once loaded.
    virtual void requestBanner(const std::string& unitId, BannerPlace place, const AdRequest& request) = 0;
    virtual void destroyBanner() = 0;
    // Hides or shows again a banner that exists, loaded or loading.
    virtual void setBannerVisible(bool visible) = 0;

    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request) = 0;
    virtual bool interstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;

    virtual void loadRewardedVideo(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool rewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;

    virtual bool networkVideoReady(const std::string& placement) const = 0;
    virtual void showNetworkVideo(const std::string& placement) = 0;

    // Delivers what has happened since the last call; `seconds` is the real time that has passed.
    virtual void poll(double seconds) = 0;
};

// Advertising without a network behind it. Every load answers at the next poll: loaded, failed, or never
// (the service is never ready). A shown ad stays on screen until close() or, where `autoCloseSeconds` is
// set, until that long has passed; each interstitial or video is used up by its showing and must be loaded
// again.
class OfflineAds : public AdService {
  public:
    enum class Outcome { Loaded, Failed, NeverReady };
    explicit OfflineAds(Outcome outcome = Outcome::NeverReady) : outcome_(outcome) {}

    void setOutcome(Outcome o) { outcome_ = o; }
    Outcome outcome() const { return outcome_; }
    // 0 keeps a shown ad up until close().
    double autoCloseSeconds = 0;

    void setListener(AdListener* listener) override { listener_ = listener; }
    void requestBanner(const std::string& unitId, BannerPlace place, const AdRequest& request) override;
    void destroyBanner() override;
    void setBannerVisible(bool visible) override { bannerVisible_ = visible; }
    void loadInterstitial(const std::string& unitId, const AdRequest& request) override;
    bool interstitialLoaded() const override { return interstitial_ == Load::Loaded; }
    void showInterstitial() override;
    void loadRewardedVideo(const AdRequest& request, const std::string& unitId) override;
    bool rewardedVideoLoaded() const override { return video_ == Load::Loaded; }
    void showRewardedVideo() override;
    bool networkVideoReady(const std::string& placement) const override;
    void showNetworkVideo(const std::string& placement) override;
    void poll(double seconds) override;

    // What a player would see now.
    bool bannerOnScreen() const { return banner_ == Load::Loaded && bannerVisible_; }
    BannerPlace bannerPlace() const { return bannerPlace_; }
    bool fullScreenAdOnScreen() const { return onScreen_.has_value(); }
    // The full-screen ad on screen, if any.
    const std::optional<AdFormat>& onScreen() const { return onScreen_; }
    // The player closes the full-screen ad (nothing when none is up).
    void close();

    // How many banners loaded and full-screen ads showed, by format; and the requests made, for tests.
    int shown(AdFormat format) const { return shown_[static_cast<int>(format)]; }
    int bannerRequests() const { return bannerRequests_; }
    const AdRequest& lastRequest() const { return lastRequest_; }

  private:
    enum class Load { None, Loading, Loaded };
    struct Pending {
        AdFormat format;
        AdEvent event;
        std::string message;
    };
    void startLoad(Load& slot, AdFormat format, const AdRequest& request);
    void open(AdFormat format);

    Outcome outcome_;
    AdListener* listener_ = nullptr;
    Load banner_ = Load::None, interstitial_ = Load::None, video_ = Load::None;
    BannerPlace bannerPlace_ = BannerPlace::SmartTop;
    bool bannerVisible_ = true;
    std::optional<AdFormat> onScreen_;
    double onScreenFor_ = 0;
    std::vector<Pending> due_;
    int shown_[4] = {};
    int bannerRequests_ = 0;
    AdRequest lastRequest_;
};

// The current advertising service: an OfflineAds that is never ready unless another was installed.
AdService& ads();
// Installs s (nullptr restores the default); the caller keeps ownership while installed.
void setAds(AdService* s);

}  // namespace gs
