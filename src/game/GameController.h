#pragma once
// The central controller of play: level start from the level table, lives, death and revival, win and loss.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/ItemTable.h"
#include "game/LevelTable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace gs {
class Slider;
class Text;
class TextMesh;
}  // namespace gs
class Ad;
struct MisionesConPuntos;
class Controls;
class CreatorManager;
class GameControllerMissions;
class PlayerController;
class Spawn;
class UIManager;
class VideoBloom;
class poolCreator;

// One component on the scene object tagged and named "GameController"; every other part of play finds it
// through that tag or name.
class GameController : public gs::Component {
    GS_COMPONENT(GameController, gs::Component)
  public:
    static constexpr int kStartupPriority = -900;  // right after the game state
    int startupPriority() const override { return kStartupPriority; }

    GameController();
    ~GameController() override;

    // ---- Scene configuration -------------------------------------------------------------------------
    gs::Ref<gs::GameObject> Player;
    gs::Ref<VideoBloom> camara;  // the main camera's glow; play and menus set its intensity
    std::array<gs::Ref<gs::GameObject>, 2> stick;
    // Copied each time the loadout opens; the first is the enemy manager.
    std::vector<gs::TemplateRef> todos;
    std::array<gs::TemplateRef, 10> Jefes{};
    std::vector<gs::TemplateRef> items;
    std::vector<gs::Ref<gs::GameObject>> GameItems;
    std::vector<int> cantidad;
    gs::TemplateRef exposion;
    gs::TemplateRef piedraMistica;
    gs::Ref<GameControllerMissions> misiones;  // owner of the missions detected here
    gs::Ref<gs::GameObject> ayudante, espejo, agujero, spawnBombas, speedController, objetoX2;
    std::vector<gs::Ref<poolCreator>> shooters;
    gs::Ref<Ad> anuncios;
    gs::Ref<UIManager> UImanager;
    gs::Ref<gs::GameObject> animFlare, ayudanteParticles, cloneParticles, ItemText, Onda, ondaObject;
    gs::Ref<gs::Text> nivel, t, informacion, MuerteDatos, tiempo, ShowDatos, SeleccionarNivel;
    gs::Ref<gs::Slider> experiencia;
    int vidas = 0;
    int navesInNormal = 0, navesInOrda = 0;
    int arma = 0;

    // ---- Level state -----------------------------------------------------------------------------------
    int SpawnActual = -1;
    // The current level row: waves, five type percentages, total, boss flag, kind, spawner, speed, bombs,
    // whirlpool.
    LevelTable::LevelRow stage{};
    std::array<int, 5> naves{};                              // ships per type from the row
    std::array<int, 5> NDPP{};                               // ships per type in play at the last death
    std::vector<gs::Ref<gs::GameObject>> NavesDesactivadas;  // the ships in play when the player died
    int ordas = 0;
    int ordaActual = 0;
    int totalNaves = 0;
    bool jefe = false;
    int creadas = 0;
    std::unique_ptr<Controls> control;
    gs::Ref<Spawn> spawn;  // the level's director
    gs::Ref<CreatorManager> manager;
    gs::Ref<gs::GameObject> ManagerNaves;
    gs::Ref<gs::GameObject> Boss, jef;
    bool win = false, GameOver = false;
    bool beginToplay = false;
    bool WasQuit = false, isShowGameOver = false;
    bool murio = false;
    double tiempoPorVida = 0;  // seconds of game time
    bool InOleada = false, InNormal = false, SubcriptionNecesary = false, IsTimeMode = false;
    int puntos = 0;
    bool X2Spawn = false;
    int vidaActual = 0, vidaAnterior = 0;
    int muertesActual = 0, muertesAnterior = 0;
    gs::Ref<gs::GameObject> g1, g2;
    float lastItem = 0, tiempoItem = 0;
    bool continuar = false, infinito = false, inStage = false;
    std::string anterior;

    // Per-level counters of items, kills and missions.
    int contadorBombas = 0, contadorSuperBombas = 0, contadorNovas = 0, contadorNovasFrias = 0;
    int contadorOndas = 0, contadorEscudos = 0;
    bool cloneAndX2 = false, ayudanteUsed = false, misionMuerte = false;
    float LastNovaTime = 0;
    int CoinsInLevel = 0;
    int muertes = 0;
    int MuertesConsecutivas = 0;
    float ultimaMuerte = 0;
    bool pMagica = false;

