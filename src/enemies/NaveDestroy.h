#pragma once
// A leftover of the ships' early days: brings its object down to the ships' flight height when shown.

#include "platform/core/Component.h"

class NaveDestroy : public gs::Component {
    GS_COMPONENT(NaveDestroy, gs::Component)
  protected:
    void onEnable() override;
};
