// The run report as the scripts that compare runs read it: valid JSON in the order the fields were first
// set, nulls for what a run did not have, numbers that read back as they were, and a file that is either
// whole or reported as not written.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/app/Report.h"
#include "support/TempDir.h"

namespace gs::test {
namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(Report, FieldsKeepTheirFirstPlaceAndAnEmptyOrUnwritableValueIsNull) {
    Report r;
    EXPECT_EQ(r.toJson(), "{\n}\n");
    r.set("level", int64_t{4});
    r.set("outcome", std::nullopt);
    r.set("won", true);
    r.set("screens", Report::Raw{"[\"Juego\", \"GameWonMenu\"]"});
    r.set("level", int64_t{10});  // set again: the value changes, the place does not
    r.set("rate", std::nan(""));
    r.set("peak", std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.toJson(),
              "{\n"
              "  \"level\": 10,\n"
              "  \"outcome\": null,\n"
              "  \"won\": true,\n"
              "  \"screens\": [\"Juego\", \"GameWonMenu\"],\n"
              "  \"rate\": null,\n"
              "  \"peak\": null\n"
              "}\n");
    ASSERT_NE(r.get("level"), nullptr);
    EXPECT_EQ(*r.get("level"), Report::Value(int64_t{10}));
    EXPECT_EQ(r.get("missing"), nullptr);
}

TEST(Report, NumbersReadBackAsTheyWere) {
    const struct {
        Report::Value value;
        const char* json;
    } cases[] = {
        {int64_t{0}, "0"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {0.1, "0.1"},  // the shortest form that reads back, not 0.1000000000000000055511151231257827
        {400.0, "400"},
        {-2.5, "-2.5"},
        {1e300, "1e+300"},
        {16.666666666666668, "16.666666666666668"},
    };
    for (const auto& c : cases) {
        Report r;
        r.set("n", c.value);
        EXPECT_EQ(r.toJson(), std::string("{\n  \"n\": ") + c.json + "\n}\n");
    }
}

TEST(Report, TextsAndKeysAreEscapedAndOtherBytesPassAsTheyAre) {
    const struct {
        std::string text, json;
    } cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"C:\\data", "C:\\\\data"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {std::string("nul\0bell\x07", 9) + "\x1f", "nul\\u0000bell\\u0007\\u001f"},
        {"SÍGUENOS ñ", "SÍGUENOS ñ"},  // UTF-8 is valid JSON as it stands
        {"\x7f", "\x7f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(jsonEscape(c.text), c.json);
        Report r;
        r.set(c.text, c.text);
        EXPECT_EQ(r.toJson(), "{\n  \"" + c.json + "\": \"" + c.json + "\"\n}\n");
    }
}

TEST(Report, AFileIsWrittenWholeOverAnOlderOneOrTheRunIsToldWhyNot) {
    TempDir dir;
    const auto path = dir.path / "r.json";
    std::ofstream(path) << std::string(4096, 'x');  // a longer report of an earlier run
    Report r;
    r.set("frames", int64_t{120});
    std::string error;
    ASSERT_TRUE(r.writeFile(path.string(), error)) << error;
    EXPECT_EQ(readFile(path), r.toJson());

    const struct {
        std::string path, reason;
    } failures[] = {
        {(dir.path / "no-such-folder" / "r.json").string(), "No such file or directory"},
        {dir.path.string(), "Is a directory"},
        {"/dev/full", "No space left on device"},  // opens, and loses every byte
    };
    for (const auto& f : failures) {
        error.clear();
        EXPECT_FALSE(r.writeFile(f.path, error)) << f.path;
        EXPECT_EQ(error, f.reason) << f.path;
    }
}

}  // namespace
}  // namespace gs::test
