#pragma once
// One level played by the program itself: headless, the autopilot flying (or no one), a save that starts
// with six lives, and what its report says.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"
#include "support/LivesSave.h"

namespace gs::test {

struct LevelResult {
    int exitCode = -1;
    std::string outcome;  // "won", "lost", "running"; empty when the report could not be read
    int kind = -1;
    int stars = 0;
    double points = 0;
    int kills = 0;
    int countdown = -1;  // a timed level's seconds left; -1 in the other kinds
    int deaths = 0;
    int lives = 0;
    long nanPositions = -1;
    int resultScreens = 0;  // won and lost screens opened
    // A boss level's: when the fight began and when the boss died (-1: never, or not a boss level), and
    // its defences (-1 outside boss levels).
    double bossStartedAt = -1, bossKilledAt = -1;
    int bossDefences = -1;
    std::vector<int> itemsUsed;    // uses of each item by id
    std::vector<int> missionsWon;  // the numbers of the missions won in the level
    double seconds = 0;
    double wallSeconds = 0;
    std::string output;  // what the program printed, for failure messages
};

inline const char* kLevelKindNames[] = {"timed", "hordes", "boss", "normal"};

// The number after `"key": ` in a report, or `fallback`.
inline double reportNumber(const std::string& json, const std::string& key, double fallback = -1) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return fallback;
    try {
        return std::stod(json.substr(at + key.size() + 4));
    } catch (...) {
        return fallback;
    }
}

inline std::string reportText(const std::string& json, const std::string& key) {
    const std::string head = "\"" + key + "\": \"";
    const size_t at = json.find(head);
    if (at == std::string::npos) return {};
    const size_t end = json.find('"', at + head.size());
    return json.substr(at + head.size(), end - at - head.size());
}

// The integers of the array after `"key": ` in a report; empty when there is none.
inline std::vector<int> reportArray(const std::string& json, const std::string& key) {
    std::vector<int> values;
    const size_t at = json.find("\"" + key + "\": [");
    if (at == std::string::npos) return values;
    std::istringstream in(json.substr(at + key.size() + 5, json.find(']', at) - at - key.size() - 5));
    for (std::string n; std::getline(in, n, ',');) values.push_back(std::stoi(n));
    return values;
}

inline LevelResult playLevel(const std::string& binary, int level, const std::filesystem::path& dir,
                             double limitSeconds = 900, int lives = 6, bool autopilot = true,
                             const std::string& extraArgs = "",
                             const std::function<void(PreferenceStore&)>& seedSave = {}) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    {
        PreferenceStore save(dir / "data");
        saveLives(save, lives);
        if (seedSave) seedSave(save);
        save.commit();
    }
    const fs::path report = dir / "report.json";
    const std::string cmd = binary + " --headless" + (autopilot ? " --autopilot" : "") +
                            " --seed 1 --level " + std::to_string(level) + " --seconds " +
                            std::to_string(limitSeconds) + " --data-dir " + (dir / "data").string() +
                            " --report " + report.string() + (extraArgs.empty() ? "" : " " + extraArgs) +
                            " 2>&1";
    LevelResult r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream f(report);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string json = ss.str();
    r.outcome = reportText(json, "outcome");
    r.kind = static_cast<int>(reportNumber(json, "kind"));
    r.stars = static_cast<int>(reportNumber(json, "stars", 0));
    r.points = reportNumber(json, "points", 0);
    r.kills = static_cast<int>(reportNumber(json, "kills", 0));
    r.countdown = static_cast<int>(reportNumber(json, "countdown"));
    r.deaths = static_cast<int>(reportNumber(json, "deaths", 0));
    r.lives = static_cast<int>(reportNumber(json, "lives", 0));
    r.nanPositions = static_cast<long>(reportNumber(json, "nan_positions"));
    r.resultScreens = static_cast<int>(reportNumber(json, "result_screens", 0));
    r.bossStartedAt = reportNumber(json, "boss_started_at");
    r.bossKilledAt = reportNumber(json, "boss_killed_at");
    r.bossDefences = static_cast<int>(reportNumber(json, "boss_defences"));
    r.itemsUsed = reportArray(json, "items_used");
    r.missionsWon = reportArray(json, "missions_won");
    r.seconds = reportNumber(json, "seconds", 0);
    r.wallSeconds = reportNumber(json, "wall_seconds", 0);
    if (r.output.size() > 2000) r.output = "..." + r.output.substr(r.output.size() - 2000);
    return r;
}

// A level played to its end: won or lost; a normal level, which ends only at a death, may still be
// running at the limit with the ship alive.
inline bool playedToItsEnd(const LevelResult& r) {
    if (r.outcome == "won" || r.outcome == "lost") return true;
    return r.outcome == "running" && r.kind == 3 && r.lives > 0;
}

}  // namespace gs::test
