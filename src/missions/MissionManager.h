#pragma once
// The mission hub: which three of the 24 missions are current, their saving, the draw of new ones, and
// the record of the missions won in the running level.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The running level's won missions as the won screen reads them: two arrays of equal length, one entry
// per mission. An entry whose Puntos is 0 or less is empty and is not shown.
struct MisionesConPuntos {
    std::vector<std::string> Mision;
    std::vector<int> Puntos;

    // Three empty entries, the record of a level in which nothing was won yet.
    MisionesConPuntos() : MisionesConPuntos(std::vector<int>(3, 0), std::vector<std::string>(3)) {}
    MisionesConPuntos(std::vector<int> puntos, std::vector<std::string> mision)
        : Mision(std::move(mision)), Puntos(std::move(puntos)) {}
};

// All state is class-wide and lives for the whole run; the component on the scene runs the start-up.
// Detectors test Misiones[id] (id 0 to 23, mission number id + 1) before they count, and an owner writes
// MisionGanada and PuntosGanados just before it raises the mission's event.
class MissionManager : public gs::Component {
    GS_COMPONENT(MissionManager, gs::Component)
  public:
    static constexpr int kMissions = 24;

    // Current flags by id; element 24 is never set. Saved under "Misiones".
    static inline std::array<bool, kMissions + 1> Misiones{};
    // The three current slots, each an id or -1 when free.
    static inline std::array<int, 3> idMisionesActuales{-1, -1, -1};
    static inline int MisionGanada = -1;
    static inline int PuntosGanados = 0;
    // The running level's wins and their rewards, same index; -1 and 0 for a free entry.
    static inline std::array<int, 3> MisionesCompletas{-1, -1, -1};
    static inline std::array<int, 3> ExperienciaPorMision{0, 0, 0};
    static inline MisionesConPuntos misiones{};

    static void CargarMisiones();
    static void AsignarMisionesNuevas();
    // Fills every free slot with a new mission, then saves the flags.
    static void newMision();
    // One id that is not current and that the game can report; -1 if none is left.
    static int AuxnewMissionId();
    static void GuardarMisiones();
    static void MissionSubscription(int id);
    static void MissionUnSubscription(int id);
    // Run by the event of the mission being won.
    static void GanarMision();
    // The display text of a mission, with its target as it stands now; "" for an id without one.
    static std::string cargarTexto(int id);
    static std::array<std::string, 3> TextoMisionesActuales();
    // Empties the won-mission record at a level start.
    static void ReinicioMisiones();
    static void vernueva(int nueva);

    // Whether anything in the game reports mission id; the others are never drawn, and a saved one is let go.
    static bool canBeReported(int id);
    // The event mission id raises when it is won; nullptr for an id outside 0 to 23.
    static gs::Event<>* eventOf(int id);
    // Back to the state of a fresh run: no current missions, handlers detached, nothing won.
    static void restoreInitialState();

  protected:
    void awake() override;

  private:
    static inline std::array<gs::Subscription, kMissions> handlers_{};
};

namespace missions {

// An owner's report: hands the mission id and its reward to the hub and raises the mission's event,
// which runs the hub's win while the mission is current.
void report(int id, int reward, gs::Event<>& event);

}  // namespace missions
