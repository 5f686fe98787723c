#pragma once
// The owner of mission 1: the object carrying it (the whirlpool's centre) is switched off by a won level
// without the player ship having been absorbed into its trigger since it was switched on. It judges itself
// when it is switched off.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Mission1 : public gs::Component {
    GS_COMPONENT(Mission1, gs::Component)
  public:
    // The reward, by level.
    int puntos = 0;
    bool AbsorbPlayer = false;

    using mision1 = gs::Event<>;
    static inline mision1 Mission;

    void setPuntos();
    // The reward as saved under "PtsMission1"; without a saved one it stays as it is.
    void CargarPuntos();
    void GuardarPuntos() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(gs::Collider& other) override;
};
