/*
 * Runs one level of the game from set-up to its end, along with the lives, ratings, items and
 * missions that go with it. PlayTime checks the level's table row, loads it into `stage`, and
 * hands it to SetControl, which picks the mode's controller, and to SetSpawner, which picks the
 * director that sends ships. Deaths come in through morir, and the level closes through Win or
 * Finalizar, whose flags keep late calls from closing it twice. Much of the state lives in Globals
 * and MissionManager statics, so PlayTime must reset it before anything of a new level reads it.
 * Timed steps run either as sequences with a handle or as invokes by method name.
 */
#include "game/GameController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "enemies/CreatorManager.h"
#include "enemies/Spawn.h"
#include "enemies/poolCreator.h"
#include "game/CameraMovement.h"
#include "game/Controls.h"
#include "game/Globals.h"
#include "game/LevelTable.h"
#include "game/VelocityControl.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Bloom.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/TextResources.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/MovToOrigin.h"
#include "player/PlayerController.h"
#include "services/Ad.h"
#include "services/AudioManager.h"
#include "services/LenguajeController.h"
#include "ui/UIManager.h"

// The strings given to invoke and cancelInvoke further down, such as "revivir" and "setUnDestroy",
// are all names in this list. Renaming one of those methods means changing the string too, since
// the compiler does not compare them.
GS_METHODS(GameController, GS_METHOD(setDestruir), GS_METHOD(setUnDestroy), GS_METHOD(cargarStage),
           GS_METHOD(revivir), GS_METHOD(AnimatorFlareDesactivation), GS_METHOD(hideItemText),
           GS_METHOD(PlayTime), GS_METHOD(CrearTodos), GS_METHOD(ActivarRemolino), GS_METHOD(CambioDeCamara),
           GS_METHOD(MostrarAd), GS_METHOD(OnPause), GS_METHOD(CrearItems), GS_METHOD(Ayuda),
           GS_METHOD(Mirror), GS_METHOD(disparoMultiple), GS_METHOD(DesactivarParticulas1),
           GS_METHOD(DesactivarParticulas2), GS_METHOD(setmuerte), GS_METHOD(SetCoin), GS_METHOD(verificarPM),
           GS_METHOD(setLastItemTime))

