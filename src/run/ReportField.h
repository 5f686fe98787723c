#pragma once
// One field of the run's report that means something only sometimes (a level's, a boss's): null otherwise.

#include <optional>
#include <string>

#include "platform/app/Report.h"

namespace run {

template <typename T>
void setOrNull(gs::Report& r, const std::string& key, bool meaningful, const T& value) {
    if (meaningful)
        r.set(key, value);
    else
        r.set(key, std::nullopt);
}

}  // namespace run
