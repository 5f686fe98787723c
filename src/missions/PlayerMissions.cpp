#include "missions/PlayerMissions.h"

#include "game/Globals.h"
#include "missions/MissionManager.h"
#include "missions/MissionTiers.h"
#include "platform/core/Format.h"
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

}  // namespace

void PlayerMissions::onEnable() {
    nave = gs::prefs().getString("navMission");
    setCantidad();
    SetExperiencia();
}

void PlayerMissions::setCantidad() {
    const int* row = kTargets[missions::rankTier(Globals::Rango)];
    Cantidad = {row[0], row[1], 0, 0};
}

void PlayerMissions::SetExperiencia() {
    if (Experience.size() < 4) Experience.resize(4, 0);
    const int* row = kRewards[missions::levelTier(Globals::Nivel)];
    for (size_t i = 0; i < 4; ++i) Experience[i] = row[i];
}

void PlayerMissions::MisionCumplida(int n) {
    SetExperiencia();
    struct Owned {
        int number, reward;
        gs::Event<>* event;
    };
    const Owned owned[] = {{mission::kSideGuns, 0, &Mission6},
                           {mission::kSurvive, 1, &Mission7},
                           {mission::kShipCrash, 2, &Mission14},
                           {mission::kTargetCrash, 3, &Mission19}};
    for (const Owned& o : owned)
        if (o.number == n) missions::report(n, Experience[o.reward], *o.event);
}

void PlayerMissions::SetNewNave() {
    nave = gs::cat("N", gs::gameRandom().range(1, 6), "(Clone)");
    gs::prefs().setString("navMission", nave);
}
