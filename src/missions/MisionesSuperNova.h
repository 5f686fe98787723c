#pragma once
// The owner of mission 9: ships touched by one supernova. Sits on the supernova object.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class MisionesSuperNova : public gs::Component {
    GS_COMPONENT(MisionesSuperNova, gs::Component)
  public:
    // Ships one supernova must touch, by pilot rank.
    static inline int cantidad = 0;
    // The reward, by level.
    int experiencia = 0;

    using mision9 = gs::Event<>;
    static inline mision9 Mission9;

    // The supernova reports the mission done.
    void Cumplida();
    void setExperiencia();
    static void setCantidad();

  protected:
    void onEnable() override { setCantidad(); }
};
