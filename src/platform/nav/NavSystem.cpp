/*
 * Keeps the list of registered agents and steps them with the frame delta turned from microseconds
 * into seconds.
 */
#include "platform/nav/NavSystem.h"
#include "platform/core/SlotList.h"

#include "platform/nav/NavAgent.h"

namespace gs {

void NavSystem::simulate(World& world) {
    step(world.time().frameDelta / 1e6f);
}

void NavSystem::step(float dt) {
    for (NavAgent* a : agents_) a->step(dt);
}

void NavSystem::add(NavAgent& a) {
    // The lambda gives the list helper access to the private slot_.
    slotAppend(agents_, a, [](NavAgent& x) -> int& { return x.slot_; });
}

void NavSystem::remove(NavAgent& a) {
    slotSwapRemove(agents_, a, [](NavAgent& x) -> int& { return x.slot_; });
}

}  // namespace gs
