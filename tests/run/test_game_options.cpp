// The game's own flags, read through the runner's command line beside the runner's flags.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "run/GameRun.h"

namespace {

using Outcome = gs::OfflinePurchases::Outcome;

// What one command line yields. The runner's side holds either its options, when the line was
// accepted, or the int exit code the run should end with, so callers check which one it is before
// reading it.
struct Parsed {
    std::variant<gs::RunnerOptions, int> runner;
    run::GameOptions game;
};

Parsed parse(std::vector<std::string> args) {
    // The first entry takes the program name's place, as in the argv that main receives, so each
    // case below lists flags only.
    args.insert(args.begin(), "gridstorm");
    // These pointers reach into the strings of args, which must stay unchanged until the parse is
    // over.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    // The callback puts the game's flags on the same CLI::App as the runner's, so one pass over
    // the line serves both. It captures p by reference, and p outlives the call.
    p.runner = gs::parseRunnerArgs(static_cast<int>(argv.size()), argv.data(),
                                   [&](CLI::App& app) { p.game.addTo(app); });
    return p;
}

}  // namespace

TEST(GameOptions, TheGamesFlagsReachTheGameAndTheRunnersTheRunner) {
    // An empty optional expects a flag that was not given to stay unset, while purchases fall back
    // to Succeed.
    const struct {
        std::vector<std::string> args;
        std::optional<int> level;
        std::optional<std::string> language;
        Outcome purchases;
    } cases[] = {
        {{}, std::nullopt, std::nullopt, Outcome::Succeed},
        {{"--level", "100", "--autopilot"}, 100, std::nullopt, Outcome::Succeed},
        {{"--language", "es", "--purchases", "fail"}, std::nullopt, "es", Outcome::Fail},
        {{"--purchases", "unavailable", "--level", "1", "--language", "en"}, 1, "en", Outcome::Unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Parsed p = parse(c.args);
        // Stops here on an exit code, since the std::get below would throw on it.
        ASSERT_TRUE(std::holds_alternative<gs::RunnerOptions>(p.runner));
        EXPECT_EQ(p.game.level, c.level);
        EXPECT_EQ(p.game.language, c.language);
        EXPECT_EQ(p.game.purchaseOutcome(), c.purchases);
        EXPECT_EQ(std::get<gs::RunnerOptions>(p.runner).autopilot,
                  std::find(c.args.begin(), c.args.end(), "--autopilot") != c.args.end());
    }
}

TEST(GameOptions, ABadValueOfAGameFlagEndsTheRunAsABadRunnerFlagDoes) {
    testing::internal::CaptureStderr();
    // 0 and 101 lie just outside the range whose ends, 1 and 100, are accepted above. The first
    // element spells out its type because the loop deduces the list's element type from it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--level", "0"},
                                                 {"--level", "101"},
                                                 {"--language", "fr"},
                                                 {"--purchases", "maybe"}}) {
        const Parsed p = parse(args);
        ASSERT_TRUE(std::holds_alternative<int>(p.runner)) << args[0];
        EXPECT_EQ(std::get<int>(p.runner), 2) << args[0];
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("gridstorm: --level: must be a whole number from 1 to 100\n"), std::string::npos)
        << said;
    EXPECT_NE(said.find("gridstorm: --purchases: maybe not in {succeed,fail,unavailable}\n"),
              std::string::npos)
        << said;
}

TEST(GameOptions, TheGlFlagPicksTheContextsKindAndRefusesAnyOther) {
    const struct {
        std::vector<std::string> args;
        gs::GlApi gl;
    } cases[] = {
        {{}, gs::GlApi::Core},
        {{"--gl", "core"}, gs::GlApi::Core},
        {{"--gl", "es", "--headless"}, gs::GlApi::Es},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Parsed p = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<gs::RunnerOptions>(p.runner));
        EXPECT_EQ(std::get<gs::RunnerOptions>(p.runner).gl, c.gl);
    }
    testing::internal::CaptureStderr();
    const Parsed bad = parse({"--gl", "vulkan"});
    // Taken before the assertions, so that an early return cannot leave stderr captured.
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<int>(bad.runner));
    EXPECT_EQ(std::get<int>(bad.runner), 2);
    EXPECT_NE(said.find("--gl: vulkan not in {core,es}"), std::string::npos) << said;
}