    // The speed settings of the level being started (factor 0 = no speed cycle).
    float speedFactor = 0;
    int speedNormal = 0, speedSlow = 0;
    bool bombas = false;
    bool hayAgujero = false;

    // Raised when a hordes level is lost or quit, so its director stops.
    using NoOleadas = gs::Event<>;
    static inline NoOleadas Parar;

    // ---- Level start: what the screens call on the way into play -------------------------------------
    // The level map's choice of a level (despite its name, nothing to do with the whirlpool): draws the new
    // missions for the free slots and starts the camera's level-start move.
    void ActivarRemolino();
    // The loadout opened: copies of `todos`, the first becoming the live enemy manager.
    void CrearTodos();
    // Play begins: starts the level Globals::Nivel.
    void PlayTime();
    // Reads row `level` of "ManagerNavesV3" into `stage`; a bad row logs why and changes nothing.
    void cargarStage(int level);
    // Why `level` cannot be played (its row of either level table is bad, or it is a boss level without its
    // boss), or nothing when it can. The level start refuses such a level, and the level map shows it closed.
    std::optional<std::string> levelProblem(int level) const;
    // Logs the level's problem and says yes when it has one.
    bool refusesLevel(int level) const;
    // The level number the mode menu's infinite mode starts with; it has no row in either table.
    static constexpr int kInfiniteLevel = -1;
    // The infinite mode's next director, of a kind drawn at random, in place of the running one.
    void SetSpawnerInfinite();
    // Sets the level up by its kind `tipo` (the row's field 9): the kind's controller, which ends the level,
    // or for hordes the hordes director; and the speed cycle, bomb field and whirlpool the flags ask for.
    void SetControl(int tipo, int speed, int bomb, int remolino);
    // A level's options as its row asks: the whirlpool 7 s on, the bomb field on or off, the speed cycle
    // when `speedFactor` is above 0.
    void showLevelOptions(bool hole, bool bombs, float speedFactor, int normalSeconds, int slowSeconds);
    // Shows the speed object with the level's slow factor and phase lengths, its cycle starting afresh.
    void showSpeedCycle(float factor, int normalSeconds, int slowSeconds);
    // Stops the running sequence of `owner`, when it is still the level's controller; its level goes on.
    void stopControlSequence(const Controls& owner);
    // Starts the level's director of kind `spawnKind`; a hordes level has its own director instead.
    void SetSpawner(int spawnKind);
    // The highest ship type the single-type director may pick at the current level.
    int limitenaves() const;
    // The level the last PlayTime started (0 before any), and the camera pose last asked for.
    int levelStarted() const { return levelStarted_; }
    int lastCameraPose() const { return lastCameraPose_; }

    // ---- Camera, sticks and ads: what the screens switch ---------------------------------------------
    // Moves the camera rig to pose `id` (-1 play, 4 loadout, ...).
    void CambioDeCamara(int id);
    void ActivateSticks(bool state);
    // Hides the sticks while the game is paused and shows them otherwise.
    void OnPause();
    // Hands the screens' request for ad kind `id` on to the ad component.
    void MostrarAd(int id);

    // ---- What the screens read -----------------------------------------------------------------------
    // The level's points so far (Globals::Puntos, whole).
    int getPuntos() const;
    // What the screens show of the missions: this level's won ones, the current texts, the won ids and
    // their experience.
    const MisionesConPuntos& MisionesGanadas2() const;
    std::array<std::string, 3> TextoMisionesActuales() const;
    const std::array<int, 3>& MisionesGanadas() const;
    const std::array<int, 3>& ExperienciaMision() const;
    // The seconds a timed level has left (0 at any other level).
    int RestTime() const;
    int getRestTime() const { return RestTime(); }

    // ---- The whirlpool, a level option (the object `agujero`) ----------------------------------------
    // Shows or hides it at once (the whirlpool boss switches it this way).
    void ActiveRemolino(bool activation);
    // Waits 7 seconds, then shows it: how a level with the whirlpool flag brings it in.
    gs::Sequence ActivarBlackHole();
    // Shows it at once.
    void Remolino();
    // Starts ActivarBlackHole on this object (the level kind's controller calls it); the level's end, and a
    // new start, call its appearance off.
    void activeHole();

