#include "missions/MissionManager.h"

#include <algorithm>
#include <vector>

#include "game/PrefsArray.h"
#include "game/SceneLinks.h"
#include "missions/BombModeMission.h"
#include "missions/CMDMission.h"
#include "missions/GameControllerMissions.h"
#include "missions/MisionesSuperNova.h"
#include "missions/Mission1.h"
#include "missions/Mission8.h"
#include "missions/PiedraMission.h"
#include "missions/PlayerMissions.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "services/LenguajeController.h"
#include "ui/UIManager.h"

GS_METHODS(MissionManager)

namespace {

constexpr int kSlots = 3;

constexpr int idOf(int mission) {
    return mission - 1;
}

// The missions something in the game reports today, by id: a mission drawn without a detector would hold
// its slot for good. A detector that is built adds its mission here.
// 0: a whirlpool level won without being swallowed; 1: a level won without a death; 4: the level started
// with the mission's weapon; 6: alive long enough; 10: a stone's crystal carried to the counter; 11 and
// 12: the mirror clone with the side guns on, the helper drone; 13: destroyed by the named ship type; 18:
// destroyed by a bonus target; 19: a bomb-field level won.
constexpr int kReportable[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// How a mission's text is put together from its language lines.
enum class Shape {
    Line,       // line a
    LineValue,  // line a, a blank, the value
    Around,     // line a, a blank, the value, a blank, line b
    LineNave,   // line a, a blank, the ship of mission 14
    Mission23,  // line a, a blank, line 74, the value, line 75
};

struct Text {
    Shape shape;
    int a, b;
    int (*value)();
};

int gcm(int i) {
    return GameControllerMissions::mision[static_cast<size_t>(i)];
}

const Text kTexts[MissionManager::kMissions] = {
    {Shape::Line, 46, 0, nullptr},
    {Shape::Line, 47, 0, nullptr},
    {Shape::Around, 48, 49, [] { return gcm(12); }},
    {Shape::Around, 50, 51, [] { return gcm(0); }},
    {Shape::LineValue, 52, 0, [] { return GameControllerMissions::armaMision(); }},
    {Shape::Around, 53, 54, [] { return PlayerMissions::Cantidad[0]; }},
    {Shape::Around, 55, 56, [] { return PlayerMissions::Cantidad[1]; }},
    {Shape::Around, 57, 58, [] { return Mission8::cantidadNecesaria; }},
    {Shape::Around, 59, 60, [] { return MisionesSuperNova::cantidad; }},
    {Shape::Line, 61, 0, nullptr},
    {Shape::Line, 62, 0, nullptr},
    {Shape::Line, 63, 0, nullptr},
    {Shape::Line, 64, 0, nullptr},
    {Shape::LineNave, 65, 0, nullptr},
    {Shape::Around, 50, 66, [] { return gcm(4); }},
    {Shape::Around, 50, 67, [] { return gcm(5); }},
    {Shape::Line, 68, 0, nullptr},
    {Shape::Around, 69, 70, [] { return gcm(11); }},
    {Shape::Line, 71, 0, nullptr},
    {Shape::Line, textline::Mission20, 0, nullptr},
    {Shape::Around, 53, 72, [] { return gcm(8); }},
    {Shape::Around, 53, 73, [] { return gcm(6); }},
    {Shape::Mission23, 53, 0, [] { return gcm(7); }},
    {Shape::Around, 76, 77, [] { return BombModeMission::Recargas; }},
};

bool valid(int id) {
    return id >= 0 && id < MissionManager::kMissions;
}

std::string line(int n) {
    return LenguajeController::MissionString(n);
}

// The banner goes to the screen manager when it has one to show; a build whose screen manager does not
// show banners skips it.
template <typename Screens>
void announceOn(Screens& screens, int id, const std::string& text) {
    if constexpr (requires { screens.MisionGanadaEnJuego(id, text); }) screens.MisionGanadaEnJuego(id, text);
}

void announce(int id, const std::string& text) {
    UIManager* screens = links::screenManager();
    if (!screens) {
        gs::logWarning(gs::cat("no screen manager to announce mission ", id));
        return;
    }
    announceOn(*screens, id, text);
}

// A saved set the game could have written: 25 flags, at most three set.
bool plausible(const std::vector<bool>& flags) {
    return flags.size() == MissionManager::Misiones.size() &&
           std::count(flags.begin(), flags.end(), true) <= kSlots;
}

}  // namespace

void missions::report(int mission, int reward, gs::Event<>& event) {
    MissionManager::MisionGanada = idOf(mission);
    MissionManager::PuntosGanados = reward;
    event.raise();
}

bool MissionManager::canBeReported(int id) {
    // Mission 5 needs a weapon its pilot may buy past the first one.
    if (id == idOf(mission::kWeapon) && GameControllerMissions::armaMision() < 1) return false;
    return std::find(std::begin(kReportable), std::end(kReportable), id) != std::end(kReportable);
}

gs::Event<>* MissionManager::eventOf(int id) {
    using GCM = GameControllerMissions;
    using PM = PlayerMissions;
    static gs::Event<>* const events[kMissions] = {
        &Mission1::Mission,
        &GCM::Mission2,
        &GCM::Mission3,
        &GCM::Mission4,
        &GCM::Mission5,
        &PM::Mission6,
        &PM::Mission7,
        &Mission8::Mission,
        &MisionesSuperNova::Mission9,
        &CMDMission::Mission10,
        &PiedraMission::Mission11,
        &GCM::Mission12,
        &GCM::Mission13,
        &PM::Mission14,
        &GCM::Mission15,
        &GCM::Mission16,
        &GCM::Mission17,
        &GCM::Mission18,
        &PM::Mission19,
        &BombModeMission::Mission20,
        &GCM::Mission21,
        &GCM::Mission22,
        &GCM::Mission23,
        &BombModeMission::Mission24,
    };
    return valid(id) ? events[id] : nullptr;
}

void MissionManager::awake() {
    // A scene loaded again starts from its saved missions, not from the last one's handlers.
    for (gs::Subscription& handler : handlers_) handler.reset();
    PlayerMissions::setCantidad();
    idMisionesActuales = {-1, -1, -1};
    MisionesCompletas = {-1, -1, -1};
    CargarMisiones();
    newMision();
}

void MissionManager::CargarMisiones() {
    const std::vector<bool> saved = PrefsArray::getBoolArray("Misiones");
    if (saved.empty()) {
        AsignarMisionesNuevas();
        return;
    }
    if (!plausible(saved)) {
        gs::logWarning(gs::cat("saved missions discarded: ", saved.size(), " flags, ",
                               std::count(saved.begin(), saved.end(), true), " set"));
        AsignarMisionesNuevas();
        return;
    }
    Misiones = {};
    int slot = 0;
    for (int id = 0; id < kMissions; ++id) {
        // A mission nothing can report is let go: its slot is drawn afresh.
        if (!saved[static_cast<size_t>(id)] || !canBeReported(id)) continue;
        Misiones[static_cast<size_t>(id)] = true;
        idMisionesActuales[static_cast<size_t>(slot++)] = id;
        // A saved mission 14 without its ship (an older save) draws one, so it can still be won.
        if (id == idOf(mission::kShipCrash) && gs::prefs().getString("navMission").empty())
            PlayerMissions::SetNewNave();
        MissionSubscription(id);
    }
}

void MissionManager::AsignarMisionesNuevas() {
    for (int id = 0; id < kMissions; ++id) MissionUnSubscription(id);
    Misiones = {};
    idMisionesActuales = {-1, -1, -1};
    newMision();  // draws the three and saves them
}

void MissionManager::newMision() {
    for (int& slot : idMisionesActuales) {
        if (slot != -1) continue;
        const int id = AuxnewMissionId();
        if (id < 0) break;
        slot = id;
        Misiones[static_cast<size_t>(id)] = true;
        MissionSubscription(id);
        gs::log(gs::cat("la nueva mision es ", id));
    }
    GuardarMisiones();
}

int MissionManager::AuxnewMissionId() {
    const auto free = [](int id) { return canBeReported(id) && !Misiones[static_cast<size_t>(id)]; };
    // One draw over all ids; when it hits a taken one, one more draw among the free ones. Either way
    // every free id has the same chance, and the draw ends.
    int id = gs::gameRandom().range(0, kMissions);
    if (!valid(id) || !free(id)) {
        std::vector<int> candidates;
        for (int i = 0; i < kMissions; ++i)
            if (free(i)) candidates.push_back(i);
        if (candidates.empty()) return -1;
        const int pick = gs::gameRandom().range(0, static_cast<int>(candidates.size()));
        id = candidates[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(candidates.size()) - 1))];
    }
    if (id == idOf(mission::kShipCrash)) PlayerMissions::SetNewNave();
    return id;
}

