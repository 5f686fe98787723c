#include "platform/app/Runner.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PreferenceStore.h"

namespace gs {

namespace {
// The command line's limits, stated in the README's list of flags.
constexpr uint64_t kMaxFrames = 1'000'000'000;
// In microseconds this limit is 1e15, well within 64 bits. Even at 1000 frames a second, the frame
// number times a million in run reaches about 1e18, which still fits.
constexpr double kMaxSeconds = 1'000'000'000.0;

// Start-up is timed from here: static objects are made before main runs.
const auto kProcessStart = std::chrono::steady_clock::now();

double millisSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

const CLI::Validator kNotEmpty = notEmpty();
}  // namespace

std::variant<RunnerOptions, int> parseRunnerArgs(int argc, const char* const* argv,
                                                 const GameFlags& gameFlags) {
    RunnerOptions o;
    CLI::App app{"Gridstorm: a twin-stick arcade space shooter", "gridstorm"};
    app.add_flag("--headless", o.headless, "No window and no sound: frames run at a fixed rate");
    app.add_option("--seed", o.seed, "Seed of the game's random numbers")
        ->check(wholeNumberFrom(0, std::numeric_limits<uint64_t>::max()));
    app.add_option("--clock", o.clock, "Start a fake clock at this ISO 8601 date-time (2026-01-31T12:00:00Z)")
        ->check(kNotEmpty);
    app.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(wholeNumberFrom(0, kMaxFrames));
    app.add_option("--seconds", o.seconds, "Stop after this many simulated seconds")
        ->check(positiveNumberUpTo(kMaxSeconds));
    app.add_option("--fps", o.fps, "Frames a second of a headless run")->check(wholeNumberFrom(1, 1000));
    app.add_option("--data-dir", o.dataDir, "Where the saved progress lives")->check(kNotEmpty);
    app.add_option("--log", o.logFile, "Also write the debug log to this file")->check(kNotEmpty);
    app.add_flag("--verbose", o.verbose, "Show the debug log on the terminal too");
    app.add_option("--report", o.report, "Write what happened to this JSON file")->check(kNotEmpty);
    app.add_option("--screenshot", o.screenshot, "Render offscreen and write the last frame to this PNG")
        ->check(kNotEmpty);
    std::optional<std::string> size;
    app.add_option("--size", size, "Window or offscreen size in pixels, WxH (1280x720)")->check(kNotEmpty);
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    std::string gl = "core";
    app.add_option("--gl", gl,
                   "Draw through core (the desktop's OpenGL 3.3, the default) or es (OpenGL ES 3.0)")
        ->check(CLI::IsMember({"core", "es"}));
    app.add_flag("--autopilot", o.autopilot, "The game plays itself");
    if (gameFlags) gameFlags(app);
    std::optional<std::string> away;
    app.add_option("--away", away,
                   "Headless: lose the focus at S simulated seconds and get it back at T, S:T (20:30)")
        ->check(kNotEmpty);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "gridstorm: %s\n", e.what());
        return 2;
    }
    o.gl = gl == "es" ? GlApi::Es : GlApi::Core;
    if (size && !parseSize(*size, o.width, o.height)) {
        std::fprintf(stderr, "gridstorm: --size: expected WxH, each from 1 to 16384: %s\n", size->c_str());
        return 2;
    }
    if (away) {
        std::pair<double, double> range;
        if (!parseAway(*away, range)) {
            std::fprintf(stderr, "gridstorm: --away: expected S:T, seconds with 0 <= S < T: %s\n",
                         away->c_str());
            return 2;
        }
        o.away = range;
    }
    if (o.clock && !parseIso8601(*o.clock)) {
        std::fprintf(stderr, "gridstorm: --clock: not an ISO 8601 date-time: %s\n", o.clock->c_str());
        return 2;
    }
    return o;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    // The x needs something on both sides: "x720" and "1280x" fail here, which also means number
    // never gets an empty text.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& t, int& out) {
        // Five digits are enough for 16384 and keep stoi from overflowing. A second x is caught by
        // the digit test: "1x2x3" leaves "2x3" as the height.
        if (t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(t);
        return out >= 1 && out <= 16384;
    };
    // Both numbers are held in locals until both are good, so a failure leaves the caller's values
    // alone.
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w, height = h;
    return true;
}

bool parseAway(const std::string& text, std::pair<double, double>& away) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    double from = 0, to = 0;
    if (!CLI::detail::lexical_cast(text.substr(0, colon), from) ||
        !CLI::detail::lexical_cast(text.substr(colon + 1), to))
        return false;
    // Written as a negated whole so that a NaN fails too, since its comparisons are false. "20:30"
    // passes, "30:30" does not.
    if (!(from >= 0 && from < to && to < 1e9)) return false;
    away = {from, to};
    return true;
}

