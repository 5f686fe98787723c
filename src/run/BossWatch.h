#pragma once
// The level's boss as the run's report tells it: when its fight began, when it was killed and how often it
// defended.
//
// Two kinds of boss are told apart by their copy's tree. A single boss stages its entrance and death with a
// CMDAnimationController: its fight begins as the entrance ends and it is killed at its body's kill. A
// squad boss has no such staging: its root is a manager that shows and retires units (bodies carrying a
// ComandanteManager, made at any time) and posts "MuerteBoss" once, when the last unit is gone. Its fight
// begins as its first unit shows, ends at that post, and counts no defences.

#include <vector>

#include "platform/core/Event.h"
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
    void watchSquad(gs::GameObject& boss, double now);

    gs::Ref<gs::GameObject> watched_;
    std::vector<gs::Ref<CMDAnimationController>> staging_;
    std::vector<gs::Ref<ComandanteManager>> lives_;
    bool squad_ = false;
    gs::Subscription squadEnd_;
    double startedAt_ = -1, killedAt_ = -1;  // seconds of the run
    int defences_ = 0;
};

}  // namespace run
