#pragma once
// The owner of mission 10. Nothing in the game reports it yet, so the hub never draws it.

#include "platform/core/Event.h"

struct CMDMission {
    static inline int Experiecia = 800;
    static inline gs::Event<> Mission10;

    static void Mission10Cumplida();
};
