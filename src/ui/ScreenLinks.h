#pragma once
// Where the screens reach the in-play display and the mission hub, kept in one place while those grow.

#include <string>
#include <vector>

#include "missions/MissionManager.h"

class GameController;
namespace gs {
class GameObject;
}

// The texts of the three current missions.
std::vector<std::string> currentMissionTexts(GameController* gc);
// The running level's won missions and their points.
MisionesConPuntos missionsWonInLevel(GameController* gc);
int wonMissionPoints(const MisionesConPuntos& won, int slot);
std::string wonMissionText(const MisionesConPuntos& won, int slot);
// A mission banner on the in-play display `display`.
void showMissionBanner(gs::GameObject& display, int mission, std::string text);
