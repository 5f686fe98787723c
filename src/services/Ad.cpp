/*
 * Runs the game's ads on top of the gs::ads() service and holds the count of today's videos
 * against a daily limit for each of two networks. On start the stored day decides whether the
 * counts are reloaded or begin at zero; then the component registers as the service's listener and
 * loads an interstitial and a video ahead of need. MostrarAd turns an ad kind into a service call.
 * The answers come back through onAdEvent, which keeps the loaded and banner flags that later
 * calls test. The service is polled from update, so the component has to stay alive and updating
 * while ads are in use.
 */
#include "services/Ad.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"

GS_METHODS(Ad, GS_METHOD(MostrarAd), GS_METHOD(OcultarBanner), GS_METHOD(ShowVideoAd),
           GS_METHOD(GuardarDatos), GS_METHOD(CargarDatos), GS_METHOD(RequestBanner))
GS_METHODS(Uads)

std::string Ad::outputMessage;

namespace {

// Names in the preference store. Under another day key, start() would find no stored day, begin a
// new one and zero both counts.
constexpr const char* kDayKey = "Fecha";
constexpr const char* kGoogleKey = "ContadorGoogle";
constexpr const char* kPellamKey = "ContadorPellam";

// The inverse of readDay: both go through gs::clock(), and the number travels as decimal text
// because it is 64 bits wide.
std::string ticksText(const gs::DateTime& utc) {
    return std::to_string(gs::toBinary(utc, gs::clock()));
}

// The stored start of the ad day, when it reads as a UTC moment.
std::optional<gs::DateTime> readDay(const std::string& text) {
    int64_t binary = 0;
    const char* end = text.data() + text.size();
    // The whole text has to be a number: "12x" stops the parse at the x and is refused, as is an
    // empty text.
    if (text.empty() || std::from_chars(text.data(), end, binary).ptr != end) return std::nullopt;
    const gs::DateTime day = gs::fromBinary(binary, gs::clock());
    // Only UTC moments pass, because getTime() measures the day against nowUtc().
    if (day.kind != gs::DateTimeKind::Utc || day.ticks <= 0) return std::nullopt;
    return day;
}

}  // namespace

gs::AdRequest Ad::request() const {
    gs::AdRequest r;
    r.testDevices = testDevices;
    r.keywords = {"game"};
    r.childDirected = childDirected;
    r.extras = {{"color_bg", "9B30FF"}};
    return r;
}

void Ad::start() {
    fecha = gs::prefs().getString(kDayKey);
    // A first run has an empty text and starts a new day without a log line; only a text that is
    // there but unreadable is reported.
    if (!readDay(fecha)) {
        if (!fecha.empty())
            gs::log(gs::cat("ad day: the stored start '", fecha, "' cannot be read; a new day starts now"));
        resetDay();
    } else if (const int d = getTime(); d > 0) {
        resetDay();
    } else if (d == 0) {
        CargarDatos();
    } else {
        // The device's clock went back: this run starts from none, and what was saved stays.
        videosGoogle = videosPellam = 0;
    }
    // Registered before the two requests below, so that their answers find a listener.
    gs::ads().setListener(this);
    // Called for fecha2 alone: the branch for an unreadable day has not set it yet.
    getTime();
    // Loaded ahead, since MostrarAd shows an interstitial or a video only when one is already
    // there.
    requestInterstitial();
    requestVideo();
}

