/*
 * Logs that no leaderboard is available and reports failure each time.
 */
#include "platform/services/Leaderboard.h"

#include "platform/core/Log.h"

namespace gs {

bool OfflineLeaderboard::show() {
    log("leaderboard not available: this build has no game services");
    return false;
}

}  // namespace gs
