#pragma once
// A one-second blast: plays its sound when it appears and removes its object a second later.

#include "platform/core/Component.h"

class DestroyByTime : public gs::Component {
    GS_COMPONENT(DestroyByTime, gs::Component)
  public:
    static constexpr int kSound = 3;
    static constexpr float kLifeSeconds = 1;

  protected:
    void start() override;
};
