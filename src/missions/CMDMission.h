#pragma once
// The owner of mission 10. Nothing in the game reports it yet, so the hub never draws it.

#include "platform/core/Event.h"

struct CMDMission {
    static inline int Experiecia = 800;
    using mision10 = gs::Event<>;
    static inline mision10 Mission10;

    static void Mission10Cumplida();
};
