#pragma once
// The runner: command line, services for one run (log, random seed, clock, saved data), and the loop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/app/FrameTimes.h"
#include "platform/app/Report.h"
#include "platform/app/Window.h"

namespace CLI {
class App;
}

namespace gs {

class World;
class Window;
class RenderBackend;
class PreferenceStore;
class FakeClock;

// What the command line asked for.
struct RunnerOptions {
    bool headless = false;
    uint64_t seed = 1;
    std::optional<std::string> clock;  // ISO 8601: a fake clock starting there
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    int fps = 60;
    std::optional<std::string> dataDir;
    std::optional<std::string> logFile;
    bool verbose = false;  // the debug log on the terminal too, not only in its file
    std::optional<std::string> report;
    std::optional<std::string> screenshot;  // PNG of the last frame
    int width = 1280, height = 720;         // --size WxH
    bool fullscreen = false;
    GlApi gl = GlApi::Core;  // --gl core|es
    bool autopilot = false;  // the game plays itself
    // Headless: the game loses its focus at the first simulated second and gets it back at the second, as
    // when the player switches away from the window.
    std::optional<std::pair<double, double>> away;
};

// Reads "S:T", two numbers of seconds with 0 <= S < T.
bool parseAway(const std::string& text, std::pair<double, double>& away);

// Reads "WxH" (each from 1 to 16384).
bool parseSize(const std::string& text, int& width, int& height);

// Adds the game's own flags to the command line, each read into the game's own variables; a check that
// fails (see CommandLine.h) stops the run as a bad runner flag does.
using GameFlags = std::function<void(CLI::App& app)>;

// Parses the command line, the runner's flags and the game's. Gives the options, or the exit code to leave
// with (0 after --help, 2 after a bad argument, whose one-line reason has been printed).
std::variant<RunnerOptions, int> parseRunnerArgs(int argc, const char* const* argv,
                                                 const GameFlags& gameFlags = {});

// The game as the runner sees it.
class GameHooks {
  public:
    virtual ~GameHooks() = default;
    virtual void buildScene(World& world) = 0;
    // Called once the scene is built and awake: an exit code stops the run there (after its one line).
    virtual std::optional<int> afterSceneLoad(World& world) { return std::nullopt; }
    // The game's part of the report (level, outcome, points, ...).
    virtual void fillReport(Report& report) {}
    // True once the run has nothing more to do (a level played to its end, say).
    virtual bool finished() { return false; }
    // A line or two for the terminal at the end of a run.
    virtual std::string summary() { return {}; }
};

// Runs the game once, as the options say.
class Runner {
  public:
    explicit Runner(RunnerOptions options);
    ~Runner();

    // Sets up the services and the window or offscreen context; on failure prints one line and gives the
    // exit code (2).
    std::optional<int> init();
    // Plays frames until a limit, a quit request or the game's end; gives the exit code.
    int run(GameHooks& game);

    World& world() { return *world_; }
    const RunnerOptions& options() const { return options_; }

    static constexpr double kDefaultHeadlessSeconds = 60.0;
    // The debug log's file in the data directory.
    static constexpr const char* kLogFileName = "log.txt";
    // The GL programs kept between starts, in the data directory.
    static constexpr const char* kProgramsDirName = "shaders";

  private:
    void fillReport(Report& r, double wallSeconds) const;
    void setUpRendering(const std::filesystem::path& dataDir);
    bool writeScreenshot(const std::string& path);

    RunnerOptions options_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<FakeClock> fakeClock_;
    std::unique_ptr<Window> window_;                  // outlives the world: the GL backend needs its context
    std::unique_ptr<RenderBackend> deferredBackend_;  // a headless screenshot's, installed for the last frame
    std::unique_ptr<World> world_;
    class PrefsCommitter;
    std::unique_ptr<PrefsCommitter> committer_;
    FrameTimes frameTimes_;  // a window's frames, from the world's step to the swap
    double startupMs_ = 0;   // from the process's start to the first frame shown
};

}  // namespace gs
