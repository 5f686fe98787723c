#include "services/SocialScirpt.h"

#include "platform/core/Log.h"

GS_METHODS(SocialScirpt)

namespace {
OfflineLeaderboard offlineBoard;
OfflineWebPages offlinePages;
}  // namespace

bool OfflineLeaderboard::show() {
    gs::log("leaderboard not available: this build has no game services");
    return false;
}

void OfflineWebPages::open(const std::string& address) {
    gs::log(gs::cat("open address: ", address));
}

bool SocialScirpt::loadLiderboard() {
    // Chosen anew on each call, so board may be set or cleared later.
    return (board ? board : &offlineBoard)->show();
}

void SocialScirpt::openAddress(const std::string& address) {
    (pages ? pages : &offlinePages)->open(address);
}