namespace {
const char* kTable = "ManagerNavesV3";

// An unset label is skipped, so callers need no test of their own.
void setText(const gs::Ref<gs::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

float now() {
    return gs::Time::time();
}
// One rating count: below `regularFrom` is bad, from `bienFrom` on good, between the two middling.
void rate(double value, double regularFrom, double bienFrom) {
    // A value on a limit takes the better rating: with limits 60 and 120, 59 raises mal, 60 raises
    // regular and 120 raises bien.
    gs::saturatingIncrement(value < regularFrom ? Globals::mal
                            : value < bienFrom  ? Globals::regular
                                                : Globals::bien);
}

// To the microsecond however long the run: a life of exactly 60 s must not read as 59.99994.
double exactNow() {
    return static_cast<double>(gs::Time::micros()) / 1e6;
}

// Looks the camera up by name on each call and gives null when the object or its component is
// absent, so every caller tests the result.
CameraMovement* cameraRig() {
    gs::GameObject* cam = gs::find("Camera");
    return cam ? cam->getComponent<CameraMovement>() : nullptr;
}
}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::start() {
    if (camara) camara->intensity = 0.46f;
    ActivateSticks(false);
    win = false;
    Globals::Win = false;
    Globals::GameOver = false;
    g1 = gs::findWithTag("Item");
    vidaActual = vidaAnterior = vidas;
    setShown(ayudante, false);
    setShown(espejo, false);
    setText(nivel, gs::cat("Nivel ", Globals::Nivel));
    beginToplay = false;
    setShown(Player, false);
    sliderExperiencia();
    // The saved experience toward the next rank stays: only the level goes back to the first.
    Globals::Nivel = 1;
    lastItem = now();
}

// Looks for an item and a bomb again on each call. EnApurosBomba sends no help while either handle
// is set, and DestroyItems hides the one in g1.
void GameController::update() {
    g1 = gs::findWithTag("Item");
    g2 = gs::findWithTag("Bomba");
}

// Drops the target here and in the camera together, so neither follows a boss the other has let
// go. The boss object itself stays, and Boss still holds it for disposeBoss.
void GameController::clearBossTarget() {
    jef = nullptr;
    if (CameraMovement* rig = cameraRig()) rig->jefe = nullptr;
}

// Takes a zero-based index into Jefes, while the log counts from one: level 20 asks for 20 / 10 -
// 1 = 1, which a message would call boss 2. On a bad index nothing changes, so jef keeps the value
// it had.
void GameController::crearJefe(int numero) {
    if (numero < 0 || static_cast<size_t>(numero) >= Jefes.size() || !Jefes[numero]) {
        gs::logError(
            gs::cat("crearJefe: no boss ", numero + 1, " to place (bosses go from 1 to ", Jefes.size(), ")"));
        return;
    }
    const glm::vec3 corner = kBossCorners[gs::gameRandom().range(1, 5) - 1];
    Boss = gs::instantiate(Jefes[numero], corner, transform().rotation());
    if (!Boss) return;
    Boss->transform().setPosition(corner);
    jef = Boss;
    if (CameraMovement* rig = cameraRig()) rig->jefe = Boss;
}

void GameController::disposeBoss() {
    // jef may already be empty, since clearBossTarget lets go of it without destroying anything;
    // Boss then still leads to the object. The pools are emptied before the destroy because they
    // are reached through the boss's tree.
    gs::GameObject* boss = jef ? jef.get() : Boss.get();
    if (boss) {
        // Pool copies live in the scene root, out of the boss's tree: they go with it all the same.
        for (poolCreator* pool : boss->getComponentsInChildren<poolCreator>(true)) pool->DestruirTodo();
        gs::destroy(boss);
    }
    Boss = nullptr;
    clearBossTarget();
}

// Switches no whirlpool on: that is done by methods such as Remolino and ActivarBlackHole. This
// one passes the call on to the mission manager first and to the camera rig after it.
void GameController::ActivarRemolino() {
    MissionManager::newMision();
    if (CameraMovement* rig = cameraRig()) rig->LevelStart();
}

// The pools must be emptied before the destroy, as they are found through the old manager's
// holders. Both handles are cleared together, so PlayTime and morir never reach the old manager
// through one of them.
void GameController::disposeManager() {
    if (!ManagerNaves) return;
    if (auto* old = ManagerNaves->getComponent<CreatorManager>())
        for (const auto& holder : old->navesInvasoras)
            if (holder)
                if (auto* pool = holder->getComponent<poolCreator>()) pool->DestruirTodo();
    gs::destroy(ManagerNaves.get());
    ManagerNaves = nullptr;
    manager = nullptr;
}

void GameController::CrearTodos() {
    disposeManager();
    const glm::quat rot = transform().rotation();
    for (size_t i = 0; i < todos.size(); ++i) {
        if (!todos[i]) continue;
        gs::GameObject* copy = gs::instantiate(todos[i], glm::vec3(0, 2, 0), rot);
        // Copies of the later entries are kept in no handle here, so disposeManager does not
        // remove them.
        if (i == 0) ManagerNaves = copy;
    }
}

// Starts the level in Globals::Nivel. The order matters: the old boss and multi-shots go first,
// the counters and flags are cleared next, then the row is loaded, and only then are the
// controller and director made from it. beginToplay turns true last, so itemsActive refuses items
// during the whole set-up.
void GameController::PlayTime() {
    // A level that cannot be played is not begun: nothing of it is set up, and the log says why.
    if (refusesLevel(Globals::Nivel)) return;
    // A won boss level leaves its boss switched off, not gone: it goes now, before anything of this level.
    disposeBoss();
    MissionManager::misiones = MisionesConPuntos{};
    MissionManager::ReinicioMisiones();
    WasQuit = false;
    isShowGameOver = false;
    // Misiones is indexed from zero while reportMission counts from one, so entry 4 is mission 5.
    // The weapon held at the start decides it, with no need to wait for the level's end.
    if (MissionManager::Misiones[4] && Globals::Weapon == GameControllerMissions::armaMision())
        reportMission(5);
    // Multi-shots of a level left without an end go with it.
    endMultiShots();
    InitCount();
    if (CameraMovement* rig = cameraRig()) {
        rig->OnBoss = false;  // a boss's death leaves the follow suspended; every level starts with it on
        rig->ReturnFondo();
    }
    Globals::OnMenu = false;
    // A pause left over from the last level (its display gone with it) never reaches this one.
    Globals::Pause = false;
    gs::Time::setTimeScale(1);
    if (camara) camara->intensity = 1.5f;
    tiempoItem = now();
    ActivateSticks(true);
    setText(informacion, "");
    Globals::Destruir = false;
    win = Globals::Win = GameOver = Globals::GameOver = false;
    if (Player) Player->transform().setPosition({0, 2, 0});
    murio = false;
    // Starts the clock for the first life. morir rates the time since this moment and sets it
    // again for the next life.
    tiempoPorVida = exactNow();
    // morir fills these ship counts at each death; clearing them keeps the last level's figures
    // out of this one.
    NDPP = {};
    continuar = true;
    if (Player) {
        if (auto* agent = Player->getComponent<gs::NavAgent>()) agent->setEnabled(false);
        // Whatever screen came before (a fly-out, a pause), the ship starts the level under control.
        if (PlayerController* controls = shipControls()) {
            controls->setEnabled(true);
            // Each level judges its own deaths and side-gun switches for the missions.
            controls->IniciarBoolsMisiones();
        }
        Player->setActive(true);
    }
    // The infinite mode has no row of its own: its controller picks the levels it plays through.
    const bool infinite = Globals::Nivel == kInfiniteLevel;
    Globals::InfiniteMode = false;
    // Must come before SetControl and SetSpawner below, which are given values out of `stage`. The
    // infinite mode leaves the earlier row in place, and neither startInfinite nor SetSpawner
    // reads it.
    if (!infinite) cargarStage(Globals::Nivel);
    Globals::Destruir = false;
    InOleada = false;
    InNormal = true;
    setText(t, gs::cat("vidas:", vidas));
    vidaActual = vidaAnterior = vidas;
    creadas = 0;
    muertes = 0;
    deathsInLevel = 0;
    ordaActual = 0;
    // Fetched afresh for each level, because CrearTodos can have replaced the object behind
    // ManagerNaves since the last one.
    manager = ManagerNaves ? ManagerNaves->getComponent<CreatorManager>() : nullptr;
    setShown(ManagerNaves, true);
    levelStarted_ = Globals::Nivel;
    if (infinite) {
        startInfinite();
    } else {
        // Column 8 is the mode, and columns 10, 11 and 12 switch speed, bombs and whirlpool; each
        // of these three is on when it equals 1, and any other value is off.
        SetControl(stage[8], stage[10], stage[11], stage[12]);
        // Mode 1 has already set its own horde director inside SetControl. A call here would go
        // through setDirector and end it, so column 9 counts for the other modes only.
        if (stage[8] != 1) SetSpawner(stage[9]);
    }
    beginToplay = true;
}

namespace {
// A missing table comes back as a read with its problem filled in, just like a bad row, so callers
// have a single thing to test: ok().
LevelTable::RowRead tableRow(int level) {
    const auto lines = gs::loadTextResource(kTable);
    if (lines) return LevelTable::readLevelRow(*lines, level);
    LevelTable::RowRead read;
    read.problem = gs::cat(kTable, " row ", level, ": the table is missing");
    return read;
}
}  // namespace

// Returns the first reason the level cannot be played, or nothing when it can. It only looks and
// changes no state, so it can be asked about any level at any time.
std::optional<std::string> GameController::levelProblem(int level) const {
    if (level == kInfiniteLevel) return std::nullopt;  // it reads no row: its levels' directors need none
    const LevelTable::RowRead read = tableRow(level);
    if (!read.ok()) return read.problem;
    const int kind = read.row[8];
    const auto& timeProblems = Globals::timeAndPointsProblems;
    // The list is read at level - 1, and an empty entry means no problem. A level beyond the
    // list's end is not refused on this ground.
    if ((kind == LevelTable::kTimed || kind == LevelTable::kNormal) &&
        static_cast<size_t>(level) <= timeProblems.size() && !timeProblems[level - 1].empty())
        return timeProblems[level - 1];
    if (kind == LevelTable::kBoss) {
        // Bosses go by the tens of the level: a boss row below level 10 has none to fight.
        const int boss = level / 10 - 1;
        // Integer division makes levels 1 to 9 give -1, level 10 give 0 and level 35 give 2.
        // SetControl picks the boss by the same sum, so the two must change together.
        if (boss < 0)
            return gs::cat("level ", level, " is a boss level, and bosses belong to levels 10 and up");
        if (static_cast<size_t>(boss) >= Jefes.size() || !Jefes[boss])
            return gs::cat("level ", level, " is a boss level, and the game has no boss ", boss + 1, " yet");
    }
    return std::nullopt;
}

// Returns true when the level must not start, and logs the reason on the way, so the caller can
// simply leave.
bool GameController::refusesLevel(int level) const {
    const auto problem = levelProblem(level);
    if (problem) gs::logError(*problem);
    return problem.has_value();
}

void GameController::cargarStage(int level) {
    // A bad row changes nothing: half of one level's row over another's is no level at all.
    const LevelTable::RowRead read = tableRow(level);
    if (!read.ok()) return gs::logError(gs::cat("No se puede cargar este stage ", read.problem));
    stage = read.row;
    ordas = stage[0];
    totalNaves = stage[6];
    jefe = stage[7] != 0;
    // Columns 1 to 5 are each kind's share of the total in percent: with 40 ships and a share of
    // 25, the kind gets 40 * 25 / 100 = 10.
    for (int t = 0; t < 5; ++t) naves[t] = gs::saturatingMulDiv(totalNaves, stage[t + 1], 100);
}

// Sets up the mode in `tipo` with its three options. Whatever the last level left running is
// stopped and hidden first, and only then is the new controller made.
void GameController::SetControl(int tipo, int speed, int bomb, int remolino) {
    // The three mode lines are added to whatever the label holds. PlayTime empties it beforehand,
    // so they do not pile up from level to level.
    std::string info = informacion ? informacion->text : std::string();
    info += speed == 1 ? "\nModo velocidad Activado" : "\nModo velocidad Desactivado";
    info += bomb == 1 ? "\nModo Bombas" : "\nModo Sin Bombas";
    info += remolino == 1 ? "\nmodo Remolino" : "\nmodo  Sin remolino";
    setText(informacion, info);

    // With the speed mode off the factor is 0, which showLevelOptions reads as no speed cycle.
    // With it on, the factor is 0.5 and the two phases get 15 and 7 seconds.
    speedFactor = speed == 1 ? 0.5f : 0.0f;
    speedNormal = speed == 1 ? 15 : 0;
    speedSlow = speed == 1 ? 7 : 0;
    bombas = bomb == 1;
    hayAgujero = remolino == 1;

    // The controller of a level left without an end (a new start over a running one) stops with it.
    if (controlSequence_.running()) stopSequence(controlSequence_);
    // Nor do its options (a whirlpool still to come or showing, a bomb field, a speed cycle): this level's
    // come afresh, its bombs and refills counted from none.
    hideLevelOptions();
    // A hordes level makes no controller of its own: the last level's must not live on into it.
    control.reset();
    const int level = Globals::Nivel;
    // Levels count from one and the lists from zero: level 3 reads v[2]. A level outside the list
    // gets 0 instead of reading past its end.
    const auto tableAt = [level](const std::vector<int>& v) {
        return level >= 1 && static_cast<size_t>(level) <= v.size() ? v[level - 1] : 0;
    };
    gs::GameObject* self = gameObject();
    switch (tipo) {
        case 0: {
            clearBossTarget();
            InOleada = false;
            SubcriptionNecesary = false;
            // RestTime answers with the controller's time left only while this is set; the other
            // modes clear it.
            IsTimeMode = true;
            auto mode = std::make_unique<TimeMode>(self, hayAgujero, bombas, speedFactor, speedSlow,
                                                   speedNormal, tableAt(Globals::PuntosPorStage));
            // The plain pointer is taken before the move, which leaves `mode` empty. The sequence
            // runs on the object that `control` now owns, so `control` may be replaced only after
            // controlSequence_ has stopped, as is done above.
            TimeMode* m = mode.get();
            control = std::move(mode);
            controlSequence_ = startSequence(m->jugar(tableAt(Globals::TiempoPorStage)));
            break;
        }
        case 1: {
            IsTimeMode = false;
            InOleada = true;
            SubcriptionNecesary = true;
            // This director is a component of the level's own object, so it goes to the
            // setDirector overload that takes a plain pointer and does not own it.
            auto* hordes = self->addComponent<SpawnAleatorio>();
            hordes->SetValues(self, 10, stage[0], stage[1], stage[2], stage[3], stage[4], stage[5], stage[6]);
            // Set before begin, so the last director is ended before the new one's run starts.
            setDirector(hordes);
            hordes->begin(hordes->spawnear());
            // The other modes are given the options when their controllers are made. Hordes have
            // no controller, so the options are switched on here.
            showLevelOptions(hayAgujero, bombas, speedFactor, speedNormal, speedSlow);
            clearBossTarget();
            break;
        }
        case 2: {
            InOleada = SubcriptionNecesary = IsTimeMode = false;
            jefe = true;
            // The boss has to be placed before BossMode is made, since jef is handed to its
            // constructor. levelProblem has already turned away levels with no boss in the list.
            crearJefe(level / 10 - 1);
            auto mode = std::make_unique<BossMode>(self, hayAgujero, bombas, speedFactor, jef.get());
            BossMode* m = mode.get();
            control = std::move(mode);
            controlSequence_ = startSequence(m->jugar());
            break;
        }
        case 3: {
            InOleada = SubcriptionNecesary = IsTimeMode = false;
            auto mode = std::make_unique<ControlNormal>(self, hayAgujero, bombas, speedFactor, speedSlow,
                                                        speedNormal, tableAt(Globals::PuntosPorStage));
            ControlNormal* m = mode.get();
            control = std::move(mode);
            controlSequence_ = startSequence(m->jugar());
            clearBossTarget();
            break;
        }
        default:
            break;
    }
}

// The infinite counterpart of SetControl: it clears the last level's parts in the same order,
// sequence before controller, and starts with every option off.
void GameController::startInfinite() {
    InOleada = SubcriptionNecesary = IsTimeMode = false;
    if (controlSequence_.running()) stopSequence(controlSequence_);
    hideLevelOptions();
    control.reset();
    clearBossTarget();
    // Minus one means no kind has been drawn yet, so the first SetSpawnerInfinite does not set
    // detener on a director left over from an earlier level.
    SpawnActual = -1;
    auto mode = std::make_unique<ControlInfinite>(gameObject(), false, false, 0.0f, 0, 0);
    ControlInfinite* m = mode.get();
    control = std::move(mode);
    controlSequence_ = startSequence(m->playInf());
    SetSpawnerInfinite();
}

// Draws one of the three kinds by remainder, so a draw of 7 gives 7 % 3 = 1. The old director is
// told to stop before SetSpawner replaces it, and the same kind may come up twice running.
void GameController::SetSpawnerInfinite() {
    if ((SpawnActual == 0 || SpawnActual == 1 || SpawnActual == 2) && spawn) spawn->detener = true;
    const int kind = gs::gameRandom().range(0, 12) % 3;
    SetSpawner(kind);
    SpawnActual = kind;
}

// dispose needs a living director, so it comes before the reset that frees an owned one. With no
// director set, the call does nothing harmful and may be repeated.
void GameController::endDirector() {
    if (spawn) spawn->dispose();
    ownedSpawn_.reset();
    spawn = nullptr;
}

// For a director that belongs to someone else, such as a component. ownedSpawn_ stays empty, and
// endDirector later disposes of it without deleting it.
void GameController::setDirector(Spawn* director) {
    endDirector();
    spawn = director;
}

// The old director must end before the new one is stored: endDirector resets ownedSpawn_, and
// would delete the newcomer if it were already there.
void GameController::setDirector(std::unique_ptr<Spawn> director) {
    endDirector();
    spawn = director.get();
    ownedSpawn_ = std::move(director);
}

void GameController::SetSpawner(int spawnKind) {
    gs::GameObject* self = gameObject();
    // The level owns the director from here on; its run is the sequence `run` makes.
    const auto start = [this](auto director, auto run) {
        // The pointer is kept because `director` is empty after the move. begin comes last, when
        // the old director is gone and the new one is in place.
        auto* d = director.get();
        setDirector(std::move(director));
        d->begin((d->*run)());
    };
    switch (spawnKind) {
        case 0:
        case 3:
            // Kind 3 is the normal director with its boss flag, started like kind 0.
            gs::log(spawnKind == 0 ? "\nSpawn: se Activo Normal" : "\nSpawn:se Activo Normal con jefe");
            start(std::make_unique<SpawnNormal>(self, 1, spawnKind == 3), &SpawnNormal::Spawning);
            break;
        case 1: {
            gs::log("\nSpawn:se Activo Normal con gigantes");
            std::array<bool, 5> giants{};
            // Each of the five kinds gets its own draw, and an even one makes it a giant: 4 does,
            // 7 does not.
            for (bool& g : giants) g = gs::gameRandom().range(1, 11) % 2 == 0;
            start(std::make_unique<SpawnNormal>(self, 1, giants, false), &SpawnNormal::Spawning);
            break;
        }
        case 2:
            gs::log("\nSpawn:se Activo Spawn Unitario");
            start(
                std::make_unique<unitarySpawn>(self, 1, 1 + gs::gameRandom().range(1, limitenaves() + 1), 0),
                &unitarySpawn::Spawnear);
            gs::log("Spawn:se Activo Spawn Unitario");
            break;
        default:
            break;
    }
}

// Gives 1 up to level 2, 2 from 3 to 10, 3 from 11 to 30, 4 from 31 to 50 and 5 beyond. The tests
// must run from the highest level down, as the first to match decides. SetSpawner uses the result
// as the bound of its draw for kind 2.
int GameController::limitenaves() const {
    const int n = Globals::Nivel;
    if (n > 50) return 5;
    if (n > 30) return 4;
    if (n > 10) return 3;
    if (n >= 3) return 2;
    return 1;
}

// The sequence is started on the camera rig, not on this object, so it is not among those this
// class stops. The pose is noted even when there is no rig.
void GameController::CambioDeCamara(int id) {
    lastCameraPose_ = id;
    if (CameraMovement* rig = cameraRig()) rig->startSequence(rig->cambioEstado(id));
}

void GameController::ActivateSticks(bool state) {
    for (const auto& s : stick) setShown(s, state);
}

// Reads the flag instead of taking it, so Globals::Pause must already hold the new state when this
// is called.
void GameController::OnPause() {
    ActivateSticks(!Globals::Pause);
}

void GameController::MostrarAd(int id) {
    if (anuncios) anuncios->MostrarAd(id);
}

// Hands out a reference to the shared static, which PlayTime overwrites when a level starts. A
// caller that needs the old result later has to copy it.
const MisionesConPuntos& GameController::MisionesGanadas2() const {
    return MissionManager::misiones;
}
std::array<std::string, 3> GameController::TextoMisionesActuales() const {
    return MissionManager::TextoMisionesActuales();
}
const std::array<int, 3>& GameController::MisionesGanadas() const {
    return MissionManager::MisionesCompletas;
}
const std::array<int, 3>& GameController::ExperienciaMision() const {
    return MissionManager::ExperienciaPorMision;
}

int GameController::getPuntos() const {
    return gs::saturateToInt(Globals::Puntos);
}

// The cast gives null both for a missing controller and for one of another kind, so the answer is
// then 0.
int GameController::RestTime() const {
    if (!IsTimeMode) return 0;
    const auto* mode = dynamic_cast<const TimeMode*>(control.get());
    return mode ? mode->RestTime() : 0;
}

void GameController::ActiveRemolino(bool activation) {
    setShown(agujero, activation);
}

// The whirlpool shows 7 seconds after the start, unless cancelHole stops the wait first.
gs::Sequence GameController::ActivarBlackHole() {
    co_await gs::waitSeconds(7);
    setShown(agujero, true);
}

void GameController::Remolino() {
    setShown(agujero, true);
}
// Cancels a wait already under way, so only the latest request is pending and the 7 seconds count
// from it.
void GameController::activeHole() {
    cancelHole();
    holeSequence_ = startSequence(ActivarBlackHole());
}
// Stops the wait alone. A whirlpool already showing stays until it is hidden, which
// hideLevelOptions does right after calling this.
void GameController::cancelHole() {
    if (holeSequence_.running()) stopSequence(holeSequence_);
}

void GameController::setDestruir() {
    Globals::Destruir = true;
}
void GameController::setUnDestroy() {
    Globals::Destruir = false;
}

// ---------------------------------------------------------------------------------------------------------
// Death, lives and level end

void GameController::scheduleUnDestroy(float delay) {
    // Only the latest delay counts: an older death's delay must never clear the arena flag of a later one.
    cancelInvoke("setUnDestroy");
    invoke("setUnDestroy", delay);
}

// Each option is handled on its own. The bomb field is set either way, so false also hides it,
// while the other two are left alone when off.
void GameController::showLevelOptions(bool hole, bool bombs, float speedFactor, int normalSeconds,
                                      int slowSeconds) {
    if (hole) activeHole();
    setShown(spawnBombas, bombs);
    if (speedFactor > 0) showSpeedCycle(speedFactor, normalSeconds, slowSeconds);
}

// The factor and times go in before the object is shown, so the cycle has its values by the time
// it becomes active.
void GameController::showSpeedCycle(float factor, int normalSeconds, int slowSeconds) {
    if (!speedController) return;
    if (auto* cycle = speedController->getComponent<VelocityControl>())
        cycle->SetFactor(factor, normalSeconds, slowSeconds);
    setShown(speedController, true);
}

void GameController::hideLevelOptions() {
    // A level over before its whirlpool came never shows it.
    cancelHole();
    setShown(spawnBombas, false);
    setShown(speedController, false);
    setShown(agujero, false);
}

// Spends one life and either ends the level or books the return of the ship. `remolino` true means
// a death without the explosion.
void GameController::morir(bool remolino) {
    // Entries 1 and 2 are missions 2 and 3, which ask for a level without a death. The flag keeps
    // Win from reporting the one and setmuerte from reporting the other.
    if (MissionManager::Misiones[1] || MissionManager::Misiones[2]) misionMuerte = true;
    setShown(espejo, false);
    if (manager) {
        const std::vector<int> counts = manager->CantidadDeNaves();
        // Copies as many counts as both lists hold, so a manager with more or fewer kinds than
        // NDPP cannot run past either end.
        for (size_t k = 0; k < NDPP.size() && k < counts.size(); ++k) NDPP[k] = counts[k];
    }
    murio = true;
    ++deathsInLevel;
    if (!remolino && exposion && Player)
        gs::instantiate(exposion, Player->transform().position(), gs::euler(90, 0, 0));
    // Rates how long this life lasted, in seconds: 45 counts as mal, 90 as regular and 120 or more
    // as bien.
    rate(exactNow() - tiempoPorVida, 60, 120);
    tiempoPorVida = exactNow();
    // Two counts go down here. Globals::Vidas stops at 0 and decides below whether the game is
    // lost; `vidas` is this object's own count, shown in the label and not held at 0.
    Globals::Vidas = std::max(0, gs::saturatingSub(Globals::Vidas, 1));
    vidas = gs::saturatingSub(vidas, 1);
    vidaActual = Globals::Vidas;
    // The life is gone the moment it is spent: closing the game now, or after a quit, never gives it back.
    Globals::guardar();
    Globals::Destruir = true;
    DestroyItems();
    setText(t, gs::cat(vidas));
    if (Globals::Vidas < 1) {
        if (InOleada) Parar.raise();
        GameOverMenu();
        setShown(ayudante, false);
        Finalizar();
    } else if (enabled()) {
        disableAyuda();
        // The ship comes back after 3 seconds and the arena flag is due to clear after 6, so the
        // two overlap for the first 3 seconds of the new life.
        if (!GameOver) invoke("revivir", 3);
        scheduleUnDestroy(6);
    }
    if (!GameOver) SetEstado();
}

// Shared by both endings. The sequence stops before the controller hears that the level is over,
// so it does not run on afterwards. The controller is kept, not freed, and RestTime can still read
// it until the next level replaces it.
void GameController::endLevelParts() {
    if (controlSequence_.running()) stopSequence(controlSequence_);
    if (control) control->levelEnded();
    endDirector();
}

// Lets the ship die by its own method first, then switches it off if that left it showing. Player
// is tested again because the call in between may have changed it.
void GameController::killPlayer() {
    if (!Player) return;
    if (PlayerController* ship = shipControls()) ship->morir();
    if (Player && Player->activeSelf()) Player->setActive(false);
}

void GameController::startFlyOut() {
    if (!Player) return;
    // Controls off before the ship shows again: a ship that died just before the win flies out from where
    // it fell, and never takes the stick while it does.
    if (PlayerController* controls = shipControls()) controls->setEnabled(false);
    Player->setActive(true);
    if (auto* flyOut = Player->getComponent<MovToOrigin>()) flyOut->setEnabled(true);
}

// Counts missions from one, unlike the indexes of MissionManager::Misiones.
void GameController::reportMission(int n) {
    if (misiones) misiones->misionRealizada(n);
}

void GameController::revivir() {
    // A level that ended meanwhile keeps its ship where the ending left it.
    if (GameOver || win) return;
    setShown(Player, true);
}

// Closes the level as won; a second call, or one after a loss, does nothing. The flags are raised
// before the options and controllers are shut down, and the fly-out starts once the ship's
// multi-shots have ended.
void GameController::Win() {
    if (win || GameOver) return;
    // Mission 17 wants the win within 5 seconds of a nova, whose time CrearItems noted: a nova at
    // 40 and a win at 44 counts, a win at 45 does not.
    if (MissionManager::Misiones[16] && now() - LastNovaTime < 5) reportMission(17);
    if (MissionManager::Misiones[1] && !misionMuerte) reportMission(2);
    AllDestroy();
    DestroyShoots();
    ActivateSticks(false);
    // Won before the level's options go: what they judge as they switch off reads the level as won.
    win = true;
    Globals::Win = true;
    hideLevelOptions();
    Globals::Destruir = true;
    scheduleUnDestroy(1);
    endLevelParts();
    endMultiShots();
    if (PlayerController* ship = shipControls()) ship->endOnda();
    if (murio)
        gs::saturatingIncrement(Globals::regular);
    else
        gs::saturatingIncrement(Globals::bien);
    // Added in 64 bits so the sum cannot overflow before it is cut to int. With muertes at 30 on
    // level 4 it gives 30 + 4 + 25 = 59.
    SetExperience(gs::saturateToInt(int64_t{muertes} + Globals::Nivel + 25));
    // On every fifth level past 10, such as 15 and 20, the rating counts start over from a single
    // regular.
    if (Globals::Nivel > 10 && Globals::Nivel % 5 == 0) {
        Globals::mal = 0;
        Globals::bien = 0;
        Globals::regular = 1;
    }
    mostrarEstadisticas();
    beginToplay = false;
    // startFlyOut shows the ship itself, so a return still booked by a recent death is dropped.
    cancelInvoke("revivir");
    startFlyOut();
    setShown(ayudante, false);
    setShown(espejo, false);
}

void GameController::Finalizar() {
    // A level ends once: the forced death below reports back here, and the lost level's controllers may
    // ask again; neither does anything more.
    if (GameOver || finalizing_) return;
    // A won level stays won: a late loss (a quit during the fly-out) must not take the win away.
    if (win) return;
    finalizing_ = true;
    AllDestroy();
    // Must come before endLevelParts, which clears `spawn` and would leave nothing to tell of the
    // loss.
    if (auto* hordes = dynamic_cast<SpawnAleatorio*>(spawn.get())) hordes->Perder();
    endLevelParts();
    endMultiShots();
    if (PlayerController* ship = shipControls()) ship->endOnda();
    Globals::OnMenu = true;
    if (camara) camara->intensity = 0.3f;
    DestroyShoots();
    ActivateSticks(false);
    hideLevelOptions();
    // GameOver is still false during this forced death; it is finalizing_ that turns away a nested
    // call to Finalizar until the flags below are set.
    if (Player && Player->activeSelf()) killPlayer();
    GameOver = true;
    Globals::GameOver = true;
    // A loss pays half of muertes, rounded down: 9 gives 4.
    SetExperience(muertes / 2);
    setShown(ayudante, false);
    gs::saturatingIncrement(Globals::mal);
    scheduleUnDestroy(2);
    if (InOleada) Parar.raise();
    disposeBoss();
    finalizing_ = false;
}

// Opens the lost screen at most once per level and not at all after a quit. PlayTime clears both
// flags. Without a screen manager it warns, and still counts as shown so the warning is not
// repeated.
void GameController::GameOverMenu() {
    if (isShowGameOver || WasQuit) return;
    if (UImanager)
        UImanager->OnGameLoose();
    else
        gs::logWarning("no screen manager: the lost screen cannot open");
    isShowGameOver = true;
}

// Destroys nothing itself: it posts the notice, and what happens then is up to whoever listens for
// it.
void GameController::AllDestroy() {
    gs::notifications().post(this, kGameOverNotice);
}

void GameController::DestroyShoots() {
    for (const auto& pool : shooters)
        if (pool) pool->DestruirTodo();
}

// Hides the one item that the last update found, not every item in the scene.
void GameController::DestroyItems() {
    setShown(g1, false);
}
void GameController::disableAyuda() {
    setShown(espejo, false);
}

// Rates the kills made since the last call: 14 is mal, 20 regular and 25 bien. InitCount clears
// neither count, so the first stretch of a level can include kills made before it.
void GameController::SetEstado() {
    rate(muertesActual - muertesAnterior, 15, 25);
    muertesAnterior = muertesActual;
    if (!GameOver && !win) mostrarEstadisticas();
}

// Turns the overall rating into a text id: 3 shows text 40, 2 shows 39 and anything else 38.
void GameController::mostrarEstadisticas() {
    const int rating = Globals::getStadistic();
    ShowItemText(rating == 3 ? 40 : rating == 2 ? 39 : 38);
}

// The bar's top is 100 per rank: at rank 3 with 120 points the label reads 120/300. The product
// saturates, so a huge rank cannot wrap to a negative top.
void GameController::sliderExperiencia() {
    const int barTop = gs::saturatingMul(Globals::Rango, 100);
    if (experiencia) {
        experiencia->maxValue = static_cast<float>(barTop);
        experiencia->setValue(static_cast<float>(Globals::ExperienciaRango));
    }
    setText(ShowDatos, gs::cat(Globals::ExperienciaRango, "/", barTop));
}

void GameController::SetExperience(int valueToAdd) {
    Globals::setExperience(valueToAdd);
    sliderExperiencia();
}

void GameController::WinFlareExecute() {
    if (!animFlare) return;
    animFlare->setActive(true);
    if (auto* anim = animFlare->getComponent<gs::Animator>()) anim->setTrigger("Win");
    invoke("AnimatorFlareDesactivation", 4);
}

void GameController::AnimatorFlareDesactivation() {
    setShown(animFlare, false);
}

// Shows one localized text over the ship for 0.75 seconds. The id is noted first, even when there
// is no label to show it.
void GameController::ShowItemText(int id) {
    lastItemText = id;
    if (!ItemText) return;
    // Over the ship, a little up the screen from it.
    if (Player) ItemText->transform().setPosition(Player->transform().position() + glm::vec3(0, 0, 20));
    if (auto* text = ItemText->getComponent<gs::TextMesh>())
        text->text = LenguajeController::getStringSpecific(id);
    ItemText->setActive(true);
    // Drops the hide booked by an earlier text. Otherwise a text shown 0.5 seconds after another
    // would vanish after 0.25 seconds of its own.
    cancelInvoke("hideItemText");
    invoke("hideItemText", 0.75f);
}

void GameController::hideItemText() {
    setShown(ItemText, false);
}

// Null without a ship or without the component; callers test for it.
PlayerController* GameController::shipControls() const {
    return Player ? Player->getComponent<PlayerController>() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Items, kill streaks and missions in play

bool GameController::mission(int n) const {
    // The range test runs before the index is used, so 0 or a number past the list is simply a
    // mission not in play.
    return n >= 1 && n <= static_cast<int>(MissionManager::Misiones.size()) &&
           MissionManager::Misiones[n - 1];
}

// Counts uses only while the mission is in play, and reports on every use from the target on: with
// a target of 3, the third use reports and so does the fourth.
void GameController::countUse(int n, int& counter, int target) {
    if (!mission(n)) return;
    ++counter;
    if (counter >= target) reportMission(n);
}

void GameController::InitCount() {
    contadorBombas = contadorSuperBombas = contadorNovas = contadorNovasFrias = 0;
    contadorOndas = contadorEscudos = CoinsInLevel = muertes = puntos = 0;
    cloneAndX2 = ayudanteUsed = misionMuerte = X2Spawn = pMagica = false;
    // Every level starts its own streak: the first kill begins it.
    MuertesConsecutivas = 0;
    // Any time minus this is infinite, hence above kStreakGap, so the first kill takes the branch
    // in setmuerte that starts a streak.
    ultimaMuerte = -std::numeric_limits<float>::infinity();
}

// The one gate for CrearItems and EnApurosBomba. It wants a level under way, not paused and not
// ended, and a ship that is showing; the time between a death and the return therefore refuses
// items.
bool GameController::itemsActive() const {
    return beginToplay && !win && !GameOver && !Globals::Win && !Globals::GameOver && !Globals::Pause &&
           Player && Player->activeSelf();
}

void GameController::CrearItems(int id) {
    if (id < 0 || id >= static_cast<int>(itemsUsed.size()) || !itemsActive()) return;
    const auto& M = GameControllerMissions::mision;
    const glm::vec3 at = Player->transform().position();
    PlayerController* ship = shipControls();
    // Counted after the gate above, so a refused use leaves no trace.
    ++itemsUsed[id];
    switch (id) {
        case 0:
            if (items.size() > 2 && items[2]) gs::instantiate(items[2], at, Player->transform().rotation());
            countUse(22, contadorBombas, M[6]);
            break;
        case 1:
            if (ship) ship->activeShield();
            countUse(21, contadorEscudos, M[8]);
            break;
        case 2:
            // ayudanteUsed keeps mission 13 to one report per level, until InitCount clears it.
            if (mission(13) && !ayudanteUsed) {
                ayudanteUsed = true;
                reportMission(13);
            }
            Ayuda();
            playEffect(16);
            break;
        case 3:
            crearItem2(0);
            countUse(16, contadorNovas, M[5]);
            // Win compares this time with its own for mission 17.
            if (mission(17)) LastNovaTime = now();
            break;
        case 4:
            if (ship) ship->SetActiveOnda();
            countUse(23, contadorOndas, M[7]);
            break;
        case 5:
            if (items.size() > 1 && items[1]) gs::instantiate(items[1], at, gs::euler(90, 0, 0));
            countUse(4, contadorSuperBombas, M[0]);
            break;
        case 6:
            disparoMultiple();
            break;
        case 7:
            crearItem2(1);
            countUse(15, contadorNovasFrias, M[4]);
            break;
        case 8:
            // Mission 12 needs the double shot to be active at the moment the clone is called, and
            // is reported once per level.
            if (mission(12) && !cloneAndX2 && ship && ship->disparaDoble()) {
                cloneAndX2 = true;
                reportMission(12);
            }
            Mirror();
            playEffect(15);
            break;
        default:
            break;
    }
}

void GameController::playEffect(int id) {
    if (gs::GameObject* a = gs::find("AudioManager"))
        if (auto* audio = a->getComponent<AudioManager>()) audio->PlayEfectosSonido(id);
}

void GameController::Ayuda() {
    startSequence(ayudanteActive(15));
}

gs::Sequence GameController::ayudanteActive(float tiempo) {
    setShown(ayudante, true);
    co_await gs::waitSeconds(tiempo);
    setShown(ayudante, false);
}

void GameController::Mirror() {
    startSequence(llamarMirror());
}

gs::Sequence GameController::llamarMirror() {
    if (espejo && Player) {
        const glm::vec3 p = Player->transform().position();
        // Mirrors the ship across x = 0: a ship at x = 30 puts the clone at -30 with the same y.
        // The depth comes from this object, not from the ship, and the yaw below is turned the
        // other way to match.
        espejo->transform().setPosition({-p.x, p.y, transform().position().z});
        float yaw = 0;
        if (PlayerController* ship = shipControls()) yaw = gs::eulerAngles(ship->rotacion).y;
        espejo->transform().setRotation(gs::euler(0, -yaw, 0));
    }
    setShown(espejo, true);
    co_await gs::waitSeconds(20);
    setShown(espejo, false);
}

void GameController::disparoMultiple() {
    PlayerController* ship = shipControls();
    if (!ship) return;
    const int w = Globals::Weapon;
    // Judged when the boost starts and stored with it, so the end undoes the same timing even if
    // Globals::Weapon has changed by then.
    const bool fast = w >= 3 && w <= 5;
    ship->Activated(true);
    if (fast) ship->ChangeGunsTime();
    const int use = nextBoost_++;
    // The entry is added before the sequence starts, so there is a place for its handle. The
    // handle is then stored by searching for the id, which stays right whatever happens to the
    // list meanwhile.
    boosts_.push_back({use, fast, {}});
    gs::SequenceHandle run = startSequence(boostDisparos(use));
    for (MultiShot& b : boosts_)
        if (b.use == use) b.run = std::move(run);
}

gs::Sequence GameController::boostDisparos(int use) {
    // Counts 150 steps of 0.1 seconds, about 15 seconds of play. A paused turn waits one physics
    // step and goes round without counting, which is why the loop header has no increment.
    for (int counted = 0; counted < 150;) {
        if (Globals::Pause) {
            co_await gs::nextPhysicsStep();
            continue;
        }
        co_await gs::waitSeconds(0.1f);
        ++counted;
    }
    endMultiShot(use);
    tiempoItem = now();
}

// Undoes one boost. An id no longer in the list does nothing, so each Activated(true) is matched
// by a single Activated(false).
void GameController::endMultiShot(int use) {
    const auto it =
        std::find_if(boosts_.begin(), boosts_.end(), [use](const MultiShot& b) { return b.use == use; });
    if (it == boosts_.end()) return;
    // Copied out because the erase below makes the iterator unusable.
    const bool fast = it->fastTiming;
    boosts_.erase(it);
    if (PlayerController* ship = shipControls()) {
        ship->Activated(false);
        if (fast) ship->Returntime();
    }
}

// Ends every boost from the newest back. Each sequence is stopped first, so it cannot come round
// to end the boost again; endMultiShot removes the entry, which is what lets the loop finish.
void GameController::endMultiShots() {
    while (!boosts_.empty()) {
        MultiShot& b = boosts_.back();
        if (b.run.running()) stopSequence(b.run);
        endMultiShot(b.use);
    }
}

// Accepts ids 1 and 2 and ignores the rest, as well as an effect that is not set. The effect is
// moved before it is shown, and hidden again after 4 seconds.
void GameController::ActivarParticulas(int id, glm::vec3 position) {
    const gs::Ref<gs::GameObject>* effect = id == 1   ? &ayudanteParticles
                                            : id == 2 ? &cloneParticles
                                                      : nullptr;
    if (!effect || !*effect) return;
    (*effect)->transform().setPosition(position);
    (*effect)->setActive(true);
    invoke(id == 1 ? "DesactivarParticulas1" : "DesactivarParticulas2", 4);
}

void GameController::DesactivarParticulas1() {
    setShown(ayudanteParticles, false);
}
void GameController::DesactivarParticulas2() {
    setShown(cloneParticles, false);
}

void GameController::crearItem2(int posicion) {
    if (posicion >= 0 && static_cast<size_t>(posicion) < GameItems.size())
        setShown(GameItems[posicion], true);
}

// Books one kill for the ratings, the streak and mission 3.
void GameController::setmuerte() {
    ++muertesActual;
    const float t = now();
    if (t - ultimaMuerte > kStreakGap) {
        MuertesConsecutivas = 0;
    } else {
        // The kill that opens a streak leaves the count at 0, so the text for 15 comes with the
        // sixteenth kill in a row. Beyond 80 a text appears only on a lucky draw.
        ++MuertesConsecutivas;
        switch (MuertesConsecutivas) {
            case 15:
                ShowItemText(38);
                break;
            case 35:
                ShowItemText(39);
                break;
            case 60:
                ShowItemText(40);
                break;
            case 80:
                ShowItemText(41);
                break;
            default:
                if (MuertesConsecutivas > 80 && gs::gameRandom().range(1, 15) == 14) ShowItemText(42);
                break;
        }
    }
    ultimaMuerte = t;
    if (mission(3)) {
        ++muertes;
        // Equality makes the report come once, at the exact kill that reaches the target, and a
        // death earlier in the level rules it out.
        if (muertes == GameControllerMissions::mision[12] && !misionMuerte) reportMission(3);
    }
}

// Adds to the level's points without overflow. Crossing kGridPoints calls instanciaX2 once per
// level, as X2Spawn stays set until InitCount.
void GameController::setPuntos(int sumados) {
    puntos = gs::saturatingAdd(puntos, sumados);
    if (!X2Spawn && puntos >= kGridPoints) {
        X2Spawn = true;
        instanciaX2();
    }
}

void GameController::instanciaX2() {
    ++gridCalls;
    // Sent by method name, and an object that has no such method is accepted without complaint.
    if (objetoX2) objetoX2->sendMessage("instanciarX2", {}, gs::SendOptions::DontRequireReceiver);
}

void GameController::SetCoin() {
    if (!mission(18)) return;
    ++CoinsInLevel;
    if (CoinsInLevel == GameControllerMissions::mision[11]) reportMission(18);
}

// Places the stone at most once per level, on a draw of exactly 11, at a random spot at height 2.
// The draw is made on every call, even when the stone has already come.
void GameController::verificarPM() {
    const int draw = gs::gameRandom().range(1, 20);
    if (pMagica || draw != 11 || !piedraMistica) return;
    const glm::vec3 at(gs::gameRandom().range(-180, 180), 2, gs::gameRandom().range(-80, 80));
    gs::instantiate(piedraMistica, at, transform().rotation());
    pMagica = true;
}

void GameController::setLastItemTime() {
    lastItem = now();
}

void GameController::EnApurosBomba() {
    // Help goes to a ship in play only: none lands where it died, in a pause or after the level's end.
    if (!itemsActive()) return;
    // No help while an item or bomb is in the scene, or until more than kEmergencyGap has passed
    // since the last one.
    if (g1 || g2 || now() - lastItem <= kEmergencyGap) return;
    size_t slot = 0;
    // The overall rating picks the help: 1 takes slot 0, 2 takes slot 2, and any other rating gets
    // none.
    switch (Globals::getStadistic()) {
        case 1:
            slot = 0;
            break;
        case 2:
            slot = 2;
            break;
        default:
            return;
    }
    // The slot must exist in both lists and have stock left; cantidad is how many times that help
    // can still be given.
    if (slot >= items.size() || slot >= cantidad.size() || !items[slot] || cantidad[slot] < 1) return;
    // Two units ahead of the ship, kept well inside the walls on the play plane.
    const gs::Transform& ship = Player->transform();
    const glm::vec3 ahead = ship.position() + 2.0f * ship.forward();
    // A ship at x = 169 facing along x would drop its help at 171, so it is pulled back to 170.
    const glm::vec3 at(std::clamp(ahead.x, -170.0f, 170.0f), 2, std::clamp(ahead.z, -70.0f, 70.0f));
    gs::instantiate(items[slot], at, ship.rotation());
    --cantidad[slot];
    // The gap restarts only when help was really placed; the early returns leave both the stock
    // and the time as they were.
    lastItem = now();
}
