#pragma once
// A folder of text resources of a test's own: the tables it writes there, and the game's own copies of every
// resource it does not write (the language texts above all), so the scene reads a whole set.

#include <filesystem>

#include "platform/storage/TextResources.h"

namespace gs::test {

inline void useOwnTextRoot(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    setTextResourceRoot({});
    for (const fs::directory_entry& e : fs::directory_iterator(textResourceRoot()))
        if (e.is_regular_file() && !fs::exists(dir / e.path().filename()))
            fs::copy_file(e.path(), dir / e.path().filename());
    setTextResourceRoot(dir);
}

}  // namespace gs::test
