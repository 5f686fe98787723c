// Gridstorm: the program's entry point. Parses the command line and runs the game.

#include <fmt/format.h>
#include <cstdio>
#include <variant>

#include "game/Globals.h"
#include "platform/app/Runner.h"
#include "platform/app/Showcase.h"
#include "platform/app/Window.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "scene/GameScene.h"

namespace {

class Gridstorm : public gs::GameHooks {
  public:
    void buildScene(gs::World& world) override {
        buildGameScene(world);
        // Until the game's own camera exists, the window shows the engine's showcase instead of black.
        if (!world.findObjectOfType<gs::Camera>()) gs::buildShowcase(world);
    }

    void fillReport(gs::Report& r) override {
        r.set("level", std::nullopt);  // no level is started by a plain run yet
        r.set("outcome", std::nullopt);
        r.set("points", Globals::Puntos);
        r.set("kills", std::nullopt);
        r.set("deaths", std::nullopt);
        r.set("lives", static_cast<int64_t>(Globals::Vidas));
        r.set("ships_created", std::nullopt);
    }

    std::string summary() override {
        const auto& t = gs::World::current()->time();
        return fmt::format(
            "gridstorm: ran {} frames ({:.2f} s simulated, {} physics steps); lives {}, gems {}",
            t.frameCount, t.unscaledTime / 1e6, t.stepCount, Globals::Vidas, Globals::Gemas);
    }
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
    Gridstorm game;
    return runner.run(game);
}
