#pragma once
// The game-services side of the menus: the leaderboard, and opening an address outside the game. Both reach
// the outside through the platform's services; until the services exist, offline stand-ins answer.

#include <string>

#include "platform/core/Component.h"

namespace gs {
class Leaderboard;
class WebPages;
}  // namespace gs

// On the first child of "UI Manager".
class SocialScirpt : public gs::Component {
    GS_COMPONENT(SocialScirpt, gs::Component)
  public:
    // Where the leaderboard and addresses go; the offline stand-ins unless set.
    gs::Leaderboard* board = nullptr;
    gs::WebPages* pages = nullptr;

    // Shows the leaderboard; false when it is not available.
    bool loadLiderboard();
    void openAddress(const std::string& address);
};
