// The gridstorm program as a player or a script runs it: flags, exit codes, the report, saved data.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/PrefsArray.h"
#include "platform/storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int code;
    std::string output;
};

ProgramRun runCommand(const std::string& cmd) {
    ProgramRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// What the program printed on both streams.
ProgramRun runGame(const std::string& args, const std::string& prefix = "",
                   const std::string& binary = GS_BINARY) {
    return runCommand(prefix + binary + " " + args + " 2>&1");
}

// What the program printed on its error stream alone.
ProgramRun runGameErrors(const std::string& args, const std::string& prefix = "") {
    return runCommand(prefix + GS_BINARY + " " + args + " 2>&1 >/dev/null");
}

std::string readFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gridstorm-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string data() const { return "--data-dir " + (dir / "data").string(); }
    fs::path dir;
};

// The names of the screens a report lists, in the order they opened.
std::vector<std::string> screensOf(const std::string& json) {
    std::vector<std::string> names;
    for (size_t at = json.find("{\"name\": \""); at != std::string::npos;
         at = json.find("{\"name\": \"", at + 1)) {
        const size_t from = at + 10;
        names.push_back(json.substr(from, json.find('"', from) - from));
    }
    return names;
}

}  // namespace

TEST_F(RunnerTest, AHeadlessRunWritesItsReport) {
    const fs::path report = dir / "r.json";
    const ProgramRun r = runGame("--headless --frames 600 " + data() + " --report " + report.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string json = readFile(report);
    for (const char* field :
         {"\"level\": null", "\"outcome\": null", "\"countdown\": null", "\"points\": 0", "\"kills\": null",
          "\"deaths\": null", "\"lives\": 1", "\"ships_created\": null", "\"boss_started_at\": null",
          "\"boss_killed_at\": null", "\"boss_defences\": null", "\"seconds\": 10", "\"frames\": 600",
          "\"steps\": 500", "\"wall_seconds\": "})
        EXPECT_NE(json.find(field), std::string::npos) << field << " missing from\n" << json;
}

TEST_F(RunnerTest, BadArgumentsExitTwoWithOneLine) {
    for (const char* args : {"--frames -1",       "--fps 0",
                             "--seconds abc",     "--clock 2026-13-01",
                             "--no-such-flag",    "--headless --log /nonexistent-dir/x.log",
                             "--size 0x10",       "--size 640",
                             "--size 64x-1",      "--size 99999x10",
                             "--level 0",         "--level 101",
                             "--level x",         "--headless --level 100",
                             "--away 30:20",      "--away 20",
                             "--purchases maybe", "--away -1:5",
                             "--away a:b",        "--language fr",
                             "--language"}) {
        const ProgramRun r = runGame(std::string(args) + " " + data());
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
        EXPECT_EQ(r.output.rfind("gridstorm: ", 0), 0u) << r.output;
    }
}

TEST_F(RunnerTest, ALevelOnABadRowIsRefusedWithTheRowsLine) {
    // The game reads its tables beside itself: a copy of it in a folder with tables of this test's own.
    const fs::path bin = dir / "bin" / "gridstorm";
    const fs::path text = dir / "assets" / "text";
    fs::create_directories(bin.parent_path());
    fs::create_directories(text);
    std::error_code ec;
    fs::create_hard_link(GS_BINARY, bin, ec);
    if (ec) fs::copy_file(GS_BINARY, bin);
    const std::pair<const char*, std::vector<std::pair<int, std::string>>> changes[] = {
        {"ManagerNavesV3",
         {{2, "2147483648,60,30,0,10,0,28,0,1,0,0,0,0"}, {3, "1,60,30,0,10,0,54,0,4,0,0,0,0"}}},
        {"TimeAndPoints", {{1, "0,100"}}}};
    for (const auto& [name, rows] : changes) {
        std::istringstream shipped(
            readFile(fs::path(GS_SOURCE_ASSETS) / "text" / (std::string(name) + ".txt")));
        std::vector<std::string> lines;
        for (std::string l; std::getline(shipped, l);) lines.push_back(l);
        for (const auto& [row, line] : rows) lines[row - 1] = line;
        std::ofstream out(text / (std::string(name) + ".txt"));
        for (const auto& l : lines) out << l << "\n";
    }
    const std::pair<int, const char*> refused[] = {
        {2, "ManagerNavesV3 row 2, field 1 (waves): \"2147483648\" is not 1 to 5"},
        {3, "ManagerNavesV3 row 3, field 9 (level kind): 4 is not 0 to 3"},
        {1, "TimeAndPoints row 1, field 1 (seconds): 0 is not 1 to 3600"}};
    for (const auto& [level, line] : refused) {
        const ProgramRun r =
            runGame("--headless --level " + std::to_string(level) + " " + data(), "", bin.string());
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_EQ(r.output, "gridstorm: --level: " + std::string(line) + "\n");
    }
    // The other levels of those tables play.
    const ProgramRun r = runGame("--headless --level 4 --frames 50 " + data(), "", bin.string());
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(RunnerTest, ALevelStartedFromTheCommandLineIsPlayedAndReported) {
    const fs::path report = dir / "r.json";
    const ProgramRun r =
        runGame("--headless --level 3 --seconds 20 " + data() + " --report " + report.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string json = readFile(report);
    EXPECT_NE(json.find("\"level\": 3"), std::string::npos) << json;
    for (const char* field : {"\"kills\": null", "\"ships_created\": null"})
        EXPECT_EQ(json.find(field), std::string::npos) << field << " in\n" << json;
}

TEST_F(RunnerTest, ADamagedSaveIsMovedAsideAndTheGameStarts) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.sqlite3") << "this is not a database";
    const ProgramRun r = runGame("--headless --frames 5 " + data());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("moved it aside"), std::string::npos) << r.output;
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir / "data"))
        if (e.path().filename().string().find("prefs.sqlite3.damaged-") == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST_F(RunnerTest, AHeadlessScreenshotIsAPngOfTheAskedSizeWithNoDisplay) {
    const fs::path shot = dir / "shot.png";
    const ProgramRun r =
        runGame("--headless --screenshot " + shot.string() + " --size 320x180 --frames 10 " + data(),
                "env -u DISPLAY -u WAYLAND_DISPLAY ");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream f(shot, std::ios::binary);
    unsigned char head[24] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(f) << "no PNG written";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), 320);  // IHDR width
    EXPECT_EQ(be32(20), 180);  // IHDR height
}

