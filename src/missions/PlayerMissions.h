#pragma once
// The owner of the missions the player ship detects: side-gun switches, survival, and deaths by a given
// ship type or by a bonus target.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Holds the targets (by pilot rank) the ship compares its counts with and the rewards (by level), and
// raises the mission's event when the ship reports it done.
class PlayerMissions : public gs::Component {
    GS_COMPONENT(PlayerMissions, gs::Component)
  public:
    // Targets: [0] side-gun switches (mission 6), [1] seconds alive (mission 7); [2] and [3] stay 0. At
    // least four entries; a loaded array may hold more.
    static inline std::vector<int> Cantidad = std::vector<int>(4, 0);
    // The ship type whose contact is mission 14's death, as a copy name; saved under "navMission".
    static inline std::string nave = "N1(Clone)";
    // Rewards of missions 6, 7, 14 and 19.
    std::vector<int> Experience = std::vector<int>(4, 0);

    using mision6 = gs::Event<>;
    using mision7 = gs::Event<>;
    using mision14 = gs::Event<>;
    using mision19 = gs::Event<>;
    static inline mision6 Mission6;
    static inline mision7 Mission7;
    static inline mision14 Mission14;
    static inline mision19 Mission19;

    // The ship reports mission n (6, 7, 14 or 19) done; any other n only refreshes the rewards.
    void MisionCumplida(int n);
    static void setCantidad();
    void SetExperiencia();
    // Picks the ship type mission 14 names and saves it; run when mission 14 is drawn.
    static void SetNewNave();
    // The targets and rewards as last saved under "CantidadPlayerMisiones" and "ExperienciaPlayerMisiones";
    // with no saved targets, six targets of 5 and six rewards of 100.
    void cargarCantidad();
    void GuardarCantidad() const;

  protected:
    void onEnable() override;
};
