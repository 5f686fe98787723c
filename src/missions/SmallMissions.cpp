// The owners of single missions: their targets by rank, rewards by level, and reports.

#include "game/Globals.h"
#include "missions/BombModeMission.h"
#include "missions/CMDMission.h"
#include "missions/MisionesSuperNova.h"
#include "missions/Mission1.h"
#include "missions/Mission8.h"
#include "missions/MissionManager.h"
#include "missions/MissionTiers.h"
#include "missions/PiedraMission.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"

GS_METHODS(Mission8, GS_METHOD(MisionCumplida))
GS_METHODS(MisionesSuperNova, GS_METHOD(Cumplida))
GS_METHODS(Mission1, GS_METHOD(setPuntos))
GS_METHODS(PiedraMission, GS_METHOD(misionRealizada))
GS_METHODS(BombModeMission, GS_METHOD(setUsoBalas), GS_METHOD(Mission20Realizada),
           GS_METHOD(mision24Realizada))

namespace {

// By rank tier: ships frozen (8), ships hit by one supernova (9), bomb-field refills (24).
constexpr int kFrozen[8] = {40, 35, 30, 25, 20, 15, 10, 7};
constexpr int kNovaHits[8] = {45, 40, 35, 30, 25, 20, 15, 7};
constexpr int kRefills[8] = {20, 17, 13, 9, 7, 5, 3, 2};

// By level tier: missions 1, 8, 9 and 24.
constexpr int kMission1Reward[10] = {200, 200, 150, 150, 100, 100, 50, 50, 20, 20};
constexpr int kFreezeReward[10] = {200, 200, 200, 200, 150, 125, 100, 75, 50, 25};
constexpr int kNovaReward[10] = {200, 190, 170, 150, 125, 110, 100, 75, 60, 40};
constexpr int kRefillReward[10] = {300, 270, 240, 210, 180, 150, 120, 90, 60, 30};

// The parameter is a reference to exactly eight ints, so a table of another length does not
// compile. The tier is used as the index unchecked, so rankTier must stay within 0 to 7: with
// kFrozen, tier 0 gives 40 and tier 7 gives 7.
int byRank(const int (&table)[8]) {
    return table[missions::rankTier(Globals::Rango)];
}
// Same lookup over ten level tiers: with kRefillReward, tier 0 pays 300 and tier 9 pays 30.
int byLevel(const int (&table)[10]) {
    return table[missions::levelTier(Globals::Nivel)];
}

}  // namespace

using missions::report;

void Mission8::setCantidad() {
    cantidadNecesaria = byRank(kFrozen);
}
void Mission8::setExp() {
    puntos = byLevel(kFreezeReward);
}
// Recomputes the reward first, so the report pays for the level held now and not for the one at an
// earlier setExp.
void Mission8::MisionCumplida() {
    setExp();
    report(mission::kFrozen, puntos, Mission);
}
// Saves the fields as they stand; setExp and setCantidad must have run for the saved pair to match
// the current level and rank.
void Mission8::GuardarPuntos() const {
    gs::prefs().setInt("PtsMission8", puntos);
    gs::prefs().setInt("NavesACongelar", cantidadNecesaria);
}

void MisionesSuperNova::setCantidad() {
    cantidad = byRank(kNovaHits);
}
void MisionesSuperNova::setExperiencia() {
    experiencia = byLevel(kNovaReward);
}
void MisionesSuperNova::Cumplida() {
    setExperiencia();
    report(mission::kNovaHits, experiencia, Mission9);
}

void Mission1::setPuntos() {
    puntos = byLevel(kMission1Reward);
}
// Keeps the current value when nothing is saved. A later onEnable or onDisable overwrites the
// loaded number through setPuntos.
void Mission1::CargarPuntos() {
    puntos = gs::prefs().getInt("PtsMission1", puntos);
}
void Mission1::GuardarPuntos() const {
    gs::prefs().setInt("PtsMission1", puntos);
}
// Clears the contact flag, so a touch from an earlier activation cannot spoil this one.
void Mission1::onEnable() {
    AbsorbPlayer = false;
    setPuntos();
}
void Mission1::onTriggerEnter(gs::Collider& other) {
    if (other.compareTag("Player")) AbsorbPlayer = true;
}
// The outcome is judged here, since contact can happen at any moment until the object is switched
// off.
void Mission1::onDisable() {
    setPuntos();
    // Only a won level switches the vortex off as a victory: a loss, a quit or the game closing does not.
    if (Globals::Win && !AbsorbPlayer && MissionManager::isCurrent(mission::kUntouched))
        report(mission::kUntouched, puntos, Mission);
}

void CMDMission::Mission10Cumplida() {
    report(mission::kCommander, Experiecia, Mission10);
}

void PiedraMission::misionRealizada() {
    report(mission::kCrystal, Experiencia, Mission11);
}

void BombModeMission::SetRecargas() {
    Recargas = byRank(kRefills);
}
// Slot 0 is the refill reward and slot 1 the clean-crossing reward. Growing the list keeps
// existing entries, and slot 1 is not computed here.
void BombModeMission::SetPuntos() {
    if (Puntos.size() < 2) Puntos.resize(2, 0);
    Puntos[0] = byLevel(kRefillReward);
}
void BombModeMission::Mission20Realizada() {
    if (Puntos.size() < 2) Puntos.resize(2, 0);
    report(mission::kBombFieldClean, Puntos[1], Mission20);
}
// Pays what slot 0 already holds; an empty list is filled with zeros, so the reward is then 0.
void BombModeMission::mision24Realizada() {
    if (Puntos.empty()) Puntos.resize(2, 0);
    report(mission::kRefills, Puntos[0], Mission24);
}
// The flag is cleared before subscribing, so only events raised during this activation can set it.
void BombModeMission::onEnable() {
    SetRecargas();
    usoBalas = false;
    if (MissionManager::isCurrent(mission::kBombFieldClean))
        relay_ = NaveNotificationMission::Mission20.subscribe([this] { setUsoBalas(); });
}
void BombModeMission::onDisable() {
    // The field goes at every level end and when the game closes: only a won level crossed it.
    if (MissionManager::isCurrent(mission::kBombFieldClean) && !usoBalas && Globals::Win) {
        Mission20Realizada();
        NaveNotificationMission::UsoBalas = false;
    }
    // The subscribed lambda captures this, so the subscription is dropped whatever the outcome
    // was.
    relay_.reset();
}
