#include "missions/PlayerMissions.h"

#include "missions/MissionManager.h"

GS_METHODS(PlayerMissions, GS_METHOD(MisionCumplida))

void PlayerMissions::MisionCumplida(int numero) {
    reported.push_back(numero);
    if (numero >= 1 && numero <= static_cast<int>(MissionManager::Misiones.size()))
        MissionManager::Misiones[numero - 1] = false;
}