// Commits the preference store at the end of every frame that changed it, and on pause and quit.
class Runner::PrefsCommitter : public EngineSystem {
  public:
    int order() const override { return SystemOrder::Storage; }
    void endFrame(World&) override {
        // Waiting for the end of the frame gathers all of its changes into one commit.
        if (prefs().hasPendingChanges()) prefs().commit();
    }
    // The flag is ignored, so the preferences are flushed both when the focus goes and when it
    // returns.
    void applicationPause(World&, bool) override { prefs().flush(); }
    void applicationQuit(World&) override { prefs().flush(); }
};

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {}

Runner::~Runner() {
    world_.reset();
    // The GL context stays until the process ends: closing it ends the driver's worker threads, whose
    // thread-local buffers would then read as leaks in the sanitizer builds; the window is hidden.
    if (window_) Window::keepUntilExit(std::move(window_));
    setPrefs(nullptr);
    if (fakeClock_) setClock(nullptr);
    setLogFile("");
    std::string closing;
    setRunLogFile("", closing);
    setDebugToStderr(true);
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
    const std::filesystem::path dir =
        options_.dataDir ? std::filesystem::path(*options_.dataDir) : defaultDataDir();
    // Every look at the folder reports its failure instead of throwing: a name too long, a loop of links
    // or a parent we may not enter is the user's setting to fix, told in one line.
    std::error_code made, looked;
    std::filesystem::create_directories(dir, made);
    if (!std::filesystem::is_directory(dir, looked)) {
        const std::error_code& why = looked ? looked : made;
        std::fprintf(stderr, "gridstorm: cannot use %s as the data directory%s%s\n", dir.string().c_str(),
                     why ? ": " : "", why ? why.message().c_str() : "");
        return 2;
    }
    if (std::string refused; !canHoldFiles(dir, refused)) {
        std::fprintf(stderr,
                     "gridstorm: cannot use %s as the data directory: no file can be made in it: %s\n",
                     dir.string().c_str(), refused.c_str());
        return 2;
    }
    // The log's own file lives beside the saved progress, begun afresh at each start; the terminal has the
    // warnings and errors, and the debug lines too with --verbose or where that file cannot be written.
    const std::filesystem::path logPath = dir / kLogFileName;
    std::string why;
    if (setRunLogFile(logPath.string(), why))
        setDebugToStderr(options_.verbose);
    else
        logWarning(cat("cannot write the log to ", logPath.string(), why.empty() ? "" : ": ", why,
                       "; it goes to the terminal only"));
    prefs_ = std::make_unique<PreferenceStore>(dir);
    setPrefs(prefs_.get());
    world_ = std::make_unique<World>();
    committer_ = std::make_unique<PrefsCommitter>();
    world_->addSystem(committer_.get());
    world_->system<InputSystem>();
    // Made up front: made on first use inside a hook, it would join the frame only after that hook.
    AudioSystem& audio = world_->system<AudioSystem>();
    setUpRendering(dir);
    if (window_ && !window_->offscreen()) audio.openDevice();  // headless runs keep the silent mixer
    return std::nullopt;
}

void Runner::setUpRendering(const std::filesystem::path& dataDir) {
    Screen::width = options_.width;
    Screen::height = options_.height;
    RenderSystem& rs = world_->system<RenderSystem>();
    // Headless runs draw nothing unless a screenshot is wanted, and then only its frame; game logic is
    // the same either way.
    if (options_.headless) rs.setDrawing(false);
    if (options_.headless && !options_.screenshot) return;
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.fullscreen = options_.fullscreen;
    wo.gl = options_.gl;
    wo.offscreen = options_.headless || !Window::displayAvailable();
    std::string error;
    window_ = Window::open(wo, error);
    if (!window_) {
        log(cat("No GL context (", error, "): drawing nothing"));
        return;
    }
    auto gl = std::make_unique<GlBackend>(!window_->offscreen());
    gl->keepProgramsIn(dataDir / kProgramsDirName);
    if (!gl->init()) {
        log(options_.gl == GlApi::Es ? "The GL context lacks OpenGL ES 3.0: drawing nothing"
                                     : "The GL context lacks OpenGL 3.3: drawing nothing");
        window_.reset();
        return;
    }
    if (options_.headless) {
        // Only the last frame is drawn: the run itself goes at headless speed, and the drawing, which only
        // reads the scene, changes nothing the game does.
        deferredBackend_ = std::move(gl);
        return;
    }
    rs.adoptBackend(std::move(gl));
    if (!window_->offscreen()) {
        const glm::ivec2 d = window_->drawableSize();
        Screen::width = d.x, Screen::height = d.y;
    }
}

