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

// The missions by number (1 to 24), named for what wins each; the hub's ids are the number less one.
namespace mission {
inline constexpr int kUntouched = 1;        // a level won without the whirlpool swallowing the ship
inline constexpr int kNoDeath = 2;          // a level won without a death
inline constexpr int kKills = 3;            // kills in a level without a death
inline constexpr int kSuperBombs = 4;       // item 5 used
inline constexpr int kWeapon = 5;           // a level started with the mission's weapon
inline constexpr int kSideGuns = 6;         // the side guns switched on
inline constexpr int kSurvive = 7;          // alive long enough
inline constexpr int kFrozen = 8;           // ships frozen by one freeze blast
inline constexpr int kNovaHits = 9;         // ships caught by one supernova
inline constexpr int kCommander = 10;       // the commanders' own; nothing reports it yet
inline constexpr int kCrystal = 11;         // a crystal carried to the counter
inline constexpr int kCloneSideGuns = 12;   // the mirror clone used with the side guns on
inline constexpr int kHelper = 13;          // the helper drone used
inline constexpr int kShipCrash = 14;       // destroyed by the named ship type
inline constexpr int kFreezeBombs = 15;     // item 7 used
inline constexpr int kSupernovas = 16;      // item 3 used
inline constexpr int kNovaFinish = 17;      // a level won just after a supernova
inline constexpr int kGems = 18;            // gems collected
inline constexpr int kTargetCrash = 19;     // destroyed by a bonus target
inline constexpr int kBombFieldClean = 20;  // a bomb-field level won
inline constexpr int kShields = 21;         // item 1 used
inline constexpr int kBombs = 22;           // item 0 used
inline constexpr int kMagneticWaves = 23;   // item 4 used
inline constexpr int kRefills = 24;         // bomb-field refills
}  // namespace mission

// All state is class-wide and lives for the whole run; the component on the scene runs the start-up.
// Detectors ask isCurrent(mission) before they count, and an owner reports the mission, which writes
// MisionGanada and PuntosGanados just before it raises the mission's event.
class MissionManager : public gs::Component {
    GS_COMPONENT(MissionManager, gs::Component)
  public:
    static constexpr int kMissions = 24;

    // Current flags by id; element 24 is never set. Saved under "Misiones".
    static inline std::array<bool, kMissions + 1> Misiones{};
    // Whether mission number `mission` (1 to 24, see the `mission` names) is current; no other number is.
    static bool isCurrent(int mission) {
        return mission >= 1 && mission <= kMissions && Misiones[static_cast<size_t>(mission - 1)];
    }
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

// An owner's report of mission number `mission`: hands its id and reward to the hub and raises the
// mission's event, which runs the hub's win while the mission is current.
void report(int mission, int reward, gs::Event<>& event);

}  // namespace missions
