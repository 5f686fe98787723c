/*
 * Signs the player in, polls the game services every frame and passes scores and leaderboard
 * requests on to them. Results of the sign-in and of score reports are only logged, so no caller
 * learns of a failure.
 */
#include "services/SocialScirpt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/GameServices.h"
#include "platform/services/WebPages.h"
#include "platform/storage/PreferenceStore.h"

GS_METHODS(SocialScirpt, GS_METHOD(reportScore))

SocialScirpt* SocialScirpt::social = nullptr;

namespace {
gs::OfflineWebPages offlinePages;
}  // namespace

void SocialScirpt::awake() {
    if (social && social != this) {
        // An older copy holds the registration: it goes, and with it the registration.
        gs::destroy(social);
        social = nullptr;
        return;
    }
    social = this;
}

void SocialScirpt::start() {
    gs::gameServices().signIn([](bool ok) { gs::log(ok ? "Authenticate" : "Failed to authenticate"); });
}

void SocialScirpt::update() {
    gs::gameServices().poll();
}

void SocialScirpt::onDestroy() {
    // A copy that is not the registered one must leave the pointer alone when it goes.
    if (social == this) social = nullptr;
}

bool SocialScirpt::loadLiderboard() {
    if (gs::gameServices().showLeaderboard(leaderboardID)) return true;
    gs::log("leaderboard not available: the player is not signed in to the game services");
    return false;
}

void SocialScirpt::ReportScore(int64_t score, const std::string& id) {
    gs::logValues("Reporting score ", score, " on leaderboard ", id);
    // The callback captures nothing, so a late answer does not depend on this component still
    // existing.
    gs::gameServices().reportScore(id, score, [](bool ok) {
        gs::log(ok ? "Reported score to leaderboard successfully" : "Failed to report score");
    });
}

void SocialScirpt::reportScore() {
    // A player without a saved record reports 0.
    ReportScore(gs::prefs().getInt("Record Score", 0), leaderboardID);
}

// The shared offline pages answer when no other service was set in pages.
void SocialScirpt::openAddress(const std::string& address) {
    (pages ? pages : &offlinePages)->open(address);
}
