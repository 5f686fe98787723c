/*
 * Draws a sprite, or a white texture when there is none, tinted by color. A straight fill trims
 * one quad, a full picture is one whole quad, and a partial radial fill becomes a fan of
 * triangles. The geometry goes to the DrawList batch for the UI image material and texture.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/ui/UiMaterials.h"

namespace gs {

GS_METHODS(Image, GS_METHOD(setNativeSize), GS_METHOD(setAlpha), GS_METHOD(setFillAmount))

void Image::setNativeSize() {
    const glm::vec2 px = sprite.pixelSize();
    // A sprite with no width leaves the size as it was.
    if (px.x > 0) sizeDelta = px;
}

void Image::draw(DrawList& list) {
    if (color.w <= 0) return;
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod != FillMethod::None && fill <= 0) return;
    Texture* tex = sprite.texture ? sprite.texture.get() : whiteTexture().get();
    const glm::vec4 uv = sprite.texture ? sprite.uvRect() : glm::vec4(0, 0, 1, 1);
    glm::vec2 lo = rectMin(), hi = rectMax();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * fill;
        // The texture rectangle shrinks with the quad, so the picture is cut off and not squeezed:
        // fill 0.25 shows the first quarter of both.
        const glm::vec4 part =
            axis == 0 ? glm::vec4(uv.x, uv.y, uv.z * fill, uv.w) : glm::vec4(uv.x, uv.y, uv.z, uv.w * fill);
        drawQuad(list, uiImageMaterial(), tex, lo, hi, part, color);
        return;
    }
    if (fillMethod == FillMethod::None || fill >= 1) {
        drawQuad(list, uiImageMaterial(), tex, lo, hi, uv, color);
        return;
    }
    // Radial: a fan from the centre, each spoke ending on the rectangle's edge.
    Batch& b = list.batchFor(uiImageMaterial(), MeshTopology::Triangles, 0, tex);
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    auto point = [&](float degrees) {
        const float a = glm::radians(degrees);
        // Sine for x and cosine for y put 0 degrees at the top and make growing angles run
        // clockwise.
        const glm::vec2 d(std::sin(a), std::cos(a));
        // The nearer edge limits the spoke. With half = (50, 30) at 45 degrees, min(70.7, 42.4)
        // ends it at (30, 30) from the centre. A direction along one axis gets 1e30 for the other,
        // avoiding a division by nearly zero.
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
        return c + d * t;
    };
    auto vertex = [&](glm::vec2 p) {
        const glm::vec2 f = (p - lo) / glm::max(hi - lo, glm::vec2(1e-6f));
        b.vertices.push_back({glm::vec3(m * glm::vec4(p, 0, 1)),
                              {0, 0, -1},
                              glm::vec2(uv.x, uv.y) + f * glm::vec2(uv.z, uv.w),
                              color});
    };
    // Fill 0.25 gives 16 steps over 90 degrees: 18 vertices with the centre, and 16 triangles.
    const int steps = std::max(1, int(std::ceil(64 * fill)));
    const float sweep = 360 * fill * (fillClockwise ? 1 : -1);
    // The batch may already hold vertices, so this fan's indices count from its current end.
    const auto base = static_cast<uint32_t>(b.vertices.size());
    vertex(c);
    for (int i = 0; i <= steps; ++i) vertex(point(fillOriginDegrees + sweep * i / steps));
    for (int i = 0; i < steps; ++i) {
        b.indices.push_back(base);
        b.indices.push_back(base + 1 + i);
        b.indices.push_back(base + 2 + i);
    }
}

}  // namespace gs
