// Gridstorm: the program's entry point. Parses the command line and runs the game.

#include <fmt/format.h>
#include <cstdio>
#include <variant>

#include "enemies/CreatorManager.h"
#include "game/Autopilot.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/app/Runner.h"
#include "platform/app/Window.h"
#include "platform/core/World.h"
#include "scene/GameScene.h"
#include "scene/LevelStart.h"
#include "ui/UIManager.h"

namespace {

class Gridstorm : public gs::GameHooks {
  public:
    explicit Gridstorm(const gs::RunnerOptions& options) : options_(options) {}
    ~Gridstorm() override {
        if (gs::Input::source() == &autopilot_) gs::Input::setSource(nullptr);
    }

    void buildScene(gs::World& world) override {
        buildGameScene(world);
    }

    std::optional<int> afterSceneLoad(gs::World& world) override {
        if (options_.autopilot) gs::Input::setSource(&autopilot_);
        if (options_.level) {
            if (auto problem = scene::levelStartProblem(world, *options_.level)) {
                std::fprintf(stderr, "gridstorm: --level: %s\n", problem->c_str());
                return 2;
            }
            level_ = *options_.level;
        } else if (!options_.headless) {
            // Until the menus exist, a window goes straight into the furthest level the player reached.
            level_ = scene::highestStartableLevel(world);
        }
        if (level_ == 0) return std::nullopt;
        scene::launchLevel(world, level_);
        killsBefore_ = Globals::EnemyDestroy;
        return std::nullopt;
    }

    void fillReport(gs::Report& r) override {
        GameController* gc = gameController();
        const bool started = gc && gc->levelStarted() > 0;
        if (started) r.set("level", static_cast<int64_t>(gc->levelStarted()));
        else r.set("level", std::nullopt);
        const std::string outcome = screens() ? screens()->outcome : std::string();
        if (started) r.set("outcome", outcome.empty() ? std::string("running") : outcome);
        else r.set("outcome", std::nullopt);
        r.set("points", Globals::Puntos);
        if (started) r.set("kills", static_cast<int64_t>(Globals::EnemyDestroy - killsBefore_));
        else r.set("kills", std::nullopt);
        if (started) r.set("deaths", static_cast<int64_t>(gc->deathsInLevel));
        else r.set("deaths", std::nullopt);
        r.set("lives", static_cast<int64_t>(Globals::Vidas));
        if (started && gc->manager) r.set("ships_created", static_cast<int64_t>(gc->manager->shipsCreated));
        else r.set("ships_created", std::nullopt);
    }

    // A level run headless ends with its level: there is no one to press a button on the screen after it.
    bool finished() override {
        return options_.headless && level_ > 0 && screens() && !screens()->outcome.empty();
    }

    std::string summary() override {
        const auto& t = gs::World::current()->time();
        return fmt::format(
            "gridstorm: ran {} frames ({:.2f} s simulated, {} physics steps); lives {}, gems {}",
            t.frameCount, t.unscaledTime / 1e6, t.stepCount, Globals::Vidas, Globals::Gemas);
    }

  private:
    static UIManager* screens() {
        gs::GameObject* g = gs::find("UI Manager");
        return g ? g->getComponent<UIManager>() : nullptr;
    }
    static GameController* gameController() {
        gs::GameObject* g = gs::findWithTag("GameController");
        return g ? g->getComponent<GameController>() : nullptr;
    }

    const gs::RunnerOptions& options_;
    int level_ = 0;
    int killsBefore_ = 0;
    Autopilot autopilot_;
};

}  // namespace

int main(int argc, char** argv) {
    auto parsed = gs::parseRunnerArgs(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    gs::RunnerOptions options = std::get<gs::RunnerOptions>(parsed);
    if (!options.headless && !options.screenshot && !gs::Window::displayAvailable()) {
        std::fprintf(stderr, "gridstorm: no display found; running headless\n");
        options.headless = true;
    }
    gs::Runner runner(options);
    if (auto code = runner.init()) return *code;
    Gridstorm game(options);
    return runner.run(game);
}