void MissionManager::GuardarMisiones() {
    PrefsArray::setBoolArray("Misiones", std::vector<bool>(Misiones.begin(), Misiones.end()));
}

void MissionManager::MissionSubscription(int id) {
    gs::Event<>* event = eventOf(id);
    if (!event) return;
    if (id == idOf(mission::kFrozen)) Mission8::setCantidad();
    if (id == idOf(mission::kNovaHits)) MisionesSuperNova::setCantidad();
    gs::Subscription& handler = handlers_[static_cast<size_t>(id)];
    if (!handler.active()) handler = event->subscribe(&MissionManager::GanarMision);
}

void MissionManager::MissionUnSubscription(int id) {
    if (valid(id)) handlers_[static_cast<size_t>(id)].reset();
}

void MissionManager::GanarMision() {
    const int id = MisionGanada;
    gs::log(gs::cat("gane la mision ", id));
    // Only a current mission pays: a second report of the same win finds it cleared.
    if (!valid(id) || !Misiones[static_cast<size_t>(id)]) return;
    Misiones[static_cast<size_t>(id)] = false;
    if (auto slot = std::find(idMisionesActuales.begin(), idMisionesActuales.end(), id);
        slot != idMisionesActuales.end())
        *slot = -1;
    // Saved at once: quitting before the next draw must not hand the same win over again.
    GuardarMisiones();
    announce(id, cargarTexto(id));
    if (auto entry = std::find(MisionesCompletas.begin(), MisionesCompletas.end(), -1);
        entry != MisionesCompletas.end()) {
        *entry = id;
        ExperienciaPorMision[static_cast<size_t>(entry - MisionesCompletas.begin())] = PuntosGanados;
    }
    misiones = MisionesConPuntos{};
    for (size_t j = 0; j < MisionesCompletas.size(); ++j) {
        if (ExperienciaPorMision[j] == 0) continue;
        misiones.Puntos[j] = ExperienciaPorMision[j];
        misiones.Mision[j] = cargarTexto(MisionesCompletas[j]);
        gs::log(gs::cat(misiones.Mision[j], "es la mision completa"));
    }
    MissionUnSubscription(id);
}