TEST_F(RunnerTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const ProgramRun r =
        runGame("--headless --screenshot /nonexistent-dir/shot.png --size 64x36 --frames 2 " + data());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
}

namespace {
// Runs the program as a user without the power to override file permissions: as root, the two
// capabilities that ignore them are dropped, so a folder without search permission stops it too.
std::string withoutPermissionOverride() {
    if (::geteuid() != 0) return "";
    const std::string drop =
        "setpriv --bounding-set=-dac_override,-dac_read_search --inh-caps=-dac_override,-dac_read_search ";
    return std::system((drop + "true >/dev/null 2>&1").c_str()) == 0 ? drop : "unavailable";
}

size_t lineCount(const std::string& s) {
    return std::count(s.begin(), s.end(), '\n');
}
}  // namespace

TEST_F(RunnerTest, ADataDirectoryThatCannotBeReadExitsTwoWithOneLine) {
    const std::string longName(300, 'n');
    std::string overLimit = dir.string();
    while (overLimit.size() < 5000) overLimit += "/abcdefghijklmnopqrstuvwxyz";
    fs::create_directory_symlink(dir / "loop", dir / "loop");
    fs::create_directories(dir / "shut" / "inside");
    fs::permissions(dir / "shut", fs::perms::none);
    const std::string noOverride = withoutPermissionOverride();
    const struct {
        const char* what;
        std::string args, prefix;
    } cases[] = {
        {"a name over 255 characters", "--data-dir " + (dir / longName).string(), ""},
        {"a loop of symbolic links", "--data-dir " + (dir / "loop" / "data").string(), ""},
        {"the loop itself", "--data-dir " + (dir / "loop").string(), ""},
        {"a path over the system's limit", "--data-dir " + overLimit, ""},
        {"a parent without search permission", "--data-dir " + (dir / "shut" / "inside").string(),
         noOverride},
        {"a long name through XDG_DATA_HOME", "", "env XDG_DATA_HOME=" + (dir / longName).string() + " "},
        {"a loop through XDG_DATA_HOME", "", "env XDG_DATA_HOME=" + (dir / "loop").string() + " "},
        {"a path over the limit through XDG_DATA_HOME", "", "env XDG_DATA_HOME=" + overLimit + " "},
    };
    for (const auto& c : cases) {
        if (c.prefix == "unavailable") {
            std::fprintf(stderr, "skipped (running as root without setpriv): %s\n", c.what);
            continue;
        }
        const ProgramRun r = runGame("--headless --frames 1 " + c.args, c.prefix);
        EXPECT_EQ(r.code, 2) << c.what << ": " << r.output;
        EXPECT_EQ(lineCount(r.output), 1u) << c.what << ": " << r.output;
        EXPECT_EQ(r.output.rfind("gridstorm: cannot use ", 0), 0u) << c.what << ": " << r.output;
    }
    fs::permissions(dir / "shut", fs::perms::owner_all);
}

