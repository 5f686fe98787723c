// Text resources: any file content reads as its lines, split at LF, CRLF or CR, blank lines kept and no
// empty line after a final break, the same read from a file as from memory.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Check.h"
#include "platform/core/Log.h"
#include "platform/storage/TextResources.h"

namespace {

std::filesystem::path folder;

// The text as it should read: every break made LF, and one final break dropped.
std::string expectedJoin(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gs::setLogToStderr(false);
    // A memory-backed folder where there is one: the file is written and read again at every input.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("gridstorm-fuzz-text-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    gs::setTextResourceRoot(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = gs::splitLines(text);

    std::string joined;
    size_t breaks = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].find_first_of("\r\n") == std::string::npos);
        if (i) joined += '\n';
        joined += lines[i];
    }
    FUZZ_CHECK(joined == expectedJoin(text));
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++breaks;
    const bool openLast = !text.empty() && text.back() != '\n' && text.back() != '\r';
    FUZZ_CHECK(lines.size() == breaks + (openLast ? 1 : 0));

    {
        std::ofstream out(folder / "Fuzzed.txt", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const auto read = gs::loadTextResource("Fuzzed");
    FUZZ_CHECK(read && *read == lines);
    return 0;
}
