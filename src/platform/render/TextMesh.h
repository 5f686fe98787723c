#pragma once
// Text shown in the world, in the object's x-y plane.

#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

namespace gs {

// Which point of the text block sits at the object's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 3-D text: UTF-8, "\n" for new lines; characterSize is the em height in world units.
class TextMesh : public Renderer {
    GS_COMPONENT(TextMesh, Renderer)
  public:
    TextMesh();

    std::string text;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlign alignment = TextAlign::Center;
    Color color{1, 1, 1, 1};
    bool billboard = false;  // turn to face the camera, keeping the object's scale

    void collect(DrawList& list, const CameraView& view) override;

    // Offset that puts the anchor point of a block of this size at the origin (text units, y up).
    static glm::vec2 anchorOffset(TextAnchor anchor, glm::vec2 block, float ascent);

  private:
    std::vector<GlyphQuad> quads_;
};

}  // namespace gs