TEST_F(RunnerTest, BadNumbersAndEmptyValuesExitTwoNamingTheFlag) {
    const struct {
        const char* flag;
        const char* value;
    } cases[] = {
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "1.5"},
        {"--seed", "0x10"},
        {"--seed", "''"},
        {"--seed", "' 7'"},
        {"--frames", "1000000001"},
        {"--frames", "99999999999999999999"},
        {"--frames", "1e3"},
        {"--frames", "''"},
        {"--seconds", "1000000001"},
        {"--seconds", "1e300"},
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "0"},
        {"--seconds", "''"},
        {"--fps", "''"},
        {"--level", "''"},
        {"--level", "+5"},
        {"--size", "''"},
        {"--clock", "''"},
        {"--data-dir", "''"},
        {"--log", "''"},
        {"--report", "''"},
        {"--screenshot", "''"},
        {"--away", "''"},
        {"--language", "''"},
        {"--purchases", "''"},
    };
    for (const auto& c : cases) {
        const std::string args = std::string("--headless --frames 1 ") + c.flag + " " + c.value;
        const ProgramRun r = runGame(args + " " + data());
        EXPECT_EQ(r.code, 2) << args << ": " << r.output;
        EXPECT_EQ(lineCount(r.output), 1u) << args << ": " << r.output;
        EXPECT_EQ(r.output.rfind("gridstorm: ", 0), 0u) << args << ": " << r.output;
        EXPECT_NE(r.output.find(c.flag), std::string::npos) << args << ": " << r.output;
    }
    // The ends of the ranges are good values.
    for (const char* args : {"--seed 0", "--seed 18446744073709551615", "--seconds 0.02", "--frames 0"}) {
        const ProgramRun r = runGame(std::string("--headless ") + args + " " + data());
        EXPECT_EQ(r.code, 0) << args << ": " << r.output;
    }
}

TEST_F(RunnerTest, AReportOrScreenshotThatCannotBeWrittenWholeFailsTheRun) {
    for (const char* what : {"--report", "--screenshot"}) {
        const ProgramRun r =
            runGame(std::string("--headless --frames 2 --size 64x36 ") + what + " /dev/full " + data());
        EXPECT_EQ(r.code, 1) << what << ": " << r.output;
        const std::string line = std::string("gridstorm: ") + what + ": cannot write /dev/full";
        size_t lines = 0;
        std::istringstream in(r.output);
        for (std::string l; std::getline(in, l);) lines += l.find("cannot write") != std::string::npos;
        EXPECT_EQ(lines, 1u) << what << ": " << r.output;
        EXPECT_NE(r.output.find(line), std::string::npos) << what << ": " << r.output;
    }
}

// Each of these ends the run with its code and this one line, and nothing else on the error stream.
TEST_F(RunnerTest, AnEmptyFocusRangeAFullLogOrAFolderThatHoldsNoFilesEndsWithItsOneLine) {
    const struct {
        std::string args;
        int code;
        std::string line;
    } cases[] = {
        {"--away ''", 2, "gridstorm: --away: must not be empty"},
        {"--log /dev/full", 1, "gridstorm: --log: cannot write /dev/full: No space left on device"},
        {"--data-dir /proc/1", 2,
         "gridstorm: cannot use /proc/1 as the data directory: no file can be made in it: No such file or "
         "directory"},
    };
    for (const auto& c : cases) {
        const bool ownDir = c.args.find("--data-dir") != std::string::npos;
        const ProgramRun r = runGameErrors("--headless --frames 5 " + c.args + (ownDir ? "" : " " + data()));
        EXPECT_EQ(r.code, c.code) << c.args << ": " << r.output;
        EXPECT_EQ(r.output, c.line + "\n") << c.args;
    }
}

