#pragma once
// The platform's leaderboard service, and the stand-in for builds without one.

namespace gs {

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

}  // namespace gs
