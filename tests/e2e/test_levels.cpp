// Levels played from start to end by the program itself, the autopilot flying: one of each kind in each
// batch here; every level of the game in the soak.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "LevelRun.h"
#include "game/PrefsArray.h"

namespace gs::test {

namespace {

std::filesystem::path scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("gridstorm-levels-" + std::to_string(::getpid()) + "-" + name);
}

class PlayedLevel : public ::testing::TestWithParam<int> {};

// A squad boss's fight begins as its first unit shows (the seconds of its level below); a single boss's as
// its entrance ends.
struct SquadStart {
    int level;
    double startedAt;
};
constexpr SquadStart kSquadStarts[] = {{30, 4.05}, {70, 1.05}};

const SquadStart* squadOf(int level) {
    for (const SquadStart& s : kSquadStarts)
        if (s.level == level) return &s;
    return nullptr;
}

}  // namespace

TEST_P(PlayedLevel, EndsWithinFifteenMinutesCleanly) {
    const int level = GetParam();
    const auto dir = scratch(std::to_string(level));
    const LevelResult r = playLevel(GS_BINARY, level, dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(playedToItsEnd(r)) << "level " << level << " (kind " << r.kind << "): " << r.outcome
                                   << " after " << r.seconds << " s with " << r.lives << " lives";
    EXPECT_EQ(r.nanPositions, 0);
    if (r.kind == 3 && r.outcome == "running") {
        EXPECT_GT(r.points, 0);  // the points it played for are kept
    }
    if (r.kind == 2) {
        // The fight begins as the entrance ends, and a won boss level was won by the boss's death.
        const SquadStart* squad = squadOf(level);
        EXPECT_NEAR(r.bossStartedAt, squad ? squad->startedAt : 6.2, 0.2);
        if (r.outcome == "won") {
            EXPECT_GT(r.bossKilledAt, r.bossStartedAt);
            EXPECT_GE(r.stars, 1);
        }
        if (squad)
            EXPECT_EQ(r.bossDefences, 0);
        else
            EXPECT_GE(r.bossDefences, 0);
    } else {
        EXPECT_EQ(r.bossDefences, -1);  // null
    }
    std::printf("level %d %s: %s, %.0f points, %d stars, %.0f s (%.1f s wall)\n", level,
                r.kind >= 0 && r.kind < 4 ? kLevelKindNames[r.kind] : "?", r.outcome.c_str(), r.points,
                r.stars, r.seconds, r.wallSeconds);
}

// A level of each kind a batch of twenty has: timed, hordes and normal (the last batch's star table is too
// high for hordes levels that end in ten minutes, so it has none), and the boss levels the game has.
INSTANTIATE_TEST_SUITE_P(OneOfEachKindPerBatch, PlayedLevel,
                         ::testing::Values(1, 2, 7, 10, 20, 21, 22, 30, 33, 40, 41, 42, 50, 53, 60, 61, 66,
                                           70, 73, 80, 81, 90, 93));

// A level won from the command line ends on the won screen, which saves the progress it earned.
TEST(PlayedLevelWon, TheWonScreenSavesTheProgress) {
    const auto dir = scratch("won");
    const LevelResult r = playLevel(GS_BINARY, 1, dir);
    ASSERT_EQ(r.outcome, "won") << r.output;
    EXPECT_EQ(r.resultScreens, 1);
    {
        PreferenceStore save(dir / "data");
        setPrefs(&save);
        EXPECT_GE(PrefsArray::getIntArray("NivelMaximo").at(0), 2);  // level 2 is open
        EXPECT_EQ(PrefsArray::getIntArray("EstrellasNivel").at(0), r.stars);
        EXPECT_GT(save.getInt("Experiencia") + save.getInt("Range"), 1);
        setPrefs(nullptr);
    }
    std::filesystem::remove_all(dir);
}

// Switching away from the game for ten seconds holds it: the timed level's countdown is ten seconds behind a
// run that stayed, and the level ends as that run's did, ten seconds later and the few frames the autopilot
// takes to press resume on the pause menu that coming back leaves up.
TEST(PlayedLevelAway, AFocusLossHoldsTheCountdownAndTheLevelEndsAsItWouldHave) {
    constexpr int kLevel = 3;  // timed
    const std::string away = "--away 20:30";
    struct Run {
        LevelResult stayed, wentAway;
    };
    auto play = [&](const std::string& name, double limit) {
        Run r;
        r.stayed = playLevel(GS_BINARY, kLevel, scratch(name + "-stayed"), limit);
        r.wentAway = playLevel(GS_BINARY, kLevel, scratch(name + "-away"), limit, 6, true, away);
        std::filesystem::remove_all(scratch(name + "-stayed"));
        std::filesystem::remove_all(scratch(name + "-away"));
        return r;
    };
    const Run partWay = play("40s", 40);
    ASSERT_EQ(partWay.stayed.outcome, "running") << partWay.stayed.output;
    ASSERT_EQ(partWay.wentAway.outcome, "running") << partWay.wentAway.output;
    EXPECT_EQ(partWay.wentAway.countdown, partWay.stayed.countdown + 10);

    const Run whole = play("end", 900);
    ASSERT_TRUE(whole.stayed.outcome == "won" || whole.stayed.outcome == "lost") << whole.stayed.output;
    EXPECT_EQ(whole.wentAway.outcome, whole.stayed.outcome) << whole.wentAway.output;
    EXPECT_EQ(whole.wentAway.points, whole.stayed.points);
    EXPECT_EQ(whole.wentAway.kills, whole.stayed.kills);
    EXPECT_EQ(whole.wentAway.deaths, whole.stayed.deaths);
    EXPECT_GE(whole.wentAway.seconds - whole.stayed.seconds, 10);
    EXPECT_LE(whole.wentAway.seconds - whole.stayed.seconds, 10.1);
    std::printf(
        "level %d: %s with %.0f points and %d kills after %.2f s; away from 20 to 30 s: %s, %.0f points, "
        "%d kills after %.2f s; countdown at 40 s %d and %d\n",
        kLevel, whole.stayed.outcome.c_str(), whole.stayed.points, whole.stayed.kills, whole.stayed.seconds,
        whole.wentAway.outcome.c_str(), whole.wentAway.points, whole.wentAway.kills, whole.wentAway.seconds,
        partWay.stayed.countdown, partWay.wentAway.countdown);
}

// A normal level runs on until the ship dies, and a phone may end the game while it is in the background:
// going away writes what was earned. The run ends while still away, so the gems it quits holding (its last
// line says) are those it held when it went.
TEST(PlayedLevelAway, GoingAwayWritesTheGemsEarnedInPlay) {
    constexpr int kLevel = 7;  // normal
    const auto dir = scratch("away-saves");
    const LevelResult r = playLevel(GS_BINARY, kLevel, dir, 40, 6, true, "--away 30:1000");
    ASSERT_EQ(r.outcome, "running") << r.output;
    const size_t at = r.output.rfind("gems ");
    ASSERT_NE(at, std::string::npos) << r.output;
    const int held = std::stoi(r.output.substr(at + 5));
    EXPECT_GT(held, 0);
    PreferenceStore save(dir / "data");
    EXPECT_EQ(save.getInt("Gemas"), held);
    std::filesystem::remove_all(dir);
}

// With no one flying and one life, the first death loses the level: the lost screen opens once and saves.
TEST(PlayedLevelLost, TheLostScreenOpensOnce) {
    const auto dir = scratch("lost");
    const LevelResult r = playLevel(GS_BINARY, 1, dir, 300, 1, /*autopilot=*/false);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.outcome, "lost") << r.output;
    EXPECT_EQ(r.deaths, 1);
    EXPECT_EQ(r.lives, 0);
    EXPECT_EQ(r.resultScreens, 1);
}

