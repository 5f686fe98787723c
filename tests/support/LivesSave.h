#pragma once
// A save whose lives timer has been running: its moment is now, with a whole countdown left, so the next
// start counts no time away and grants nothing, and the lives saved are the lives the game starts with.

#include <string>

#include "platform/core/Clock.h"
#include "platform/storage/PreferenceStore.h"

namespace gs::test {

inline void saveLives(PreferenceStore& save, int lives) {
    save.setInt("Vidas", lives);
    save.setString("TimeCrystales", std::to_string(toBinary(clock().nowUtc(), clock())));
    save.setInt("TimeCrystales2", 600);
}

}  // namespace gs::test
