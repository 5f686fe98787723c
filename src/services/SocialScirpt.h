#pragma once
// The game-services side of the menus: the leaderboard, and opening an address outside the game. Both reach
// the outside through small interfaces; until the services exist, offline stand-ins answer.

#include <string>

#include "platform/core/Component.h"

// Shows the game's leaderboard; false when it cannot be shown now.
class Leaderboard {
  public:
    virtual ~Leaderboard() = default;
    virtual bool show() = 0;
};

// No game services on this build: the board is never available.
class OfflineLeaderboard : public Leaderboard {
  public:
    bool show() override;
};

// Opens an address (an app link or a web page) outside the game.
class WebPages {
  public:
    virtual ~WebPages() = default;
    virtual void open(const std::string& address) = 0;
};

// Writes the address to the log; the menu that asked shows it to the player.
class OfflineWebPages : public WebPages {
  public:
    void open(const std::string& address) override;
};

// On the first child of "UI Manager".
class SocialScirpt : public gs::Component {
    GS_COMPONENT(SocialScirpt, gs::Component)
  public:
    // Where the leaderboard and addresses go; the offline stand-ins unless set.
    Leaderboard* board = nullptr;
    WebPages* pages = nullptr;

    // Shows the leaderboard; false when it is not available.
    bool loadLiderboard();
    void openAddress(const std::string& address);
};