// The same seed plays the same level the same way, to the last kill.
TEST(PlayedLevelTwice, OneSeedGivesOneReport) {
    auto reportOf = [](const std::string& name) {
        const auto dir = scratch(name);
        const LevelResult r = playLevel(GS_BINARY, 4, dir, 120);
        std::ifstream f(dir / "report.json");
        std::stringstream ss;
        ss << f.rdbuf();
        std::string json = ss.str();
        std::filesystem::remove_all(dir);
        json.erase(json.find("\"wall_seconds\""));  // the one field that measures the machine
        return json;
    };
    const std::string first = reportOf("twice-a");
    EXPECT_NE(first.find("\"kills\": "), std::string::npos);
    EXPECT_EQ(first, reportOf("twice-b"));
}

// Every level the game can start, side by side on every core, and a table of how each went; a level the
// game refuses (a boss not built yet) is listed as such. Run by `make soak` on the release build.
TEST(LevelSoak, DISABLED_EveryLevel) {
    std::vector<int> levels;
    for (int l = 1; l <= 100; ++l) levels.push_back(l);
    std::vector<LevelResult> results(levels.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < std::max(1u, std::thread::hardware_concurrency()); ++k)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < levels.size();)
                results[i] = playLevel(GS_BINARY, levels[i], scratch("soak-" + std::to_string(levels[i])));
        });
    for (auto& w : workers) w.join();
    std::printf("%5s  %-7s %-8s %8s %5s %7s %6s %6s\n", "level", "kind", "outcome", "points", "stars",
                "seconds", "deaths", "wall");
    int ended = 0, refused = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelResult& r = results[i];
        std::filesystem::remove_all(scratch("soak-" + std::to_string(levels[i])));
        if (r.exitCode == 2 && r.output.rfind("gridstorm: --level: ", 0) == 0) {
            std::printf("%5d  cannot start: %s", levels[i], r.output.c_str() + 20);
            ++refused;
            continue;
        }
        std::printf("%5d  %-7s %-8s %8.0f %5d %7.0f %6d %6.1f\n", levels[i],
                    r.kind >= 0 && r.kind < 4 ? kLevelKindNames[r.kind] : "?", r.outcome.c_str(), r.points,
                    r.stars, r.seconds, r.deaths, r.wallSeconds);
        EXPECT_EQ(r.exitCode, 0) << "level " << levels[i] << ": " << r.output;
        EXPECT_EQ(r.nanPositions, 0) << "level " << levels[i];
        EXPECT_TRUE(playedToItsEnd(r)) << "level " << levels[i];
        ended += playedToItsEnd(r);
    }
    std::printf("%d of %zu levels played to their end, %d cannot start yet\n", ended, levels.size() - refused,
                refused);
}

}  // namespace gs::test
