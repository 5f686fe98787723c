#pragma once
// Draws a sprite as a quad in the object's x-y plane, or facing the camera.

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace gs {

// A sprite quad. Every sprite of one texture and material look draws in one call.
class SpriteRenderer : public Renderer {
    GS_COMPONENT(SpriteRenderer, Renderer)
  public:
    SpriteRenderer();

    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    bool billboard = false;  // turn to face the camera

    void collect(DrawList& list, const CameraView& view) override;
};

}  // namespace gs