// With the autopilot and no level, the game walks the menus as a player would, and a second run on the same
// saved data starts from where the first one left the map.
TEST_F(RunnerTest, TheAutopilotWalksTheMenuRoadFromLevelToLevel) {
    const fs::path report = dir / "r.json";
    const std::string args =
        "--headless --autopilot --seed 1 --seconds 120 " + data() + " --report " + report.string();
    ProgramRun r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.output;
    std::string json = readFile(report);
    const std::vector<std::string> road = {"MenuPrincipal", "MenuModoJuego", "MenuNiveles",
                                           "AnteJuego",     "Juego",         "GameWonMenu",
                                           "MenuNiveles",   "AnteJuego",     "Juego"};
    std::vector<std::string> names = screensOf(json);
    ASSERT_GE(names.size(), road.size()) << json;
    EXPECT_TRUE(std::equal(road.begin(), road.end(), names.begin())) << json;
    EXPECT_NE(json.find("\"levels_played\": [1, 2]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"most_enemy_managers\": 1,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"most_in_play_displays\": 1,"), std::string::npos) << json;

    // Level 2 is where the first run's map stood; the second run's map opens it again.
    r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.output;
    json = readFile(report);
    EXPECT_NE(json.find("\"levels_played\": [2"), std::string::npos) << json;
}

// A save whose highest open level lies in a batch whose tab stays shut: the autopilot plays the highest level
// the map opens rather than pressing that tab for the whole run; with none open it says so once and the run
// ends there, its report written.
TEST_F(RunnerTest, TheAutopilotPlaysOnlyLevelsTheMapOpensAndEndsTheRunWhenThereIsNone) {
    const std::string line = "menu autopilot: no level can be started from the level map; ending the run";
    const fs::path report = dir / "r.json";
    const std::string args =
        "--headless --autopilot --seed 1 --seconds 40 " + data() + " --report " + report.string();
    {
        gs::PreferenceStore save(dir / "data");
        save.setInt("Vidas", 3);
        save.setString("NivelMaximo", PrefsArray::encodeIntArray({20, 21, 0, 0, 0}));
        save.commit();
    }
    ProgramRun r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.output;
    std::string json = readFile(report);
    // Level 20, the first batch's highest open level, is the highest the map opens.
    EXPECT_NE(json.find("\"levels_played\": [20"), std::string::npos) << json;
    const std::string log = readFile(dir / "data" / "log.txt");
    EXPECT_EQ(log.find("presses Niveles/Pestanas/Pestana1"), std::string::npos) << log;
    EXPECT_EQ(log.find(line), std::string::npos) << log;

    // No item opens any batch.
    {
        gs::PreferenceStore save(dir / "data");
        save.setString("ItemUsed", PrefsArray::encodeBoolArray(std::vector<bool>(10, false)));
        save.commit();
    }
    fs::remove(report);
    r = runGameErrors(args);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output, "warning: " + line + "\n");
    json = readFile(report);
    EXPECT_NE(json.find("\"levels_played\": []"), std::string::npos) << json;
    const size_t at = json.find("\"seconds\": ");
    ASSERT_NE(at, std::string::npos) << json;
    EXPECT_LT(std::stod(json.substr(at + 11)), 20) << "the run ends on the map, not at its time limit";
}

