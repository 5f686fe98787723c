#pragma once
// A sprite sheet looping at a steady rate on the game clock.

#include "platform/core/Component.h"

class tiled_texture_anim : public gs::Component {
    GS_COMPONENT(tiled_texture_anim, gs::Component)
  public:
    int uvAnimationTileX = 24;
    int uvAnimationTileY = 1;
    float framesPerSecond = 10;

    // The tile shown at game time t.
    int frameAt(float t) const;

  protected:
    void update() override;
};
