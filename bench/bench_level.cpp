// The busiest non-boss level played by the program itself, headless at full speed with the autopilot:
// simulated seconds per wall second, and the peak resident memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/PreferenceStore.h"

namespace {

// Level 95: a late timed level whose director keeps the arena fullest for its whole ten minutes.
constexpr int kBusiestLevel = 95;

// Finds the key as quoted text followed by a colon and one space, and parses the number right
// after it. The opening quote keeps "seconds" from matching inside "wall_seconds", and the 4 skips
// both quotes, the colon and the space. An absent key gives -1.
double reportNumber(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size() + 4));
}

void BM_BusiestLevel(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps two benchmark runs at once out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("gridstorm-bench-level-" + std::to_string(::getpid()));
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round starts from an empty directory, so neither progress nor a report from the
        // round before carries over.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        {
            gs::PreferenceStore save(dir / "data");
            save.setInt("Vidas", 6);
            save.commit();
        }
        state.ResumeTiming();
        const std::string cmd = std::string(GS_BINARY) + " --headless --autopilot --seed 1 --level " +
                                std::to_string(kBusiestLevel) + " --seconds 900 --data-dir " +
                                (dir / "data").string() + " --report " + (dir / "r.json").string() +
                                " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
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
    // Covers child processes already waited for, as std::system does. ru_maxrss is the largest
    // single child's peak, not a sum, and Linux gives it in kilobytes.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["level"] = kBusiestLevel;
    // A ratio of totals: three runs of 600 simulated seconds in 20 wall seconds each give 1800 /
    // 60 = 30.
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = static_cast<double>(children.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BusiestLevel)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