// A save open up to a boss level (an item of its batch owned): the autopilot walks from the main menu
// through the map and the loadout into the fight with the boss of that batch (a single boss or a squad),
// and the fight ends on one result screen, the won one.
TEST_F(RunnerTest, TheMenuRoadLeadsToEachBossLevelTriedAndOneResultScreen) {
    const struct {
        int level;
        std::vector<int> nivelMaximo;
        std::vector<bool> items;
        int seconds;  // the fight's end within them
    } cases[] = {
        {20, {20, 0, 0, 0, 0}, {true, false, false, false, false, false, false, false, false, true}, 600},
        {30, {20, 30, 0, 0, 0}, {true, false, false, true, false, false, false, false, false, true}, 240},
        {40, {20, 40, 0, 0, 0}, {true, false, false, true, false, false, false, false, false, true}, 240},
        {70, {20, 40, 60, 70, 0}, {true, false, false, true, false, true, false, true, false, true}, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        fs::remove_all(dir / "data");
        {
            gs::PreferenceStore save(dir / "data");
            save.setInt("Vidas", 6);
            save.setString("NivelMaximo", PrefsArray::encodeIntArray(c.nivelMaximo));
            save.setString("ItemUsed", PrefsArray::encodeBoolArray(c.items));
            save.commit();
        }
        const fs::path report = dir / "r.json";
        const ProgramRun r =
            runGame("--headless --autopilot --seed 1 --seconds " + std::to_string(c.seconds) + " " + data() +
                    " --report " + report.string());
        ASSERT_EQ(r.code, 0) << r.output;
        const std::string json = readFile(report);
        EXPECT_NE(json.find("\"levels_played\": [" + std::to_string(c.level)), std::string::npos) << json;
        EXPECT_NE(json.find("\"boss_killed_at\": "), std::string::npos) << json;
        const std::vector<std::string> road = {"MenuPrincipal", "MenuModoJuego", "MenuNiveles", "AnteJuego",
                                               "Juego"};
        const std::vector<std::string> names = screensOf(json);
        ASSERT_GT(names.size(), road.size()) << json;
        EXPECT_TRUE(std::equal(road.begin(), road.end(), names.begin())) << json;
        // Whatever comes after the result screen, the fight itself ends on exactly one.
        const auto next = std::find(names.begin() + road.size(), names.end(), "Juego");
        EXPECT_EQ(std::count(names.begin() + road.size(), next, "GameWonMenu") +
                      std::count(names.begin() + road.size(), next, "GameOverMenu"),
                  1)
            << json;
        // The fight is won: the first screen after it is the won screen.
        EXPECT_EQ(names[road.size()], "GameWonMenu") << json;
    }
}

// A save that owns a second weapon: on the loadout the autopilot shows it, then plays.
TEST_F(RunnerTest, TheAutopilotStepsToTheNextOwnedWeaponOnTheLoadoutBeforePlaying) {
    {
        gs::PreferenceStore save(dir / "data");
        save.setString("Waepons",
                       PrefsArray::encodeBoolArray({true, false, false, true, false, false, false}));
        save.flush();
    }
    const fs::path log = dir / "log.txt";
    const ProgramRun r =
        runGame("--headless --autopilot --seed 1 --seconds 12 " + data() + " --log " + log.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string text = readFile(log);
    const size_t arrow = text.find("menu autopilot presses WeaponPanel/Right");
    const size_t play = text.find("menu autopilot presses Play", arrow);
    EXPECT_NE(arrow, std::string::npos) << text;
    EXPECT_NE(play, std::string::npos) << text;
}

// A save that can buy the second weapon: the autopilot goes to the shop first, buys it through the shop's
// buttons, goes back and plays with it equipped; the save holds it, and the next run starts with it.
TEST_F(RunnerTest, TheAutopilotBuysTheWeaponItCanAffordAndTheNextRunHasIt) {
    {
        gs::PreferenceStore save(dir / "data");
        save.setInt("Gemas", 700);
        save.setInt("Range", 5);
        save.commit();
    }
    const fs::path report = dir / "r.json";
    // Long enough to reach play, too short for the level to pay any gems yet.
    ProgramRun r =
        runGame("--headless --autopilot --seed 1 --seconds 12 " + data() + " --report " + report.string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::string json = readFile(report);
    const std::vector<std::string> road = {"MenuPrincipal", "Store",     "MenuPrincipal", "MenuModoJuego",
                                           "MenuNiveles",   "AnteJuego", "Juego"};
    EXPECT_EQ(screensOf(json), road) << json;
    // The loadout opened on the bought weapon, the last owned: no step along the carousel was left to take.
    const std::string log = readFile(dir / "data" / "log.txt");
    EXPECT_EQ(log.find("menu autopilot presses WeaponPanel/Right"), std::string::npos) << log;
    EXPECT_NE(log.find("menu autopilot presses Weapons/Scroll/Right"), std::string::npos) << log;
    EXPECT_NE(log.find("menu autopilot presses Weapons/Buy"), std::string::npos) << log;
    EXPECT_NE(json.find("\"levels_played\": [1]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"weapon\": 1,"), std::string::npos) << json;
    {
        gs::PreferenceStore save(dir / "data");
        EXPECT_EQ(save.getInt("Gemas"), 0);
        // Weapons 0 and 1 owned: type 2, a count of 7, the bits 0b11.
        EXPECT_EQ(save.getString("Waepons"), "AgcAAAAD");
        EXPECT_EQ(save.getInt("Weapon"), 1);
    }

    // Nothing left to buy: the second run goes straight to play, with the weapon and the gems it read.
    r = runGame("--headless --autopilot --seed 1 --seconds 12 " + data() + " --report " + report.string());
    ASSERT_EQ(r.code, 0) << r.output;
    json = readFile(report);
    EXPECT_EQ(screensOf(json).at(1), "MenuModoJuego") << json;
    EXPECT_NE(json.find("\"weapon\": 1,"), std::string::npos) << json;
    EXPECT_NE(r.output.find("gems 0"), std::string::npos) << r.output;
}

namespace {
// The whole number after "key": in a report; -1 when it is missing or not a number.
long long intField(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return -1;
    const std::string rest = json.substr(at + key.size() + 4);
    if (rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0]))) return -1;
    return std::stoll(rest);
}
}  // namespace

