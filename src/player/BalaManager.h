#pragma once
// A player shot (also the helper drone's and the mirror clone's): what it does on contact and how hard it hits.

#include "platform/core/Component.h"

// Ships, bosses and pickups read the damage of the shot that touched them. The shot's flight and contact
// rules come with the player's firing.
class BalaManager : public gs::Component {
    GS_COMPONENT(BalaManager, gs::Component)
public:
    int destruccionPower = 1;

    int getDestruccionPower() const { return destruccionPower; }
};
