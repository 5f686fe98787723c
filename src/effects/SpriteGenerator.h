#pragma once
// A one-shot explosion played from a sprite sheet, after which the parent object is told to finish.

#include "platform/core/Component.h"

class SpriteGenerator : public gs::Component {
    GS_COMPONENT(SpriteGenerator, gs::Component)
  public:
    int uvAnimationTileX = 24;
    int uvAnimationTileY = 1;
    float framesPerSecond = 10;

    static constexpr int kFrames = 24;
    static constexpr float kFrameSeconds = 0.024f;

    // The same sheet backward, 0.0333 s a frame, with no message at the end; nothing starts it.
    gs::Sequence prueba();

  protected:
    void onEnable() override;

  private:
    gs::Sequence play();
    void showFrame(int frame);
};
