#include "platform/core/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gs {

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    errno = 0;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    // Buffered writes to a full disk only fail at the flush or the close, so both are checked.
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) failure = errno ? errno : EIO;
    if (std::fflush(f) != 0 && !failure) failure = errno ? errno : EIO;
    if (std::fclose(f) != 0 && !failure) failure = errno ? errno : EIO;
    if (failure) error = std::strerror(failure);
    return failure == 0;
}

}  // namespace gs
