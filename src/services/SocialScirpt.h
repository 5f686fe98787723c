#pragma once
// The game-services side of the menus: the player's sign-in, the leaderboard, and opening an address
// outside the game. Both reach the outside through the platform's services; offline, stand-ins answer.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace gs {
class WebPages;
}  // namespace gs

// On the first child of "UI Manager": the one registered copy.
class SocialScirpt : public gs::Component {
    GS_COMPONENT(SocialScirpt, gs::Component)
  public:
    std::string leaderboardID = "gridstorm-best-scores";
    // The copy registered first; a later copy gives way to it.
    static SocialScirpt* social;
    gs::WebPages* pages = nullptr;

    // Shows the leaderboard; false when it is not available (not signed in).
    bool loadLiderboard();
    void ReportScore(int64_t score, const std::string& leaderboardID);
    // Reports the saved "Record Score".
    void reportScore();
    void openAddress(const std::string& address);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};
