#pragma once
// The central controller of play: level start from the level table, lives, death and revival, win and loss.

#include <array>
#include <string>

#include "platform/core/Component.h"

// One component on the scene object tagged and named "GameController". This part holds the level row and
// the helpers of the level start; the rest of play builds on it.
class GameController : public gs::Component {
    GS_COMPONENT(GameController, gs::Component)
public:
    static constexpr int kStartupPriority = -900;  // right after the game state
    int startupPriority() const override { return kStartupPriority; }

    // The current level row: waves, five type percentages, total, boss flag, kind, spawner, speed, bombs,
    // whirlpool.
    std::array<int, 13> stage{};
    std::array<int, 5> naves{};  // ships per type from the row
    int ordas = 0;
    int ordaActual = 0;
    int totalNaves = 0;
    bool jefe = false;
    int creadas = 0;

    // Reads row `level` of "ManagerNavesV3" into `stage`; a failure keeps what was read before it.
    void cargarStage(int level);
    // The highest ship type the single-type director may pick at the current level.
    int limitenaves() const;
    // The running level's points, truncated toward zero.
    int getPuntos() const;
    void setDestruir();
    void setUnDestroy();
    // Hordes kill events wanted (hordes levels only).
    bool SubcriptionNecesary = false;
    // The game controller's own point counter of the running level.
    int puntos = 0;
    // A kill, for the kill streaks and the kill mission.
    void setmuerte() {}
    void setPuntos(int p) { puntos += p; }
    // Counts a collected gem for the gem mission.
    void SetCoin() { ++CoinsInLevel; }
    int CoinsInLevel = 0;
};
