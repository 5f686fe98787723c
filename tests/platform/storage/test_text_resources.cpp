/*
 * Checks how text is cut into lines and how a text file is found by its bare name under a root
 * folder. The split cases feed strings straight in, while the loading cases write real files into
 * a temporary folder and point the root at it before asking for a name. A load gives either the
 * lines or an empty result with one logged error, so the tests watch the log as well as the return
 * value. The root is shared by the whole process, so the fixture puts the default back after each
 * test.
 */
#include "platform/storage/TextResources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using gs::test::TempDir;

// Binary mode keeps "\r\n" and lone "\r" exactly as given. The stream closes on return, so the
// bytes are on disk before a load reads them.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class TextResourcesTest : public ::testing::Test {
  protected:
    void TearDown() override { gs::setTextResourceRoot({}); }
};

}  // namespace

TEST(SplitLines, BreaksAtEveryLineEnding) {
    using Lines = std::vector<std::string>;
    // A line ending closes a line instead of separating two, so "a\n" gives one line and
    // "a\n\nb\n\n" gives four. Only "\r\n" in that order counts as one ending: "\n\r" is two, with
    // an empty line between.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"  x  \n", {"  x  "}},
    };
    for (const auto& c : cases) EXPECT_EQ(gs::splitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST_F(TextResourcesTest, LoadsLinesByName) {
    TempDir dir;
    writeFile(dir.path / "Table.txt", "1,2\r\n\r\n3\r4\n");
    gs::setTextResourceRoot(dir.path);
    EXPECT_EQ(gs::textResourceRoot(), dir.path);
    gs::LogCapture cap;
    const auto lines = gs::loadTextResource("Table");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (std::vector<std::string>{"1,2", "", "3", "4"}));
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(TextResourcesTest, MissingOrEscapingNamesGiveAnErrorLine) {
    TempDir dir;
    fs::create_directories(dir.path / "root" / "sub");
    // A folder whose name fits the pattern: finding the path is not enough, it must be a file.
    fs::create_directories(dir.path / "root" / "folder.txt");
    // Lies one level above the root, so "../secret" names a file that exists and must still be
    // refused.
    writeFile(dir.path / "secret.txt", "outside");
    writeFile(dir.path / "root" / "sub" / "inner.txt", "nested");
    // The empty name plus the extension would match this file.
    writeFile(dir.path / "root" / ".txt", "no name");
    gs::setTextResourceRoot(dir.path / "root");
    for (const std::string name :
         {"Nothing", "../secret", "sub/inner", "sub\\inner", "..", "a..b", "", "folder"}) {
        // A fresh capture for each name, so the count of one belongs to that name alone.
        gs::LogCapture cap;
        EXPECT_FALSE(gs::loadTextResource(name).has_value()) << name;
        ASSERT_EQ(cap.lines().size(), 1u) << name;
        EXPECT_EQ(cap.lines()[0].level, gs::LogLevel::Error);
        EXPECT_EQ(cap.lines()[0].text, "Text resource not found: " + name);
    }
}

TEST_F(TextResourcesTest, DefaultRootHoldsTheGamesTexts) {
    TempDir dir;
    // Moves the root away first, so the empty path has something to undo.
    gs::setTextResourceRoot(dir.path);
    gs::setTextResourceRoot({});
    EXPECT_TRUE(fs::is_regular_file(gs::textResourceRoot() / "TimeAndPoints.txt")) << gs::textResourceRoot();
}
