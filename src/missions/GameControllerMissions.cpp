/*
 * Holds the targets and rewards of the missions it owns and reports the finished ones. Targets
 * follow the pilot's rank and rewards the current level, each copied from one row of a fixed
 * table. A finished mission's number is matched in kOwned, which gives the reward element and the
 * event handed to missions::report.
 */
#include "missions/GameControllerMissions.h"

#include <algorithm>

#include "game/Globals.h"
#include "game/WeaponTable.h"
#include "missions/MissionManager.h"
#include "missions/MissionTiers.h"

GS_METHODS(GameControllerMissions, GS_METHOD(misionRealizada))

namespace {

// By rank tier, top tier first (see missions::rankTier); element 9 is never used.
constexpr int kTargets[8][13] = {
    {20, 7, 0, 0, 40, 38, 10, 28, 25, 0, 5, 1500, 450}, {17, 6, 0, 0, 29, 27, 9, 23, 21, 0, 5, 1200, 290},
    {13, 5, 0, 0, 25, 23, 8, 20, 17, 0, 5, 1100, 230},  {10, 4, 0, 0, 20, 18, 6, 17, 14, 0, 5, 1000, 150},
    {8, 3, 0, 0, 16, 15, 5, 10, 10, 0, 5, 700, 120},    {6, 3, 0, 0, 10, 8, 3, 8, 8, 0, 5, 500, 70},
    {5, 2, 0, 0, 6, 4, 2, 3, 4, 0, 5, 200, 45},         {3, 2, 0, 0, 1, 1, 1, 2, 2, 0, 5, 100, 30},
};

// By level tier, top tier first (see missions::levelTier). The columns do not rise evenly: these are the
// tuned values.
constexpr int kRewards[10][13] = {
    {350, 200, 370, 100, 450, 450, 800, 600, 500, 100, 500, 700, 300},
    {320, 150, 320, 90, 425, 425, 750, 550, 500, 80, 450, 650, 275},
    {290, 125, 270, 70, 400, 400, 700, 500, 450, 65, 400, 600, 250},
    {250, 110, 240, 60, 370, 370, 650, 450, 400, 100, 325, 500, 200},
    {220, 100, 210, 50, 340, 340, 550, 400, 300, 45, 250, 450, 175},
    {90, 100, 185, 40, 400, 300, 350, 100, 270, 40, 210, 400, 150},
    {80, 100, 30, 100, 260, 260, 325, 300, 200, 35, 175, 300, 125},
    {60, 100, 120, 20, 200, 200, 275, 200, 180, 30, 140, 200, 100},
    {70, 45, 80, 10, 100, 100, 225, 100, 150, 25, 110, 150, 85},
    {15, 25, 10, 5, 50, 50, 100, 40, 75, 20, 70, 70, 30},
};

// Ties a mission number to its reward and event. The reward element does not follow the mission's
// number: kKills pays element 12, which is 300 in the top level tier and 30 in the lowest.
struct Owned {
    int number;
    int reward;  // element of Experience
    gs::Event<>* event;
};

using GCM = GameControllerMissions;
const Owned kOwned[] = {
    {mission::kNoDeath, 9, &GCM::Mission2},        {mission::kKills, 12, &GCM::Mission3},
    {mission::kSuperBombs, 0, &GCM::Mission4},     {mission::kWeapon, 1, &GCM::Mission5},
    {mission::kCloneSideGuns, 2, &GCM::Mission12}, {mission::kHelper, 3, &GCM::Mission13},
    {mission::kFreezeBombs, 4, &GCM::Mission15},   {mission::kSupernovas, 5, &GCM::Mission16},
    {mission::kNovaFinish, 10, &GCM::Mission17},   {mission::kGems, 11, &GCM::Mission18},
    {mission::kShields, 8, &GCM::Mission21},       {mission::kBombs, 6, &GCM::Mission22},
    {mission::kMagneticWaves, 7, &GCM::Mission23},
};

}  // namespace

// The loop runs to the size of mision, so that must not exceed the 13 numbers of a row.
void GameControllerMissions::setMision() {
    const int* row = kTargets[missions::rankTier(Globals::Rango)];
    for (size_t i = 0; i < mision.size(); ++i) mision[i] = row[i];
}

int GameControllerMissions::armaMision() {
    const int* row = kTargets[missions::rankTier(Globals::Rango)];
    // The lower of the rank's best weapon and the tier's target. Column 1 is 2 or more in every
    // row, so rank 14 gives weapon 2, while rank 4 has only weapon 0 and gives -1. The top row's 7
    // is past the last weapon, 6, and the rank's bound holds it back.
    const int weapon = std::min(WeaponTable::highestForRank(Globals::Rango), row[1]);
    return weapon >= 1 ? weapon : -1;
}

void GameControllerMissions::setPuntos() {
    // Only a short list is grown; entries past the thirteenth stay as they are.
    if (Experience.size() < 13) Experience.resize(13, 0);
    const int* row = kRewards[missions::levelTier(Globals::Nivel)];
    for (size_t i = 0; i < 13; ++i) Experience[i] = row[i];
}

void GameControllerMissions::misionRealizada(int n) {
    // Rewards are refreshed before the report so that it pays by the current level; targets are
    // read after it, by the rank as it then stands.
    setPuntos();
    const auto owned =
        std::find_if(std::begin(kOwned), std::end(kOwned), [n](const Owned& o) { return o.number == n; });
    // A number not in kOwned reports nothing, though both lists are still refreshed.
    if (owned != std::end(kOwned)) missions::report(n, Experience[owned->reward], *owned->event);
    setMision();
}
