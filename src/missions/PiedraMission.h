#pragma once
// The owner of mission 11: a collected crystal reaches the crystal counter. Sits on each crystal pickup.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class PiedraMission : public gs::Component {
    GS_COMPONENT(PiedraMission, gs::Component)
  public:
    int Experiencia = 100;
    int cantidad = 1;

    using mision11 = gs::Event<>;
    static inline mision11 Mission11;

    // The pickup reports the mission done.
    void misionRealizada();
};
