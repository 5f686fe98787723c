#pragma once
// The owner of the missions the game controller detects: item uses, kills, gems, a clean level, a level
// won right after a supernova, the helper drone, the mirror clone and the level-start weapon.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Holds the targets (by pilot rank) and rewards (by level) of those missions and raises their events
// when the game controller reports one done.
class GameControllerMissions : public gs::Component {
    GS_COMPONENT(GameControllerMissions, gs::Component)
  public:
    // Targets by rank: [0] item 5 uses, [1] shown in mission 5's text, [3] mission 5's weapon, [4] item 7
    // uses, [5] item 3 uses, [6] item 0 uses, [7] item 4 uses, [8] item 1 uses, [11] gems, [12] kills.
    static inline std::array<int, 13> mision{};
    // Rewards by level, recomputed before every report.
    std::vector<int> Experience = std::vector<int>(13, 0);

    using mision2 = gs::Event<>;
    using mision3 = gs::Event<>;
    using mision4 = gs::Event<>;
    using mision5 = gs::Event<>;
    using mision12 = gs::Event<>;
    using mision13 = gs::Event<>;
    using mision15 = gs::Event<>;
    using mision16 = gs::Event<>;
    using mision17 = gs::Event<>;
    using mision18 = gs::Event<>;
    using mision21 = gs::Event<>;
    using mision22 = gs::Event<>;
    using mision23 = gs::Event<>;
    static inline mision2 Mission2;
    static inline mision3 Mission3;
    static inline mision4 Mission4;
    static inline mision5 Mission5;
    static inline mision12 Mission12;
    static inline mision13 Mission13;
    static inline mision15 Mission15;
    static inline mision16 Mission16;
    static inline mision17 Mission17;
    static inline mision18 Mission18;
    static inline mision21 Mission21;
    static inline mision22 Mission22;
    static inline mision23 Mission23;

    // Mission number n (2 to 23) was done: sets the hand-over fields and raises its event. Numbers this
    // owner does not hold raise nothing but still refresh both tables.
    void misionRealizada(int n);
    static void setMision();
    // Mission 5's weapon: the highest the pilot's rank may buy, held to the rank's value of `mision[1]`;
    // -1 when that is the first weapon, which every pilot holds, so the mission is not drawn.
    static int armaMision();
    void setPuntos();

  protected:
    void awake() override { setMision(); }
};