std::string MissionManager::cargarTexto(int id) {
    if (!valid(id)) return "";
    const Text& t = kTexts[id];
    switch (t.shape) {
        case Shape::Line:
            return line(t.a);
        case Shape::LineValue:
            return gs::cat(line(t.a), " ", t.value());
        case Shape::Around:
            return gs::cat(line(t.a), " ", t.value(), " ", line(t.b));
        case Shape::LineNave:
            return gs::cat(line(t.a), " ", PlayerMissions::nave);
        case Shape::Mission23:
            return gs::cat(line(t.a), " ", line(74), t.value(), line(75));
    }
    return "";
}

std::array<std::string, 3> MissionManager::TextoMisionesActuales() {
    std::array<std::string, 3> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = cargarTexto(idMisionesActuales[i]);
    return texts;
}

void MissionManager::ReinicioMisiones() {
    MisionesCompletas = {-1, -1, -1};
    ExperienciaPorMision = {0, 0, 0};
}

void MissionManager::vernueva(int nueva) {
    announce(MisionGanada, cargarTexto(nueva));
}

void MissionManager::restoreInitialState() {
    for (gs::Subscription& handler : handlers_) handler.reset();
    Misiones = {};
    idMisionesActuales = {-1, -1, -1};
    MisionGanada = -1;
    PuntosGanados = 0;
    ReinicioMisiones();
    misiones = MisionesConPuntos{};
    PlayerMissions::Cantidad.assign(4, 0);
    PlayerMissions::nave = "N1(Clone)";
}
