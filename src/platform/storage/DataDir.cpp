#include "platform/storage/DataDir.h"

#include <cstdlib>

namespace gs {

namespace {
// An unset variable and an empty one mean the same: the user has not chosen a place.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}
}  // namespace

std::filesystem::path defaultDataDir() {
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "gridstorm";
    if (const char* home = nonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local/share/gridstorm";
    return std::filesystem::path("./gridstorm-data");
}

}  // namespace gs
