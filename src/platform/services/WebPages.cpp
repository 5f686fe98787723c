/*
 * Turns a request to open an address into a log entry.
 */
#include "platform/services/WebPages.h"

#include "platform/core/Log.h"

namespace gs {

void OfflineWebPages::open(const std::string& address) {
    log(cat("open address: ", address));
}

}  // namespace gs