// A fresh save starts with one life and the next one coming; a run with the clock moved ahead finds the lives
// and the countdown the catch-up gives, to the second.
TEST_F(RunnerTest, TheLivesTimerCarriesAcrossRunsByTheClock) {
    const fs::path report = dir / "r.json";
    const std::string run = "--headless --seconds 3 " + data() + " --report " + report.string();
    ASSERT_EQ(runGame(run + " --clock 2026-01-01T00:00:00Z").code, 0);
    std::string json = readFile(report);
    EXPECT_EQ(intField(json, "lives"), 1) << json;
    const long long first = intField(json, "next_life_in");
    // Three seconds of ticks, one every 51 physics steps.
    EXPECT_EQ(first, 600 - 3 * 50 / 51) << json;

    // Closed at 00:00:03 with `first` seconds left; back 700 s later: one more life, and 600 - (700 - first)
    // left, less the same three seconds of ticks.
    ASSERT_EQ(runGame(run + " --clock 2026-01-01T00:11:43Z").code, 0);
    json = readFile(report);
    EXPECT_EQ(intField(json, "lives"), 2) << json;
    EXPECT_EQ(intField(json, "next_life_in"), 600 - (700 - first) - (600 - first)) << json;
}

// A save holding lives far below zero starts with none, says so once, and the clock brings the next one as on
// a fresh save.
// Held to none at load, then the first start's life (the save has no moment to count from) and the timer's.
TEST_F(RunnerTest, ASaveWithLivesBelowZeroStartsFromNoneAndTheTimerBringsMore) {
    {
        fs::create_directories(dir / "data");
        gs::PreferenceStore save(dir / "data");
        save.setInt("Vidas", INT_MIN);
        save.commit();
    }
    const fs::path report = dir / "r.json";
    const std::string run = "--headless --seconds 3 " + data() + " --report " + report.string();
    ProgramRun r = runGameErrors(run + " --clock 2026-01-01T00:00:00Z");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("warning: saved \"Vidas\" -2147483648 is below 0: 0"), std::string::npos)
        << r.output;
    std::string json = readFile(report);
    EXPECT_EQ(intField(json, "lives"), 1) << json;
    ASSERT_EQ(runGame(run + " --clock 2026-01-01T00:11:43Z").code, 0);
    json = readFile(report);
    EXPECT_EQ(intField(json, "lives"), 2) << json;
}

namespace {
// How many lines of `text` hold `part`.
int linesWith(const std::string& text, const std::string& part) {
    int n = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) n += l.find(part) != std::string::npos;
    return n;
}
constexpr const char* kStartUpLine = "tiempo: 10";  // a debug line every start writes
}  // namespace

