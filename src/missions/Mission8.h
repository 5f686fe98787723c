#pragma once
// The owner of mission 8: ships frozen by one freeze blast. Sits on the blast, which enables it only while
// the mission is current.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Mission8 : public gs::Component {
    GS_COMPONENT(Mission8, gs::Component)
  public:
    // Ships one blast must freeze, by pilot rank.
    static inline int cantidadNecesaria = 0;
    // The reward, by level.
    int puntos = 0;

    using mision8 = gs::Event<>;
    static inline mision8 Mission;

    // The blast reports the mission done.
    void MisionCumplida();
    void setExp();
    static void setCantidad();
    // Saves the reward under "PtsMission8" and the target under "NavesACongelar".
    void GuardarPuntos() const;

  protected:
    void onEnable() override { setCantidad(); }
};
