#include "platform/app/Runner.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PreferenceStore.h"

namespace gs {

std::variant<RunnerOptions, int> parseRunnerArgs(int argc, const char* const* argv) {
    RunnerOptions o;
    CLI::App app{"Gridstorm: a twin-stick arcade space shooter", "gridstorm"};
    app.add_flag("--headless", o.headless, "No window and no sound: frames run at a fixed rate");
    app.add_option("--seed", o.seed, "Seed of the game's random numbers");
    app.add_option("--clock", o.clock, "Start a fake clock at this ISO 8601 date-time (2026-01-31T12:00:00Z)");
    app.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::Validator(
            [](std::string& v) { return v.find('-') == std::string::npos ? "" : "must be 0 or more"; }, "N"));
    app.add_option("--seconds", o.seconds, "Stop after this many simulated seconds")
        ->check(CLI::Validator(
            [](std::string& v) {
                double d = 0;
                return CLI::detail::lexical_cast(v, d) && d > 0 && d < 1e9 ? "" : "must be a number above 0";
            },
            "S"));
    app.add_option("--fps", o.fps, "Frames a second of a headless run")
        ->check(CLI::Validator(
            [](std::string& v) {
                int n = 0;
                return CLI::detail::lexical_cast(v, n) && n >= 1 && n <= 1000 ? "" : "must be from 1 to 1000";
            },
            "N"));
    app.add_option("--data-dir", o.dataDir, "Where the saved progress lives");
    app.add_option("--log", o.logFile, "Also write the debug log to this file");
    app.add_option("--report", o.report, "Write what happened to this JSON file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "gridstorm: %s\n", e.what());
        return 2;
    }
    if (o.clock && !parseIso8601(*o.clock)) {
        std::fprintf(stderr, "gridstorm: --clock: not an ISO 8601 date-time: %s\n", o.clock->c_str());
        return 2;
    }
    return o;
}

// Commits the preference store at the end of every frame that changed it, and on pause and quit.
class Runner::PrefsCommitter : public EngineSystem {
public:
    int order() const override { return SystemOrder::Storage; }
    void endFrame(World&) override {
        if (prefs().hasPendingChanges()) prefs().commit();
    }
    void applicationPause(World&, bool) override { prefs().commit(); }
    void applicationQuit(World&) override { prefs().commit(); }
};

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {}

Runner::~Runner() {
    world_.reset();
    setPrefs(nullptr);
    if (fakeClock_) setClock(nullptr);
    setLogFile("");
}

std::optional<int> Runner::init() {
    if (options_.logFile && !setLogFile(*options_.logFile)) {
        std::fprintf(stderr, "gridstorm: --log: cannot open %s\n", options_.logFile->c_str());
        return 2;
    }
    gameRandom().seed(options_.seed);
    presentationRandom().seed(options_.seed ^ 0x9e3779b97f4a7c15ull);
    if (options_.clock) {
        const auto instant = parseIso8601(*options_.clock);
        fakeClock_ = std::make_unique<FakeClock>(instant->utc, instant->offsetMinutes);
        setClock(fakeClock_.get());
    }
    const std::filesystem::path dir = options_.dataDir ? std::filesystem::path(*options_.dataDir) : defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "gridstorm: cannot use %s as the data directory\n", dir.string().c_str());
        return 2;
    }
    prefs_ = std::make_unique<PreferenceStore>(dir);
    setPrefs(prefs_.get());
    Application::setHeadless(options_.headless);
    world_ = std::make_unique<World>();
    committer_ = std::make_unique<PrefsCommitter>();
    world_->addSystem(committer_.get());
    return std::nullopt;
}

int Runner::run(GameHooks& game) {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    world_->loadScene([&](World& w) { game.buildScene(w); });

    std::optional<double> seconds = options_.seconds;
    if (!seconds && !options_.frames) seconds = kDefaultHeadlessSeconds;
    const int64_t fps = options_.fps;
    for (int64_t k = 1;; ++k) {
        if (options_.frames && k > *options_.frames) break;
        if (seconds && world_->time().unscaledTime >= static_cast<int64_t>(*seconds * 1e6)) break;
        if (Application::quitRequested() || game.finished()) break;
        // Frame lengths from an integer ratio, so a long run never drifts from the nominal rate.
        const int64_t delta = k * 1'000'000 / fps - (k - 1) * 1'000'000 / fps;
        world_->runFrame(delta);
        if (fakeClock_) fakeClock_->advanceTicks(delta * 10);
    }
    world_->applicationQuit();
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();

    int code = 0;
    if (options_.report) {
        Report report;
        game.fillReport(report);
        fillReport(report, wall);
        if (!report.writeFile(*options_.report)) code = 1;
    }
    const std::string summary = game.summary();
    if (!summary.empty()) std::printf("%s\n", summary.c_str());
    return code;
}

void Runner::fillReport(Report& r, double wallSeconds) const {
    const TimeState& t = world_->time();
    r.set("seconds", t.unscaledTime / 1e6);
    r.set("frames", t.frameCount);
    r.set("steps", t.stepCount);
    r.set("wall_seconds", wallSeconds);
}

}  // namespace gs