    // ---- The clear-the-arena flag (Globals::Destruir) ------------------------------------------------
    // Set it: enemy ships leave play without reward and no new ones are made.
    void setDestruir();
    // Clear it; called by name 6 seconds after a death, 1 after a win and 2 after a loss.
    void setUnDestroy();

    // ---- Death and lives -----------------------------------------------------------------------------
    // A death of the player ship (`remolino`: the whirlpool took it).
    void morir(bool remolino);
    // Called by name 3 seconds after a death: the ship back, unless the level ended meanwhile.
    void revivir();
    // Rates the death just taken by the kills since the previous one (under 15 bad, 15 to 24 middling, 25 on
    // good) and, while the level runs, shows the rating word.
    void SetEstado();
    // Shows the rating word of the counts so far above the ship.
    void mostrarEstadisticas();
    // Hides the mirror clone.
    void disableAyuda();

    // ---- Level end -----------------------------------------------------------------------------------
    // The level is won (a second call does nothing): experience and rating, the arena cleared, the level's
    // parts stopped, and the ship's fly-out started, which opens the won screen when it ends.
    void Win();
    // The level is lost or quit: experience and rating, the arena cleared, the level's parts and the hordes
    // director stopped, the ship killed if it is still in play. It opens no screen: GameOverMenu does.
    void Finalizar();
    // Asks the screen manager for the lost screen, once a level, and never after the player confirmed a quit.
    void GameOverMenu();
    // The level is over: its director stops for good and is disposed of.
    void endDirector();
    // Posts the game-over notice to whoever observes it.
    void AllDestroy();
    static constexpr const char* kGameOverNotice = "GameOver";
    // Empties every bullet pool in `shooters`.
    void DestroyShoots();
    // Hides the item found in play this frame, if any.
    void DestroyItems();
    // Called by the won fly-out: the win flare, hidden again 4 seconds later by AnimatorFlareDesactivation.
    void WinFlareExecute();
    void AnimatorFlareDesactivation();

    // ---- Experience ----------------------------------------------------------------------------------
    // The experience bar and its text from the rank and experience held.
    void sliderExperiencia();
    // Adds to the experience held and redraws the bar.
    void SetExperience(int valueToAdd);

    // ---- Text above the ship -------------------------------------------------------------------------
    // Shows language line `id` above the ship, riding with it, for three quarters of a second; a newer line
    // takes its place and its full time. hideItemText takes it down at once.
    void ShowItemText(int id);
    void hideItemText();
    int lastItemText = -1;  // the language line shown last above the ship

