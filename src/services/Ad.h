#pragma once
// Advertising: banners, interstitials and rewarded videos by ad kind 1 to 5, under a daily limit of videos
// for each of the two video networks. Nothing is granted for a video; every event only writes a line.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/services/Ads.h"

class Ad : public gs::Component, public gs::AdListener {
    GS_COMPONENT(Ad, gs::Component)
  public:
    int tipo = 0;  // 0 smart banner at the top, 1 medium rectangle at the bottom right
    bool mostrado = false;
    // Daily limits of each network's videos (0: none).
    int limitePellamAd = 3;
    int limiteGoogleAd = 3;
    int videosPellam = 0;
    int videosGoogle = 0;
    // The ad day's start as stored: the clock's UTC ticks, as text.
    std::string fecha;
    // Now, as the last day computation saw it.
    std::string fecha2;
    float deltaTime = 0;
    static std::string outputMessage;
    static void setOutputMessage(const std::string& message) { outputMessage = message; }

    // The component's three ads: the unit each is asked from (account configuration) and whether one has
    // loaded and not yet shown; the service holds the ad itself.
    struct AdUnit {
        std::string unitId;
        bool loaded = false;
    };
    AdUnit bannerView{"gridstorm-banner"};
    AdUnit interstitial{"gridstorm-interstitial"};
    AdUnit rewardBasedVideo{"gridstorm-rewarded-video"};
    // Configuration of every request.
    std::vector<std::string> testDevices{"SIMULATOR"};
    bool childDirected = false;
    static constexpr const char* kNetworkPlacement = "rewardedVideo";

    // Where r, the draw between the two video networks, comes from: its own source, so ads never move the
    // game's seeded draws.
    gs::Random draws{0xAD};

    // The screens' one way in: kind 1 to 5; any other does nothing.
    void MostrarAd(int idAd);
    // Play is starting: the banner goes out of sight until a menu asks for one again.
    void OcultarBanner();

    // The kinds asked for, in order, and how many of each format the player saw.
    std::vector<int> requested;
    std::map<std::string, int> seen;

    // The day difference: the rounded days from the ad day's start to now (halves to even); sets fecha2.
    int getTime();
    void GuardarDatos();
    void CargarDatos();
    void ShowVideoAd();
    void mostrarPellamAd();
    void RequestBanner();

    // The service's answers.
    void onAdEvent(gs::AdFormat format, gs::AdEvent event, const std::string& message) override;
    void onRewarded(const std::string& type, double amount) override;
    void onNetworkVideoResult(gs::NetworkVideoResult result) override;

    // Never attached: the native ad format is not used.
    void HandleNativeExpressAdAdLoaded();
    void HandleNativeExpressAdFailedToReceiveAd(const std::string& message);
    void HandleNativeExpressAdAdOpened();
    void HandleNativeExpressAdAdClosed();
    void HandleNativeExpressAdAdLeftApplication();

  protected:
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

  private:
    gs::AdRequest request() const;
    void resetDay();
    void requestInterstitial();
    void destroyBanner();
    void requestVideo();
    bool bannerLoading_ = false;
    bool bannerHidden_ = false;
};

// An empty component.
class Uads : public gs::Component {
    GS_COMPONENT(Uads, gs::Component)
};
