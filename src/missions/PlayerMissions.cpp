/*
 * Supplies the targets and rewards of missions 6, 7, 14 and 19 and passes their wins to the
 * mission hub. Targets follow the pilot's rank and rewards the level, each read from one row of a
 * tier table. Cantidad and nave are shared class-wide, and the hub reads them whenever it builds a
 * mission text.
 */
#include "missions/PlayerMissions.h"

#include "game/Globals.h"
#include "game/PrefsArray.h"
#include "missions/MissionManager.h"
#include "missions/MissionTiers.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"

GS_METHODS(PlayerMissions, GS_METHOD(MisionCumplida))

namespace {

// By rank tier: side-gun switches, seconds alive.
constexpr int kTargets[8][2] = {{20, 150}, {17, 130}, {14, 110}, {12, 90},
                                {8, 80},   {5, 70},   {3, 60},   {1, 45}};

// By level tier: missions 6, 7, 14, 19.
constexpr int kRewards[10][4] = {
    {325, 475, 75, 150}, {275, 450, 75, 125}, {250, 400, 75, 120}, {200, 350, 75, 115}, {175, 325, 75, 110},
    {125, 275, 75, 105}, {100, 250, 75, 100}, {90, 225, 75, 60},   {50, 150, 75, 50},   {15, 75, 75, 20},
};

constexpr const char* kTargetsKey = "CantidadPlayerMisiones";
constexpr const char* kRewardsKey = "ExperienciaPlayerMisiones";

// The ship and the texts read the first four entries of both arrays.
constexpr size_t kEntriesRead = 4;

// What a store without saved targets gives.
const std::vector<int> kSpareTargets(6, 5);
const std::vector<int> kSpareRewards(6, 100);

// A saved array too short for the entries read is completed from the spare values, with one line (an
// unreadable one has already had its line and reads empty).
std::vector<int> completed(std::vector<int> stored, const char* key, const std::vector<int>& spare) {
    // Four or more stored values pass through unchanged, even if fewer than the six spare ones.
    if (stored.size() >= kEntriesRead) return stored;
    if (!stored.empty())
        gs::logWarning(
            gs::cat("saved \"", key, "\" holds ", stored.size(), " values: completed with ", spare.front()));
    return PrefsArray::fitToLength(std::move(stored), spare.size(), spare);
}

}  // namespace

// Replaces the first four targets and rewards with those for the current rank and level, including
// any that cargarCantidad had loaded.
void PlayerMissions::onEnable() {
    nave = gs::prefs().getString("navMission");
    setCantidad();
    SetExperiencia();
}

void PlayerMissions::setCantidad() {
    // Tier limits are exclusive: rank 21 gives tier 3, so 12 switches and 90 seconds, while rank
    // 20 gives tier 4, so 8 and 80.
    const int* row = kTargets[missions::rankTier(Globals::Rango)];
    if (Cantidad.size() < kEntriesRead) Cantidad.resize(kEntriesRead, 0);
    Cantidad[0] = row[0];
    Cantidad[1] = row[1];
    // Missions 14 and 19 have no count in their texts, so their entries stay 0.
    Cantidad[2] = 0;
    Cantidad[3] = 0;
}

void PlayerMissions::SetExperiencia() {
    if (Experience.size() < kEntriesRead) Experience.resize(kEntriesRead, 0);
    // Level 45 falls in tier 5, where mission 7 pays 275.
    const int* row = kRewards[missions::levelTier(Globals::Nivel)];
    for (size_t i = 0; i < kEntriesRead; ++i) Experience[i] = row[i];
}

void PlayerMissions::MisionCumplida(int n) {
    // Recomputed before reporting, so the reward follows the level at the moment of the win.
    SetExperiencia();
    struct Owned {
        int number, reward;
        gs::Event<>* event;
    };
    // The second value is an index into Experience, not an amount.
    const Owned owned[] = {{mission::kSideGuns, 0, &Mission6},
                           {mission::kSurvive, 1, &Mission7},
                           {mission::kShipCrash, 2, &Mission14},
                           {mission::kTargetCrash, 3, &Mission19}};
    // A number outside these four matches no row and raises nothing.
    for (const Owned& o : owned)
        if (o.number == n) missions::report(n, Experience[o.reward], *o.event);
}

void PlayerMissions::SetNewNave() {
    // Gives names such as N3(Clone), stored at once because onEnable reads nave back from this
    // key.
    nave = gs::cat("N", gs::gameRandom().range(1, 6), "(Clone)");
    gs::prefs().setString("navMission", nave);
}

void PlayerMissions::cargarCantidad() {
    std::vector<int> targets = PrefsArray::getIntArray(kTargetsKey);
    std::vector<int> rewards = PrefsArray::getIntArray(kRewardsKey);
    // Missing targets put both lists on the spare values, even when rewards were saved.
    if (targets.empty()) {
        Cantidad = kSpareTargets;
        Experience = kSpareRewards;
        return;
    }
    Cantidad = completed(std::move(targets), kTargetsKey, kSpareTargets);
    Experience = completed(std::move(rewards), kRewardsKey, kSpareRewards);
}

void PlayerMissions::GuardarCantidad() const {
    PrefsArray::setIntArray(kTargetsKey, Cantidad);
    PrefsArray::setIntArray(kRewardsKey, Experience);
}
