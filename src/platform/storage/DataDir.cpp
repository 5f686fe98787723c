#include "platform/storage/DataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

bool canHoldFiles(const std::filesystem::path& dir, std::string& why) {
    // A file of our own, made and removed at once, so the folder is left as it was found.
    const std::filesystem::path probe = dir / (".probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    switch (errno) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOSPC:
        case EDQUOT:
        case EEXIST:
            return true;
        default:
            why = std::strerror(errno);
            return false;
    }
}

}  // namespace gs
