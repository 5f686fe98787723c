#pragma once
// The one shared game state: current level, the player's saved progress, play flags and the level tables.

#include <array>
#include <string>
#include <vector>

#include "game/ItemTable.h"
#include "game/LevelTable.h"
#include "game/WeaponTable.h"
#include "platform/core/Component.h"

// Every field and operation is class-wide. One instance sits on a scene object only so that its start-up
// (the load of the level tables and the saved progress) runs once, ahead of every other component.
class Globals : public gs::Component {
    GS_COMPONENT(Globals, gs::Component)
  public:
    static constexpr int kStartupPriority = -1000;
    int startupPriority() const override { return kStartupPriority; }

    static inline int InfiniteRecord = 0;
    static inline bool InfiniteMode = false;
    static inline std::vector<int> CantidadParaMissiones;
    static inline std::vector<int> ExperienciaParaMisiones;
    static inline int CrystalesCambiados = 0;
    static inline bool OnMenu = true;
    static inline int TimeCrystales = 0;
    static inline bool PruebasEnUI = false;
    static inline std::vector<int> TiempoPorStage;
    static inline std::vector<int> PuntosPorStage;
    // Per level, what is wrong with its row of "TimeAndPoints" (empty when it is good): a timed or normal
    // level on a bad row does not start.
    static inline std::vector<std::string> timeAndPointsProblems;
    static inline std::vector<int> EstrellasNivel = std::vector<int>(100, 0);
    static inline bool Congelar = false;
    static inline bool onda = false;
    static inline bool Automatico = false;
    static inline int bien = 0;
    static inline int regular = 0;
    static inline int mal = 0;
    static inline bool GameOver = false;
    static inline bool Win = false;
    static inline int Crystales = 0;
    static inline int Vidas = 0;
    static inline int Idioma = 0;
    static inline int ExperienciaRango = 0;
    static inline int Nivel = 0;
    static inline int EnemyDestroy = 0;
    static inline bool Destruir = false;
    static inline bool Pause = false;
    static inline int Gemas = 0;
    static inline int Rango = 0;
    static inline int Weapon = 0;
    static inline std::vector<int> Items = {0, 0, 0};
    static inline std::vector<bool> ItemsUsed = std::vector<bool>(ItemTable::kChoices, false);
    static inline std::vector<bool> Weapons = std::vector<bool>(WeaponTable::kCount, false);
    static inline std::vector<int> NivelMaximo = {0, 0, 0, 0, 0};
    static inline double Puntos = 0;
    // Points for one, two and three stars of level L at [L-1][0..2].
    static inline LevelTable::StarPoints PuntosHastaEstrellas{};
    static inline int EstadoCamara = 0;

  protected:
    void awake() override { startUp(); }
    // A phone may end a game in the background without a word: what was earned in play is written before.
    void onApplicationPause(bool paused) override {
        if (paused) guardar();
    }

  public:
    // The start-up of the game-state holder: automatic fire on, the time and points table, the saved
    // progress, and the empty-slot marker owned. Runs before any other component reads the state.
    static void startUp();
    // Puts every field back to its value at first use; for tests, the game never calls it.
    static void restoreInitialState();

    // Reads "TimeAndPoints" into TiempoPorStage and PuntosPorStage; a bad row logs its one line and leaves
    // its level at 0 and 0, with the line kept in timeAndPointsProblems.
    static void cargarTiempoyPuntos();
    // Reads the level table "ManagerNavesV3" once for every question about a level after it (the level map
    // asks for each of its buttons); a missing table has said so in one line.
    static void loadLevelTable();
    // Row `level` of the level table as last read, read first if it has not been since the text root was
    // set; a level outside 1 to 100, past the table's end or on a bad row gives the line that says so.
    static LevelTable::RowRead levelRow(int level);
    // Loads the saved progress from the preference store and applies the defaults of a fresh device.
    static void cargar();
    // Writes the saved progress to the preference store.
    static void guardar();
    // Fills PuntosHastaEstrellas with the star thresholds of the 100 levels.
    static void CargarPuntosHastaEstrellas();
    static void setExperience(int ValueToAdd);
    // Experience needed to pass from rank Rango to the next.
    static int NextRango();
    // The performance rating 1 (poor), 2 (middling) or 3 (good) from the counters bien, regular and mal.
    static int getStadistic();
    // With enough gems, spends precio and saves when Disponible, and says yes; with Disponible false it only
    // tells whether the player can afford it.
    static bool comprar(int precio, bool Disponible);
    // Adds gems, holding the total at 9999999.
    static void SetDinero(int entrada);
    static void setDestruir(bool murio);
    // Loads the per-mission amounts and experience; a device without them gets 24 fives of each, saved.
    static void CargarMisiones();
    static void GuardarMisiones();
    // The test set-up: random currencies and stars, everything unlocked and then the partial unlock.
    static void prueba();
    // Unlocks every item, weapon and level batch (test set-up).
    static void DesbloquearTodo();
    // Leaves the first three items, the first weapon and a fixed level in each batch unlocked (test set-up).
    static void NoDesbloquearTodo();
};
