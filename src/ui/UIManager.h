#pragma once
// The screen manager, on the object named "UI Manager": opens and closes the game's screens.

#include <string>

#include "platform/core/Component.h"

// For now it remembers how the level ended; the screens open here once they exist.
class UIManager : public gs::Component {
    GS_COMPONENT(UIManager, gs::Component)
public:
    // "won", "lost", or empty while the level runs.
    std::string outcome;
    int wins = 0, losses = 0;

    void OnGameWin() {
        outcome = "won";
        ++wins;
    }
    void OnGameLoose() {
        outcome = "lost";
        ++losses;
    }
    // A level starts: no outcome yet.
    void OnPlay() { outcome.clear(); }
};
