#include "run/GameRun.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <variant>

#include "game/Globals.h"
#include "missions/Logros.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/GameServices.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "services/LenguajeController.h"
#include "ui/UIManager.h"

namespace run {

void GameOptions::addTo(CLI::App& app) {
    app.add_option("--level", level, "Start this level (1 to 100) at once, skipping the menus")
        ->check(gs::wholeNumberFrom(1, 100));
    app.add_option("--language", language, "Show the texts in this language for this run: en or es")
        ->check(CLI::IsMember({"en", "es"}));
    app.add_option("--purchases", purchases,
                   "How the offline store answers purchases: succeed, fail or unavailable (never ready)")
        ->check(CLI::IsMember({"succeed", "fail", "unavailable"}));
    app.add_option("--ads", ads,
                   "How the offline ads answer: loaded, failed or never (never ready; the default)")
        ->check(CLI::IsMember({"loaded", "failed", "never"}));
}

gs::OfflineAds::Outcome GameOptions::adOutcome() const {
    return ads == "loaded"   ? gs::OfflineAds::Outcome::Loaded
           : ads == "failed" ? gs::OfflineAds::Outcome::Failed
                             : gs::OfflineAds::Outcome::NeverReady;
}

gs::OfflinePurchases::Outcome GameOptions::purchaseOutcome() const {
    return purchases == "fail"          ? gs::OfflinePurchases::Outcome::Fail
           : purchases == "unavailable" ? gs::OfflinePurchases::Outcome::Unavailable
                                        : gs::OfflinePurchases::Outcome::Succeed;
}

GameRun::~GameRun() {
    if (gs::Input::source() == &autopilot_) gs::Input::setSource(nullptr);
}

void GameRun::buildScene(gs::World& world) {
    // The scene's start-up log is held back until the command line is known to be good: a bad one answers
    // with its one line only.
    startLog_.emplace();
    if (game_.language) LenguajeController::languageForRun = *game_.language == "es" ? 1 : 0;
    buildGameScene(world);
}

std::optional<int> GameRun::afterSceneLoad(gs::World& world) {
    if (options_.autopilot) gs::Input::setSource(&autopilot_);
    if (game_.level) {
        if (auto problem = levelStartProblem(*game_.level)) {
            startLog_.reset();
            std::fprintf(stderr, "gridstorm: --level: %s\n", problem->c_str());
            return 2;
        }
        level_ = *game_.level;
    }
    // With no level to start the autopilot walks the menus to one, as a player would; with one, it only
    // takes play back from a pause.
    if (options_.autopilot) menuPilot_.emplace(level_ == 0);
    releaseStartLog();
    if (level_ == 0) return std::nullopt;
    launchLevel(level_);
    report_.levelStarting();
    return std::nullopt;
}

bool GameRun::finished() {
    report_.frame();
    if (menuPilot_) menuPilot_->frame();
    if (menuPilot_ && menuPilot_->gaveUp()) return true;
    if (options_.autopilot) itemPilot_.frame();
    if (!options_.headless || level_ == 0 || !screens() || screens()->outcome.empty()) return false;
    // The result screen is left to settle first (faded in, its bars counted), so the run's last frame shows
    // it as a player reads it; a screen that never settles is left after a while all the same.
    ++framesAfterOutcome_;
    return (framesAfterOutcome_ > kFramesAfterOutcome && screens()->resultScreenSettled()) ||
           framesAfterOutcome_ > kSecondsToSettle * options_.fps;
}

std::string GameRun::summary() {
    const auto& t = gs::World::current()->time();
    return fmt::format("gridstorm: ran {} frames ({:.2f} s simulated, {} physics steps); lives {}, gems {}",
                       t.frameCount, t.unscaledTime / 1e6, t.stepCount, Globals::Vidas, Globals::Gemas);
}

// Writes out the start-up log held back while the scene was built.
void GameRun::releaseStartLog() {
    if (!startLog_) return;
    const std::vector<gs::LogCapture::Line> lines = startLog_->lines();
    startLog_.reset();
    gs::echoToStderr(lines);
}

UIManager* GameRun::screens() {
    gs::GameObject* g = screens_.get();
    return g ? g->getComponent<UIManager>() : nullptr;
}

int play(int argc, const char* const* argv) {
    GameOptions game;
    auto parsed = gs::parseRunnerArgs(argc, argv, [&](CLI::App& app) { game.addTo(app); });
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    gs::RunnerOptions options = std::get<gs::RunnerOptions>(parsed);
    if (!options.headless && !options.screenshot && !gs::Window::displayAvailable()) {
        std::fprintf(stderr, "gridstorm: no display found; running headless\n");
        options.headless = true;
    }
    // The offline store answers as the command line says. It outlives the runner, so the scene's store
    // lets go of it as the scene goes.
    gs::OfflinePurchases purchases(game.purchaseOutcome());
    gs::setPurchases(&purchases);
    // The ads' cards wait for their close button in a window; a run with no one to press it closes them
    // after a second.
    gs::OfflineAds ads(game.adOutcome());
    ads.autoCloseSeconds = options.headless ? 1.0 : 0.0;
    gs::setAds(&ads);
    gs::OfflineGameServices services(Logros::accountIds());
    gs::setGameServices(&services);
    int code = 0;
    {
        gs::Runner runner(options);
        if (auto failed = runner.init()) {
            code = *failed;
        } else {
            GameRun hooks(options, game);
            code = runner.run(hooks);
        }
    }
    gs::setPurchases(nullptr);
    gs::setAds(nullptr);
    gs::setGameServices(nullptr);
    return code;
}

}  // namespace run
