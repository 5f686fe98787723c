#pragma once
// The game as the runner runs it: its own command-line flags, the scene, the autopilots, the end of a
// headless level and the game's part of the report.

#include <optional>
#include <string>

#include "platform/app/Runner.h"
#include "platform/core/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/Purchases.h"
#include "run/Autopilot.h"
#include "run/MenuAutopilot.h"
#include "run/RunReport.h"

namespace CLI {
class App;
}

namespace run {

// The flags the game adds to the runner's.
struct GameOptions {
    std::optional<int> level;             // start this level through the game's own start path
    std::optional<std::string> language;  // "en" or "es": the texts' language for this run only
    std::string purchases = "succeed";    // the offline store's answer: succeed, fail or unavailable
    std::string ads = "never";            // the offline ads' answer: loaded, failed or never (never ready)

    void addTo(CLI::App& app);
    gs::OfflinePurchases::Outcome purchaseOutcome() const;
    gs::OfflineAds::Outcome adOutcome() const;
};

class GameRun : public gs::GameHooks {
  public:
    GameRun(const gs::RunnerOptions& options, const GameOptions& game) : options_(options), game_(game) {}
    ~GameRun() override;

    void buildScene(gs::World& world) override;
    std::optional<int> afterSceneLoad(gs::World& world) override;
    void fillReport(gs::Report& r) override { report_.fill(r); }
    // A level run headless ends with its level: there is no one to press a button on the screen after it.
    bool finished() override;
    std::string summary() override;

  private:
    void releaseStartLog();
    UIManager* screens();

    const gs::RunnerOptions& options_;
    const GameOptions& game_;
    int level_ = 0;
    RunReport report_;
    static constexpr int kFramesAfterOutcome = 3;
    static constexpr int kSecondsToSettle = 30;
    int framesAfterOutcome_ = 0;
    Autopilot autopilot_;
    std::optional<MenuAutopilot> menuPilot_;
    ItemAutopilot itemPilot_;
    gs::NamedObject screens_{links::kScreenManagerName};
    std::optional<gs::LogCapture> startLog_;
};

// Reads the command line and plays the game as it says; gives the program's exit code.
int play(int argc, const char* const* argv);

}  // namespace run
