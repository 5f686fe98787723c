#pragma once
// The platform's game services: the local player's sign-in, the leaderboards and the achievements. Answers
// come later, on the game thread, from poll().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gs {

struct AchievementState {
    std::string id;
    double progress = 0;  // 0 to 100
};

class GameServices {
  public:
    virtual ~GameServices() = default;

    // Signs the local player in once, for every part of the game that asks: the first call starts the
    // sign-in, every caller hears its answer, and callers after it hear the same answer at the next poll.
    void signIn(std::function<void(bool)> done);
    bool signedIn() const { return signIn_ == SignIn::Done && signedIn_; }
    // How many sign-ins have been started on the platform.
    int signInsStarted() const { return signInsStarted_; }

    // Shows the platform's board for `id`; false when it cannot be shown (not signed in).
    virtual bool showLeaderboard(const std::string& id) = 0;
    virtual void reportScore(const std::string& id, int64_t score, std::function<void(bool)> done) = 0;
    virtual void loadAchievements(std::function<void(std::vector<AchievementState>)> done) = 0;
    virtual void reportProgress(const std::string& id, double progress, std::function<void(bool)> done) = 0;
    // Delivers what has happened since the last call.
    void poll();

  protected:
    // Starts the platform's own sign-in; its answer goes to signInAnswered().
    virtual void authenticate() = 0;
    void signInAnswered(bool success);
    // The player signed out: the next signIn() asks the platform again.
    void forgetSignIn();
    // Runs `answer` at the next poll.
    void later(std::function<void()> answer) { due_.push_back(std::move(answer)); }

  private:
    enum class SignIn { NotStarted, Waiting, Done };
    SignIn signIn_ = SignIn::NotStarted;
    bool signedIn_ = false;
    int signInsStarted_ = 0;
    std::vector<std::function<void(bool)>> waiting_;
    std::vector<std::function<void()>> due_;
};

// Game services without a platform behind them. The player signs in (or fails to, as set); the best score
// of each board and the progress of each achievement are kept in the save, so they outlive the run. In a
// window the board shows as a card the game draws over the screens (boardOnScreen()).
class OfflineGameServices : public GameServices {
  public:
    // The account's achievements, by id.
    explicit OfflineGameServices(std::vector<std::string> achievementIds = {});

    bool signInSucceeds = true;
    // Reports fail (as a dropped connection would) while this is set.
    bool reportsFail = false;
    void signOut();

    bool showLeaderboard(const std::string& id) override;
    void reportScore(const std::string& id, int64_t score, std::function<void(bool)> done) override;
    void loadAchievements(std::function<void(std::vector<AchievementState>)> done) override;
    void reportProgress(const std::string& id, double progress, std::function<void(bool)> done) override;

    // The best score on board `id`, as saved (0 for none).
    int64_t best(const std::string& id) const;
    // The board shown, while it is up; closeBoard() takes it down.
    const std::string& boardOnScreen() const { return board_; }
    void closeBoard() { board_.clear(); }

  protected:
    void authenticate() override;

  private:
    std::vector<std::string> achievementIds_;
    std::string board_;
};

// The current game services: an OfflineGameServices unless others were installed.
GameServices& gameServices();
// Installs s (nullptr restores the default); the caller keeps ownership while installed.
void setGameServices(GameServices* s);

}  // namespace gs
