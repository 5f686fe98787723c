/*
 * Steps the agents in a dense list, where each agent's slot_ is its own index.
 */
#include "platform/nav/nav_system.h"

#include "platform/nav/NavAgent.h"

namespace gs {

void NavSystem::simulate(World& world) {
    step(world.time().frameDelta / 1e6f);
}

void NavSystem::step(float dt) {
    for (NavAgent* a : agents_) a->step(dt);
}

void NavSystem::add(NavAgent& a) {
    if (a.slot_ >= 0) return;
    a.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&a);
}

void NavSystem::remove(NavAgent& a) {
    if (a.slot_ < 0) return;
    NavAgent* last = agents_.back();
    agents_[a.slot_] = last;
    last->slot_ = a.slot_;
    agents_.pop_back();
    // Comes last: when a is itself the last agent, the line above has just rewritten its slot_.
    a.slot_ = -1;
}

}  // namespace gs
