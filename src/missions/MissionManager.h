#pragma once
// The mission hub's state that gameplay reads: which missions are current, and what this level won.

#include <array>
#include <string>

// The running level's won missions: their experience and their texts, up to three.
struct MisionesConPuntos {
    std::array<int, 3> puntos{};
    std::array<std::string, 3> textos{};
};

// Class-wide, like the game state: detectors test Misiones[id] (id 0 to 23) before they count.
struct MissionManager {
    static inline std::array<bool, 24> Misiones{};
    static inline MisionesConPuntos misiones{};
    // Draws the current missions when a level is chosen (the hub fills this in).
    static void newMision() {}
    // Empties the won-mission slots at a level start.
    static void ReinicioMisiones() {}
};
