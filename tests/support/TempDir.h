/*
 * Builds a path from the process id and a counter, so test programs running in parallel and
 * several folders in one program stay apart.
 */
#pragma once
// A folder of its own for one test, removed afterwards.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace gs::test {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("gridstorm-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A past process with the same id may have left this folder behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace gs::test