// Reads back what the backend drew last, so it has to come after the final render. A failure is
// printed here and becomes exit code 1 in run.
bool Runner::writeScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    RenderSystem* rs = world_->findSystem<RenderSystem>();
    if (!rs || !rs->backend().readPixels(rgba, w, h)) {
        std::fprintf(stderr, "gridstorm: --screenshot: nothing was drawn (no GL context)\n");
        return false;
    }
    std::string error;
    if (!writePng(path, rgba, w, h, /*opaque=*/true, error)) {
        std::fprintf(stderr, "gridstorm: --screenshot: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

int Runner::run(GameHooks& game) {
    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    world_->loadScene([&](World& w) { game.buildScene(w); });
    if (auto code = game.afterSceneLoad(*world_)) return *code;

    const bool windowed = window_ && !window_->offscreen();
    // A player's real time is the wall clock's; a headless run keeps the sum of its fixed frames, so it
    // stays the same for a seed.
    if (windowed) world_->setRealtimeSource(monotonicMicrosFromNow());
    std::optional<double> seconds = options_.seconds;
    if (!seconds && !options_.frames && !windowed) seconds = kDefaultHeadlessSeconds;
    const int64_t fps = options_.fps;
    constexpr int64_t kMinFrameMicros = 1'000'000 / 60;  // windowed frames are capped at 60 a second
    auto last = Clock::now();
    bool away = false;
    for (int64_t k = 1;; ++k) {
        if (options_.frames && k > *options_.frames) break;
        if (seconds && world_->time().unscaledTime >= static_cast<int64_t>(*seconds * 1e6)) break;
        if (Application::quitRequested() || game.finished()) break;
        int64_t delta = 0;
        if (windowed) {
            if (!window_->pumpEvents(*world_)) break;
            const glm::ivec2 d = window_->drawableSize();
            Screen::width = d.x, Screen::height = d.y;
            auto now = Clock::now();
            auto spent = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
            if (spent < kMinFrameMicros) {
                std::this_thread::sleep_for(std::chrono::microseconds(kMinFrameMicros - spent));
                now = Clock::now();
                spent = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
            }
            last = now;
            delta = k == 1 ? kMinFrameMicros : spent;
        } else {
            if (window_) window_->pumpEvents(*world_);
            if (options_.away) {
                // Each edge is heard once, as the window reports a focus change.
                const double now = world_->time().unscaledTime / 1e6;
                const bool awayNow = now >= options_.away->first && now < options_.away->second;
                if (awayNow != away) world_->applicationPause(away = awayNow);
            }
            // Frame lengths from an integer ratio, so a long run never drifts from the nominal rate.
            delta = k * 1'000'000 / fps - (k - 1) * 1'000'000 / fps;
        }
        const auto frameStart = Clock::now();
        world_->runFrame(delta);
        if (windowed) {
            window_->swap();
            frameTimes_.add(millisSince(frameStart));
            if (k == 1) startupMs_ = millisSince(kProcessStart);
        }
        if (fakeClock_) fakeClock_->advanceTicks(delta * 10);
    }
    world_->applicationQuit();
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();

    int code = 0;
    if (deferredBackend_) {
        RenderSystem& rs = world_->system<RenderSystem>();
        rs.adoptBackend(std::move(deferredBackend_));
        rs.setDrawing(true);
        rs.render(*world_);
    }
    if (options_.screenshot && !writeScreenshot(*options_.screenshot)) code = 1;
    if (options_.report) {
        Report report;
        game.fillReport(report);
        fillReport(report, wall);
        std::string error;
        if (!report.writeFile(*options_.report, error)) {
            std::fprintf(stderr, "gridstorm: --report: cannot write %s: %s\n", options_.report->c_str(),
                         error.c_str());
            code = 1;
        }
    }
    // Checked last, so a failure while the report or screenshot was written is counted too.
    if (options_.logFile) {
        if (const std::optional<std::string> why = logFileWriteError()) {
            std::fprintf(stderr, "gridstorm: --log: cannot write %s: %s\n", options_.logFile->c_str(),
                         why->c_str());
            code = 1;
        }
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
    // Only a window's frames are drawn at the pace a player sees; a headless report stays the same run to
    // run.
    if (!frameTimes_.empty()) {
        r.set("startup_ms", startupMs_);
        r.set("frame_ms_p50", frameTimes_.percentile(0.5));
        r.set("frame_ms_p99", frameTimes_.percentile(0.99));
    }
}

}  // namespace gs