    // ---- Items, kill streaks and missions in play ----------------------------------------------------
    // Whether items act now: a level runs (begun, neither won nor lost), the game is not paused and the ship
    // is in play. The in-play display starts no cool-down otherwise.
    bool itemsActive() const;
    // Uses item `id` (0 to 8) while items act; anything else, or at any other time, does nothing.
    void CrearItems(int id);
    // Uses of each item in this run, for the run's report.
    std::array<int, ItemTable::kCount> itemsUsed{};
    // The helper drone for 15 s, the mirror clone for 20 s, and multi-shot for 15 s of unpaused play. A use
    // while the ally is out keeps it out until the later of the two ends.
    void Ayuda();
    void Mirror();
    void disparoMultiple();
    // The burst where the helper drone (1) or the mirror clone (2) vanished, at `position`, hidden 4 s later.
    void ActivarParticulas(int id, glm::vec3 position);
    void DesactivarParticulas1();
    void DesactivarParticulas2();
    // Shows the item object GameItems[posicion].
    void crearItem2(int posicion);
    // A kill: the kill streak with its praise lines, the kill mission and the death rating.
    void setmuerte();
    // Points of a kill toward the bonus-target grid, which comes once a level at 500.
    void setPuntos(int sumados);
    // A gem collected (mission 18).
    void SetCoin();
    // The mystic stone's chance, once a second: at most one stone a level.
    void verificarPM();
    // Places the bonus-target grid.
    void instanciaX2();
    int gridCalls = 0;  // bonus-target grids called up in this run
    // An item effect happened now (a bomb went off).
    void setLastItemTime();
    // The cornered ship's emergency item, in front of it: by the death rating the big bomb (items[0]) or the
    // bomb (items[2]) while their stocks last, none to a pilot doing well, and never while an item or bomb is
    // in play or within kEmergencyGap seconds of the last item effect.
    void EnApurosBomba();
    static constexpr float kEmergencyGap = 15;
    // Zeroes the per-level counters and flags of items, kills and missions.
    void InitCount();
    // The bonus-target grid once the points toward it reach `puntosNecesarios`.
    void x2PerPoints(int puntosNecesarios);
    // The grid for a pilot kFreeGridGap seconds without an item or bonus while not paused; the side guns
    // firing count as a bonus running.
    void ActivarX2();
    static constexpr float kFreeGridGap = 15;
    // The freeze period (Globals::Congelar): 14 seconds, or until someone clears the flag.
    gs::Sequence congelar();
    void Congelar() {}
    // Throws the wave object from the ship along its forward direction and runs a 5-second wave period.
    void lanzarOnda();
    static constexpr float kWaveThrowSpeed = 25;
    // The wave period (Globals::onda): `tiempo` seconds, cut short when the ship leaves play.
    gs::Sequence iniciarOnda(int tiempo);
    void SetVida(int /*extra*/) {}
    // Multi-shots running now.
    int multiShotsRunning() const { return static_cast<int>(boosts_.size()); }
    static constexpr int kGridPoints = 500;
    static constexpr float kStreakGap = 4;
    // Places boss `numero` (0 to 9) hidden at a corner of the arena and makes it the camera's boss; a bad
    // index or an empty slot logs why and places none.
    void crearJefe(int numero);
    // The boss of level `nivel`.
    void CrearJefe(int nivel) { crearJefe(nivel / 10 - 1); }
    // Where crearJefe may place a boss, by the corner drawn (1 to 4).
    static constexpr std::array<glm::vec3, 4> kBossCorners{
        {{-159, 5, 67}, {159, 5, 67}, {-159, 5, -67}, {159, 5, -67}}};

    int deathsInLevel = 0;  // the ship's deaths since the level started

  protected:
    void start() override;
    void update() override;

  private:
    static void setText(const gs::Ref<gs::Text>& text, std::string value);
    static float now();
    // Seconds since the start, to the microsecond however long the run.
    static double exactNow();
    void startInfinite();
    void disposeManager();
    void scheduleUnDestroy(float delay);
    void hideLevelOptions();
    // Stops the level's controller and director; they never act after their level.
    void endLevelParts();
    void killPlayer();
    void startFlyOut();
    void clearBossTarget();
    // The last boss copy goes, with every copy its pools made.
    void disposeBoss();
    PlayerController* shipControls() const;
    // Mission number n (see the `mission` names) was done.
    void reportMission(int n);
    void playEffect(int id);
    // Counts one use toward mission n; at `target` or more it is reported.
    void countUse(int n, int& counter, int target);
    gs::Sequence showText();
    gs::SequenceHandle itemTextRun_;
    gs::Sequence ayudanteActive(float tiempo);
    gs::Sequence llamarMirror();
    // Keeps the ally shown `seconds` from now, or to a later end another use of it asked for, then hides it.
    gs::Sequence keepAlly(gs::Ref<gs::GameObject> ally, double* until, float seconds);
    double helperUntil_ = 0, mirrorUntil_ = 0;  // when the ally's latest use ends
    // One multi-shot: ends only its own use, after 15 s of unpaused play or at its level's end.
    gs::Sequence boostDisparos(int use);
    struct MultiShot {
        int use;
        bool fastTiming;  // the volley weapons' fast timing was asked for, so it is given back
        gs::SequenceHandle run;
    };
    void endMultiShot(int use);
    void endMultiShots();
    std::vector<MultiShot> boosts_;
    int nextBoost_ = 0;
    bool finalizing_ = false;
    gs::SequenceHandle controlSequence_;
    gs::SequenceHandle holeSequence_;  // the whirlpool's delayed appearance, while it waits
    void cancelHole();
    // The level's director: a plain one is owned here, the hordes director by the object it sits on.
    void setDirector(Spawn* director);
    void setDirector(std::unique_ptr<Spawn> director);
    std::unique_ptr<Spawn> ownedSpawn_;
    int levelStarted_ = 0;
    int lastCameraPose_ = 0;
};
