// Levels played by the program itself, headless at full speed with the autopilot from a fresh save of six
// lives: simulated seconds per wall second, the peak resident memory, and the start-up of a one-frame run.
//
//   bench_level [--level=N]... [--seconds=S] [--rounds=R] [--against=PATH] [benchmark flags]
//
// Without --level it plays level 95, the busiest: a late timed level whose director keeps the arena fullest
// for its whole ten minutes. With --against another build's program plays the same runs, each of its runs
// beside this build's in the same round, so both see the same load on a shared machine; the medians over
// the rounds and their ratios are printed at the end.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    std::vector<int> levels;
    double seconds = 300;
    int rounds = 3;
    std::string against;
};

// Finds the key as quoted text followed by a colon and one space, and parses the number right
// after it. The opening quote keeps "seconds" from matching inside "wall_seconds", and the 4 skips
// both quotes, the colon and the space. An absent key gives -1.
double reportNumber(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size() + 4));
}

// A fresh data directory holding only a save of six lives.
fs::path freshSave(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    gs::PreferenceStore save(dir / "data");
    save.setInt("Vidas", 6);
    save.commit();
    return dir / "data";
}

fs::path scratch() {
    return fs::temp_directory_path() / ("gridstorm-bench-level-" + std::to_string(::getpid()));
}

// Runs a shell command line as one process (the shell execs the program): its exit status, and its own peak
// resident memory in MB, not that of the other runs this process started.
int run(const std::string& command, double& peakMB) {
    const char* argv[] = {"/bin/sh", "-c", nullptr, nullptr};
    const std::string line = "exec " + command;
    argv[2] = line.c_str();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    peakMB = std::max(peakMB, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// What every run measured, by the row it belongs to ("level 95", "start-up") and the program's side.
std::map<std::string, std::map<std::string, std::vector<double>>> measured;

// One level played for the given seconds: simulated seconds per wall second.
void BM_Level(benchmark::State& state, const std::string& binary, const std::string& side, int level,
              double seconds) {
    const fs::path dir = scratch();
    double simulated = 0, wall = 0, peakMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = freshSave(dir);
        state.ResumeTiming();
        const std::string cmd = binary + " --headless --autopilot --seed 1 --level " + std::to_string(level) +
                                " --seconds " + std::to_string(seconds) + " --data-dir " + data.string() +
                                " --report " + (dir / "r.json").string() + " >/dev/null 2>&1";
        const int status = run(cmd, peakMB);
        state.PauseTiming();
        if (status != 0) state.SkipWithError("the game did not exit cleanly");
        std::ifstream f(dir / "r.json");
        std::stringstream ss;
        ss << f.rdbuf();
        simulated += reportNumber(ss.str(), "seconds");
        wall += reportNumber(ss.str(), "wall_seconds");
        state.ResumeTiming();
    }
    fs::remove_all(dir);
    const double rate = wall > 0 ? simulated / wall : 0;
    state.counters["level"] = level;
    state.counters["sim_s_per_wall_s"] = rate;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = peakMB;
    measured["level " + std::to_string(level) + " (x real time)"][side].push_back(rate);
    measured["level " + std::to_string(level) + " peak (MB)"][side].push_back(peakMB);
}

// From the program's start to its exit after one headless frame: loading the scene and its assets.
void BM_StartUp(benchmark::State& state, const std::string& binary, const std::string& side) {
    const fs::path dir = scratch();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = freshSave(dir);
        const std::string cmd =
            binary + " --headless --frames 1 --seed 1 --data-dir " + data.string() + " >/dev/null 2>&1";
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        double peakMB = 0;
        const int status = run(cmd, peakMB);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (status != 0) state.SkipWithError("the game did not exit cleanly");
    }
    fs::remove_all(dir);
    state.counters["startup_ms"] = median(ms);
    measured["headless start-up (ms)"][side].push_back(median(ms));
}

Options parse(int& argc, char** argv) {
    Options o;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](const char* flag) {
            const std::string f = std::string(flag) + "=";
            return a.rfind(f, 0) == 0 ? a.substr(f.size()) : std::string();
        };
        if (const std::string v = value("--level"); !v.empty())
            o.levels.push_back(std::stoi(v));
        else if (const std::string v = value("--seconds"); !v.empty())
            o.seconds = std::stod(v);
        else if (const std::string v = value("--rounds"); !v.empty())
            o.rounds = std::max(1, std::stoi(v));
        else if (const std::string v = value("--against"); !v.empty())
            o.against = v;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (o.levels.empty()) o.levels.push_back(95);
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    std::vector<std::pair<std::string, std::string>> sides{{"this", GS_BINARY}};
    if (!o.against.empty()) sides.emplace_back("against", o.against);
    // Rounds outermost, the two programs side by side innermost: a change in the machine's load falls on
    // both alike.
    for (int round = 1; round <= o.rounds; ++round) {
        for (const auto& [side, binary] : sides)
            benchmark::RegisterBenchmark(("StartUp/" + side + "/round" + std::to_string(round)).c_str(),
                                         BM_StartUp, binary, side)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        for (const int level : o.levels)
            for (const auto& [side, binary] : sides)
                benchmark::RegisterBenchmark(
                    ("Level" + std::to_string(level) + "/" + side + "/round" + std::to_string(round)).c_str(),
                    BM_Level, binary, side, level, o.seconds)
                    ->Unit(benchmark::kSecond)
                    ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nmedians over %d rounds%s\n", o.rounds, o.against.empty() ? "" : " (this build / against)");
    for (const auto& [row, bySide] : measured) {
        const double mine = median(bySide.count("this") ? bySide.at("this") : std::vector<double>{});
        if (bySide.count("against")) {
            const double theirs = median(bySide.at("against"));
            std::printf("  %-32s %10.1f %10.1f  x%.2f\n", row.c_str(), mine, theirs,
                        theirs > 0 ? mine / theirs : 0.0);
        } else {
            std::printf("  %-32s %10.1f\n", row.c_str(), mine);
        }
    }
    return 0;
}
