#pragma once
// What the level's options did, for the run's report: the seconds the ship flew slowed by the speed cycle,
// the batches the bomb field laid, the seconds the whirlpool turned.

#include <cstdint>

#include "platform/core/Ref.h"

namespace gs {
class Report;
}
class GameController;
class SpawnBombas;
class VelocityControl;

namespace run {

class OptionCounters {
  public:
    // Once a frame, with the frame's time.
    void frame(GameController* gc);
    // The counts; null when no level was started.
    void report(gs::Report& r, bool levelStarted) const;

  private:
    gs::Ref<VelocityControl> cycle_;
    gs::Ref<SpawnBombas> bombField_;
    double slowedSeconds_ = 0, whirlpoolSeconds_ = 0;
    int64_t bombBatches_ = 0;
    int bombsInField_ = 0;
};

}  // namespace run