// The terminal has the warnings and errors; the log's file in the data directory has every line, begun
// afresh at each start; --verbose shows the debug lines on the terminal too.
TEST_F(RunnerTest, TheDebugLogHasItsFileAndReachesTheTerminalOnlyWithVerbose) {
    const fs::path log = dir / "data" / "log.txt";
    // A damaged save: its error comes as the save is opened, before the scene.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.sqlite3") << "this is not a database";
    ProgramRun r = runGameErrors("--headless --frames 5 " + data());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(linesWith(r.output, "moved it aside"), 1) << r.output;
    EXPECT_EQ(r.output.rfind("error: Preference store ", 0), 0u) << r.output;
    EXPECT_EQ(linesWith(r.output, kStartUpLine), 0) << r.output;
    std::string text = readFile(log);
    EXPECT_EQ(linesWith(text, "error: Preference store "), 1) << text;
    EXPECT_EQ(linesWith(text, kStartUpLine), 1) << text;

    // A rank below the first: its warning comes as the scene starts up, with the start-up log held back
    // until the command line has proved good.
    const std::string warning = "warning: saved \"Range\" -1 is below the first rank: rank 1";
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        {
            gs::PreferenceStore save(dir / "data");
            save.setInt("Range", -1);
            save.commit();
        }
        r = runGameErrors(std::string("--headless --frames 5 ") + (verbose ? "--verbose " : "") + data());
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(linesWith(r.output, warning), 1) << r.output;
        EXPECT_EQ(linesWith(r.output, kStartUpLine), verbose ? 1 : 0) << r.output;
        // The last start's lines only: the damaged save's error is gone, the start-up line is there once.
        text = readFile(log);
        EXPECT_EQ(linesWith(text, "moved it aside"), 0) << text;
        EXPECT_EQ(linesWith(text, kStartUpLine), 1) << text;
        EXPECT_EQ(linesWith(text, warning), 1) << text;
    }

    // --log still names a file that is added to, run after run.
    const fs::path extra = dir / "extra.log";
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(runGame("--headless --frames 5 --log " + extra.string() + " " + data()).code, 0);
    EXPECT_EQ(linesWith(readFile(extra), kStartUpLine), 2);
    EXPECT_EQ(linesWith(readFile(log), kStartUpLine), 1);
}

// Where the data directory cannot take the log's file, one warning says so and the log goes to the
// terminal's error stream; the game plays on.
TEST_F(RunnerTest, ADataDirectoryThatCannotTakeTheLogWarnsOnceAndTheTerminalHasTheLog) {
    const std::string noOverride = withoutPermissionOverride();
    const struct {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        std::string prefix;
    } cases[] = {
        {"log.txt is a folder", [](const fs::path& d) { fs::create_directories(d / "log.txt"); }, ""},
        {"a read-only data directory",
         [](const fs::path& d) {
             fs::create_directories(d);
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         },
         noOverride},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prefix == "unavailable") {
            std::fprintf(stderr, "skipped (running as root without setpriv): %s\n", c.what);
            continue;
        }
        const fs::path data = dir / c.what;
        c.prepare(data);
        const ProgramRun r =
            runGameErrors("--headless --frames 5 --data-dir '" + data.string() + "'", c.prefix);
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(linesWith(r.output, "cannot write the log to " + (data / "log.txt").string()), 1)
            << r.output;
        EXPECT_EQ(r.output.rfind("warning: cannot write the log to ", 0), 0u) << r.output;
        EXPECT_EQ(linesWith(r.output, kStartUpLine), 1) << r.output;
    }
}

// The menu road with ads that load: the report counts what the screens asked for and what showed. One banner
// serves every menu (shown again, not asked for again), each interstitial asked for shows (each is loaded
// again after it closes), and no more videos show than the day's limit; with the default stand-in nothing is
// ever ready and nothing shows.
TEST_F(RunnerTest, TheMenuRoadsAdsAreCountedInTheReport) {
    const fs::path report = dir / "r.json";
    auto field = [](const std::string& json, const std::string& key) {
        const size_t at = json.find("\"" + key + "\": ");
        return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size() + 4);
    };
    for (const char* mode : {"loaded", "never"}) {
        SCOPED_TRACE(mode);
        fs::remove_all(dir / "data");
        const ProgramRun r = runGame(std::string("--headless --autopilot --seed 1 --seconds 300 --ads ") +
                                     mode + " " + data() + " --report " + report.string());
        ASSERT_EQ(r.code, 0) << r.output;
        const std::string json = readFile(report);
        const size_t ads = json.find("\"ads\": {");
        ASSERT_NE(ads, std::string::npos) << json;
        const std::string asked = json.substr(json.find("\"asked\"", ads), json.find('}', ads) - ads);
        const std::string shown = json.substr(json.find("\"shown\"", ads));
        EXPECT_GE(field(asked, "1"), 3) << json;  // the main menu, and the loadout twice a level
        if (std::string(mode) == "loaded") {
            EXPECT_EQ(field(shown, "banner"), 1) << json;
            EXPECT_EQ(field(shown, "interstitial"), field(asked, "2")) << json;
            EXPECT_LE(field(shown, "video") + field(shown, "network_video"), std::min(field(asked, "3"), 6))
                << json;
        } else {
            for (const char* f : {"banner", "interstitial", "video", "network_video"})
                EXPECT_EQ(field(shown, f), 0) << f << "\n" << json;
        }
    }
}
