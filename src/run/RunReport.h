#pragma once
// The game's part of the run's report: the level played and how it went, the saved progress as it stands,
// and what the run watched frame by frame (faults, the boss, the level's options, the objects alive).

#include <cstdint>

#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "run/BossWatch.h"
#include "run/OptionCounters.h"

namespace gs {
class Report;
}
class GameController;
class UIManager;

namespace run {

class RunReport {
  public:
    // A level is starting now: its kills count from here.
    void levelStarting();
    // Once a frame, after the frame's updates.
    void frame();
    void fill(gs::Report& r);

  private:
    void countNanPositions();
    void countAlive();
    UIManager* screens();
    GameController* gameController();

    int killsBefore_ = 0;
    int64_t nanPositions_ = 0;
    int64_t mostEnemyManagers_ = 0, mostInPlayDisplays_ = 0;
    BossWatch boss_;
    OptionCounters options_;
    // Read every frame, held between frames.
    gs::TaggedObject player_{links::kPlayerTag}, gameController_{links::kGameControllerTag};
    gs::NamedObject screens_{links::kScreenManagerName}, canvas_{links::kCanvasName},
        livesTimer_{"LivesTimer"};
};

}  // namespace run
