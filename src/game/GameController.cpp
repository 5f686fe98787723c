#include "game/GameController.h"

#include "effects/VideoBloom.h"
#include "enemies/CreatorManager.h"
#include "enemies/Spawn.h"
#include "enemies/poolCreator.h"
#include "game/CameraMovement.h"
#include "game/Controls.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "services/Ad.h"

GS_METHODS(GameController, GS_METHOD(setDestruir), GS_METHOD(setUnDestroy), GS_METHOD(cargarStage),
           GS_METHOD(revivir), GS_METHOD(AnimatorFlareDesactivation), GS_METHOD(PlayTime),
           GS_METHOD(CrearTodos), GS_METHOD(ActivarRemolino), GS_METHOD(CambioDeCamara), GS_METHOD(MostrarAd),
           GS_METHOD(OnPause), GS_METHOD(CrearItems), GS_METHOD(Ayuda), GS_METHOD(Mirror),
           GS_METHOD(disparoMultiple), GS_METHOD(DesactivarParticulas1), GS_METHOD(DesactivarParticulas2),
           GS_METHOD(setmuerte), GS_METHOD(SetCoin), GS_METHOD(verificarPM), GS_METHOD(setLastItemTime))

void GameController::setText(const gs::Ref<gs::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

float GameController::now() {
    return gs::Time::time();
}

// To the microsecond however long the run: a life of exactly 60 s must not read as 59.99994.
double GameController::exactNow() {
    return static_cast<double>(gs::Time::micros()) / 1e6;
}

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::start() {
    // Frames go out as soon as they are drawn; the runner's own cap still holds the rate.
    gs::Application::setVSyncCount(0);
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

void GameController::clearBossTarget() {
    jef = nullptr;
    if (CameraMovement* rig = links::cameraRig()) rig->jefe = nullptr;
}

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
    if (CameraMovement* rig = links::cameraRig()) rig->jefe = Boss;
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

void GameController::ActivarRemolino() {
    MissionManager::newMision();
    if (CameraMovement* rig = links::cameraRig()) rig->LevelStart();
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

void GameController::PlayTime() {
    // A level that cannot be played is not begun: nothing of it is set up, and the log says why.
    if (refusesLevel(Globals::Nivel)) return;
    // A won boss level leaves its boss switched off, not gone: it goes now, before anything of this level.
    disposeBoss();
    MissionManager::misiones = MisionesConPuntos{};
    MissionManager::ReinicioMisiones();
    WasQuit = false;
    isShowGameOver = false;
    if (MissionManager::isCurrent(mission::kWeapon) &&
        Globals::Weapon == GameControllerMissions::armaMision())
        reportMission(mission::kWeapon);
    // Multi-shots of a level left without an end go with it.
    endMultiShots();
    InitCount();
    if (CameraMovement* rig = links::cameraRig()) {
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
    tiempoPorVida = exactNow();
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
    manager = ManagerNaves ? ManagerNaves->getComponent<CreatorManager>() : nullptr;
    setShown(ManagerNaves, true);
    levelStarted_ = Globals::Nivel;
    if (infinite) {
        startInfinite();
    } else {
        SetControl(stage[8], stage[10], stage[11], stage[12]);
        if (stage[8] != 1) SetSpawner(stage[9]);
    }
    beginToplay = true;
}

std::optional<std::string> GameController::levelProblem(int level) const {
    if (level == kInfiniteLevel) return std::nullopt;  // it reads no row: its levels' directors need none
    const LevelTable::RowRead read = Globals::levelRow(level);
    if (!read.ok()) return read.problem;
    const int kind = read.row[8];
    const auto& timeProblems = Globals::timeAndPointsProblems;
    if ((kind == LevelTable::kTimed || kind == LevelTable::kNormal) &&
        static_cast<size_t>(level) <= timeProblems.size() && !timeProblems[level - 1].empty())
        return timeProblems[level - 1];
    if (kind == LevelTable::kBoss) {
        // Bosses go by the tens of the level: a boss row below level 10 has none to fight.
        const int boss = level / 10 - 1;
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
    const LevelTable::RowRead read = Globals::levelRow(level);
    if (!read.ok()) return gs::logError(gs::cat("No se puede cargar este stage ", read.problem));
    stage = read.row;
    ordas = stage[0];
    totalNaves = stage[6];
    jefe = stage[7] != 0;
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

void GameController::stopControlSequence(const Controls& owner) {
    if (control.get() == &owner && controlSequence_.running()) stopSequence(controlSequence_);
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

void GameController::CambioDeCamara(int id) {
    lastCameraPose_ = id;
    if (CameraMovement* rig = links::cameraRig()) rig->startSequence(rig->cambioEstado(id));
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
