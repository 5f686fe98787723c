#pragma once
// The level's boss as the run's report tells it: when its fight began, when it was killed and how often it
// defended.

#include <vector>

#include "platform/core/Ref.h"

namespace gs {
class GameObject;
class Report;
}  // namespace gs
class CMDAnimationController;
class ComandanteManager;
class GameController;

namespace run {

class BossWatch {
  public:
    // Once a frame: reads the boss of the controller's level, as long as its copy lives (switched off after
    // its death, gone at the next level).
    void frame(GameController* gc);
    // The boss's fields; null outside boss levels, and for what has not happened.
    void report(gs::Report& r, bool bossLevel) const;

  private:
    gs::Ref<gs::GameObject> watched_;
    std::vector<gs::Ref<CMDAnimationController>> staging_;
    std::vector<gs::Ref<ComandanteManager>> lives_;
    double startedAt_ = -1, killedAt_ = -1;  // seconds of the run
    int defences_ = 0;
};

}  // namespace run