void Ad::update() {
    // A smoothed frame time that closes a tenth of the gap each frame: from 0, with frames of 0.02
    // s, it goes to 0.002 and then 0.0038.
    deltaTime += (gs::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    // Unscaled time, so polling goes on at the same pace while the game's time is slowed or
    // stopped.
    gs::ads().poll(gs::Time::unscaledDeltaTime());
}

void Ad::onDestroy() {
    // The service was given a pointer to this component, which must not outlast it.
    gs::ads().setListener(nullptr);
}

void Ad::onApplicationQuit() {
    GuardarDatos();
}

// A new ad day starts now: it is the moment the next day is counted from.
void Ad::resetDay() {
    fecha = ticksText(gs::clock().nowUtc());
    videosGoogle = videosPellam = 0;
    // Saved last, so the new start and the zeroed counts are written together.
    GuardarDatos();
}

int Ad::getTime() {
    fecha2 = gs::formatDateTime(gs::clock().nowLocal());
    const std::optional<gs::DateTime> day = readDay(fecha);
    // Without a readable day the answer is 0, the same as for the current day; start() therefore
    // tests readDay() first.
    if (!day) return 0;
    // Rounded, not cut: a start 11 hours ago gives 0 and one 13 hours ago gives 1, which start()
    // takes as a new day. Exactly half a day goes to the even 0.
    return gs::roundToIntHalfEven(static_cast<float>(gs::daysBetween(*day, gs::clock().nowUtc())));
}

void Ad::GuardarDatos() {
    gs::prefs().setString(kDayKey, fecha);
    gs::prefs().setInt(kGoogleKey, videosGoogle);
    gs::prefs().setInt(kPellamKey, videosPellam);
    gs::prefs().commit();
}

void Ad::CargarDatos() {
    // A negative stored count is read as 0; a stored -5 would otherwise allow eight videos under a
    // limit of 3.
    videosGoogle = std::max(0, gs::prefs().getInt(kGoogleKey, 0));
    videosPellam = std::max(0, gs::prefs().getInt(kPellamKey, 0));
}

void Ad::requestInterstitial() {
    gs::ads().loadInterstitial(interstitial.unitId, request());
}

void Ad::requestVideo() {
    gs::ads().loadRewardedVideo(request(), rewardBasedVideo.unitId);
}

void Ad::MostrarAd(int idAd) {
    // Recorded before the switch, so unknown kinds and requests that show nothing are in the list
    // too.
    requested.push_back(idAd);
    switch (idAd) {
        case 1:
            tipo = 0;
            // A banner put out of sight by OcultarBanner is brought back rather than requested
            // again.
            if (bannerHidden_) {
                gs::ads().setBannerVisible(true);
                bannerHidden_ = false;
            }
            // One banner at a time, also while one is still loading.
            if (!mostrado && !bannerLoading_) RequestBanner();
            break;
        case 2:
            if (gs::ads().interstitialLoaded()) {
                gs::ads().showInterstitial();
                ++seen["interstitial"];
            } else
                gs::log("Interstitial is not ready yet");
            break;
        case 3:
            ShowVideoAd();
            break;
        case 4:
            if (mostrado) destroyBanner();
            break;
        case 5:
            // Set before RequestBanner, which picks the banner's size and place from it. Any
            // banner already up is destroyed first, so the rectangle replaces it.
            tipo = 1;
            if (mostrado) destroyBanner();
            RequestBanner();
            break;
        default:
            break;
    }
}

void Ad::OcultarBanner() {
    if (!mostrado && !bannerLoading_) return;
    gs::ads().setBannerVisible(false);
    // Remembered so that kind 1 knows to make the banner visible again.
    bannerHidden_ = true;
}

// mostrado is left as it is here; it falls when the Closed event reaches onAdEvent.
void Ad::destroyBanner() {
    gs::ads().destroyBanner();
    bannerView.loaded = false;
}

void Ad::RequestBanner() {
    // Set before the call, so an answer that arrives during it can clear the flag without being
    // overwritten.
    bannerLoading_ = true;
    bannerHidden_ = false;
    gs::ads().requestBanner(
        bannerView.unitId,
        tipo == 0 ? gs::BannerPlace::SmartTop : gs::BannerPlace::MediumRectangleBottomRight, request());
}

void Ad::ShowVideoAd() {
    // Gives up only when both networks are used up; a limit of 0 counts as used up from the start.
    if (videosGoogle >= limiteGoogleAd && videosPellam >= limitePellamAd) {
        gs::log("Llegamos al limite de videos de hoy");
        return;
    }
    const int r = draws.range(1, 11);
    // An odd draw prefers the service and an even one the other network, but each gives way when
    // its own limit is reached. With videosGoogle at 3 of 3 and videosPellam at 1 of 3, both odd
    // and even draws give false, so the network video is chosen.
    const bool service = r % 2 == 1 ? videosGoogle < limiteGoogleAd : videosPellam >= limitePellamAd;
    if (service) {
        if (gs::ads().rewardedVideoLoaded()) {
            gs::ads().showRewardedVideo();
            ++seen["video"];
        } else
            gs::log("Reward based video ad is not ready yet");
        ++videosGoogle;
    } else {
        mostrarPellamAd();
    }
    // Saved at once: a run the phone ends without notice still remembers today's videos.
    GuardarDatos();
}

void Ad::mostrarPellamAd() {
    if (gs::ads().networkVideoReady(kNetworkPlacement)) {
        gs::log("hola");
        gs::ads().showNetworkVideo(kNetworkPlacement);
        ++seen["network_video"];
    }
    ++videosPellam;
}

void Ad::onAdEvent(gs::AdFormat format, gs::AdEvent event, const std::string& message) {
    using F = gs::AdFormat;
    using E = gs::AdEvent;
    // The three tables are indexed by the event's number, so their order has to follow
    // gs::AdEvent. A null entry is an event that writes no line.
    static constexpr const char* kBanner[] = {"HandleAdLoaded event received",
                                              "HandleFailedToReceiveAd event received with message: ",
                                              "HandleAdOpened event received",
                                              nullptr,
                                              nullptr,
                                              "HandleAdClosed event received",
                                              "HandleAdLeftApplication event received"};
    static constexpr const char* kInterstitial[] = {
        "HandleInterstitialLoaded event received",
        "HandleInterstitialFailedToLoad event received with message: ",
        "HandleInterstitialOpened event received",
        nullptr,
        nullptr,
        "HandleInterstitialClosed event received",
        "HandleInterstitialLeftApplication event received"};
    static constexpr const char* kVideo[] = {
        "HandleRewardBasedVideoLoaded event received",
        "HandleRewardBasedVideoFailedToLoad event received with message: ",
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        nullptr,
        "HandleRewardBasedVideoClosed event received",
        "HandleRewardBasedVideoLeftApplication event received"};
    const char* const* lines = format == F::Banner         ? kBanner
                               : format == F::Interstitial ? kInterstitial
                                                           : kVideo;
    // Leaves before the table and unit chosen by the fallback are used: network videos report
    // through onNetworkVideoResult.
    if (format == F::NetworkVideo) return;
    if (const char* line = lines[static_cast<int>(event)])
        gs::log(event == E::FailedToLoad ? gs::cat(line, message) : std::string(line));

    AdUnit& unit = format == F::Banner         ? bannerView
                   : format == F::Interstitial ? interstitial
                                               : rewardBasedVideo;
    if (event == E::Loaded) unit.loaded = true;
    // Opening clears the flag as well, since an ad on screen can't be shown a second time.
    if (event == E::FailedToLoad || event == E::Opening || event == E::Closed) unit.loaded = false;
    // A banner needs mostrado besides unit.loaded: opening it clears loaded, while mostrado holds
    // until it is closed.
    if (format == F::Banner) {
        if (event == E::Loaded) {
            mostrado = true;
            ++seen["banner"];
        }
        // A failure ends the loading too, otherwise kind 1 could never ask for a banner again.
        if (event == E::Loaded || event == E::FailedToLoad) bannerLoading_ = false;
        if (event == E::Closed) mostrado = false;
        return;
    }
    // Each showing uses its ad up: the next one is loaded at once.
    if (event == E::Closed) format == F::Interstitial ? requestInterstitial() : requestVideo();
}

void Ad::onRewarded(const std::string& type, double amount) {
    gs::log(gs::cat("HandleRewardBasedVideoRewarded event received for ", amount, " ", type));
}

void Ad::onNetworkVideoResult(gs::NetworkVideoResult result) {
    switch (result) {
        case gs::NetworkVideoResult::Finished:
            gs::log("vio todo el video");
            break;
        case gs::NetworkVideoResult::Skipped:
            gs::log("se salto el video");
            break;
        case gs::NetworkVideoResult::Failed:
            gs::log("no cargo video");
            break;
    }
}

void Ad::HandleNativeExpressAdAdLoaded() {
    gs::log("HandleNativeExpressAdAdLoaded event received");
}
void Ad::HandleNativeExpressAdFailedToReceiveAd(const std::string& message) {
    gs::log(gs::cat("HandleNativeExpressAdFailedToReceiveAd event received with message: ", message));
}
void Ad::HandleNativeExpressAdAdOpened() {
    gs::log("HandleNativeExpressAdAdOpened event received");
}
void Ad::HandleNativeExpressAdAdClosed() {
    gs::log("HandleNativeExpressAdAdClosed event received");
}
void Ad::HandleNativeExpressAdAdLeftApplication() {
    gs::log("HandleNativeExpressAdAdLeftApplication event received");
}
