#pragma once
// The owner of the bomb field's missions: 24 (refills reach the target) and 20 (a bomb-field level won: the
// field's mission component is switched off by a won level's end while no bullet-use notice came).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The relay that would tell the bomb field's mission that the ship died with bullets in use.
struct NaveNotificationMission {
    static inline bool UsoBalas = false;
    using mision20 = gs::Event<>;
    static inline mision20 Mission20;

    static void MurioConBalas() { Mission20.raise(); }
};

class BombModeMission : public gs::Component {
    GS_COMPONENT(BombModeMission, gs::Component)
  public:
    // Refills of mission 24, by pilot rank.
    static inline int Recargas = 0;
    // Rewards: [0] mission 24, [1] mission 20.
    std::vector<int> Puntos = std::vector<int>(2, 0);
    bool usoBalas = false;

    using mision24 = gs::Event<>;
    using mision20 = gs::Event<>;
    static inline mision24 Mission24;
    static inline mision20 Mission20;

    void setUsoBalas() { usoBalas = true; }
    void Mission20Realizada();
    // The bomb field reports its refills reached the target.
    void mision24Realizada();
    static void SetRecargas();
    // Mission 24's reward by level.
    void SetPuntos();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    gs::Subscription relay_;
};
