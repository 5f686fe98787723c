// The debug log's ways out: the terminal by level, its two files, and lines held back and written later.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace gs::test {

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// What the body wrote to stderr.
template <typename Body>
std::string stderrOf(Body body) {
    std::fflush(stderr);
    std::FILE* sink = std::tmpfile();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(sink), STDERR_FILENO);
    body();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::rewind(sink);
    std::string text;
    for (int c; (c = std::fgetc(sink)) != EOF;) text += static_cast<char>(c);
    std::fclose(sink);
    return text;
}

void writeOneOfEach() {
    log("a debug line");
    logWarning("a warning");
    logError("an error");
}
// The same, with the error expected (a capture that still lets the lines through).
void logOneOfEach() {
    LogCapture errorsExpected(/*echoToStderr=*/true);
    writeOneOfEach();
}

}  // namespace

TEST(Log, DebugLinesReachTheTerminalOnlyWhileAskedAndWarningsAndErrorsAlways) {
    const struct {
        bool debugToStderr;
        const char* expected;
    } cases[] = {
        {true, "a debug line\nwarning: a warning\nerror: an error\n"},
        {false, "warning: a warning\nerror: an error\n"},
    };
    for (const auto& c : cases) {
        setDebugToStderr(c.debugToStderr);
        EXPECT_EQ(stderrOf(logOneOfEach), c.expected) << c.debugToStderr;
        // Lines held back in a capture go out as they would have.
        std::vector<LogCapture::Line> held;
        {
            LogCapture capture;
            writeOneOfEach();
            held = capture.lines();
        }
        EXPECT_EQ(stderrOf([&] { echoToStderr(held); }), c.expected) << c.debugToStderr;
    }
    setDebugToStderr(true);
}

TEST(Log, TheRunsFileIsBegunAfreshAndTheOtherAddedTo) {
    TempDir dir;
    const auto runFile = dir.path / "log.txt", extra = dir.path / "extra.log";
    setDebugToStderr(false);
    for (int start = 0; start < 2; ++start) {
        std::string error;
        ASSERT_TRUE(setRunLogFile(runFile.string(), error)) << error;
        ASSERT_TRUE(setLogFile(extra.string()));
        stderrOf(logOneOfEach);
        setLogFile("");
        setRunLogFile("", error);
    }
    setDebugToStderr(true);
    const std::string once = "a debug line\nwarning: a warning\nerror: an error\n";
    EXPECT_EQ(readFile(runFile), once);
    EXPECT_EQ(readFile(extra), once + once);

    // A folder where the file would be: refused, with the system's reason.
    std::filesystem::create_directories(dir.path / "taken");
    std::string error;
    EXPECT_FALSE(setRunLogFile((dir.path / "taken").string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace gs::test
