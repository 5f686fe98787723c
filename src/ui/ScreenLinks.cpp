/*
 * Gives screens mission data from the GameController when there is one and from MissionManager's
 * static state otherwise, so callers may pass null. Slots outside the lists read as 0 or empty
 * text.
 */
#include "ui/ScreenLinks.h"

#include "game/GameController.h"
#include "ui/JuegoMenu.h"

std::vector<std::string> currentMissionTexts(GameController* gc) {
    const auto texts = gc ? gc->TextoMisionesActuales() : MissionManager::TextoMisionesActuales();
    return {texts.begin(), texts.end()};
}

MisionesConPuntos missionsWonInLevel(GameController* gc) {
    return gc ? gc->MisionesGanadas2() : MissionManager::misiones;
}

int wonMissionPoints(const MisionesConPuntos& won, int slot) {
    return slot >= 0 && static_cast<size_t>(slot) < won.Puntos.size() ? won.Puntos[slot] : 0;
}

std::string wonMissionText(const MisionesConPuntos& won, int slot) {
    return slot >= 0 && static_cast<size_t>(slot) < won.Mision.size() ? won.Mision[slot] : std::string();
}

// Does nothing on a display without a JuegoMenu.
void showMissionBanner(gs::GameObject& display, int id, std::string text) {
    if (auto* menu = display.getComponent<JuegoMenu>()) menu->MisionGanada(id, std::move(text));
}
