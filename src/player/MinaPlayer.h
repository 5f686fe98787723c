#pragma once
// A mine of the player's, as a component of its own.

#include "platform/core/Component.h"

// Does nothing and answers no call: the mine weapon's shots (BalaManager) brake and burst by themselves.
class MinaPlayer : public gs::Component {
    GS_COMPONENT(MinaPlayer, gs::Component)
};
