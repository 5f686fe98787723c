#pragma once
// Moves the scene's navigation agents once a frame.

#include <vector>

#include "platform/core/World.h"

namespace gs {

class NavAgent;

// Steps every enabled agent in the frame phase with the scaled frame delta; agents register while enabled.
class NavSystem : public EngineSystem {
  public:
    int order() const override { return SystemOrder::Navigation; }
    void simulate(World& world) override;
    // Steps every enabled agent by dt seconds.
    void step(float dt);

  private:
    friend class NavAgent;
    void add(NavAgent& a);
    void remove(NavAgent& a);
    std::vector<NavAgent*> agents_;
};

}  // namespace gs
