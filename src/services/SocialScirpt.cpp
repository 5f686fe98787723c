#include "services/SocialScirpt.h"

#include "platform/services/Leaderboard.h"
#include "platform/services/WebPages.h"

GS_METHODS(SocialScirpt)

namespace {
gs::OfflineLeaderboard offlineBoard;
gs::OfflineWebPages offlinePages;
}  // namespace

bool SocialScirpt::loadLiderboard() {
    return (board ? board : &offlineBoard)->show();
}

void SocialScirpt::openAddress(const std::string& address) {
    (pages ? pages : &offlinePages)->open(address);
}
