#include "ui/ScreenLinks.h"

#include "game/GameController.h"

std::vector<std::string> currentMissionTexts(GameController*) { return {}; }

MisionesConPuntos missionsWonInLevel(GameController*) { return MissionManager::misiones; }

int wonMissionPoints(const MisionesConPuntos& won, int slot) {
    return slot >= 0 && slot < 3 ? won.puntos[slot] : 0;
}

std::string wonMissionText(const MisionesConPuntos& won, int slot) {
    return slot >= 0 && slot < 3 ? won.textos[slot] : std::string();
}

void showMissionBanner(gs::GameObject&, int, std::string) {}
