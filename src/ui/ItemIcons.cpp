#include "ui/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/ItemTable.h"
#include "platform/core/Mathf.h"
#include "ui/RankBadges.h"

namespace ui {

namespace {

using gs::kPi;

float ring(glm::vec2 p, float r, float half) {
    return std::abs(glm::length(p) - r) - half;
}

float disc(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// Distance to the segment a-b, less half its thickness.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - half;
}

// A triangle pointing up, inside negative.
float triangle(glm::vec2 p, glm::vec2 c, float r) {
    p -= c;
    const float k = 0.8660254f;
    return std::max(std::abs(p.x) * k + p.y * 0.5f, -p.y) - r * 0.5f;
}

float rays(glm::vec2 p, int n, float inner, float outer, float half, float turn = 0) {
    float d = 1e9f;
    for (int i = 0; i < n; ++i) {
        const float a = turn + 2 * kPi * i / n;
        const glm::vec2 dir(std::cos(a), std::sin(a));
        d = std::min(d, segment(p, dir * inner, dir * outer, half));
    }
    return d;
}

// The glyph of icon k, in -1..1 with y up; inside where negative.
float glyph(int k, glm::vec2 p) {
    switch (k) {
        case 0:  // simple bomb: a ball and its fuse
            return std::min(disc(p, {-0.08f, -0.1f}, 0.38f), segment(p, {0.18f, 0.2f}, {0.4f, 0.48f}, 0.06f));
        case 1:  // shield: a ring round the centre
            return std::min(ring(p, 0.45f, 0.08f), disc(p, {0, 0}, 0.12f));
        case 2:  // helper drone: a small ship beside a dot
            return std::min(triangle(p, {-0.12f, -0.05f}, 0.42f), disc(p, {0.4f, 0.3f}, 0.1f));
        case 3:  // supernova: a burst
            return std::min(disc(p, {0, 0}, 0.16f), rays(p, 8, 0.22f, 0.58f, 0.05f));
        case 4:  // magnetic wave: rings going out
            return std::min({disc(p, {0, 0}, 0.1f), ring(p, 0.3f, 0.05f), ring(p, 0.55f, 0.05f)});
        case 5:  // super bomb: two balls
            return std::min(disc(p, {-0.22f, -0.12f}, 0.26f), disc(p, {0.24f, 0.16f}, 0.26f));
        case 6:  // multi-shot: three shots side by side
            return std::min({segment(p, {-0.3f, -0.4f}, {-0.3f, 0.4f}, 0.07f),
                             segment(p, {0, -0.45f}, {0, 0.45f}, 0.07f),
                             segment(p, {0.3f, -0.4f}, {0.3f, 0.4f}, 0.07f)});
        case 7:  // freeze bomb: a snowflake
            return rays(p, 6, 0.0f, 0.55f, 0.06f, kPi / 2);
        case 8:  // mirror clone: a ship and its reflection
            return std::min(triangle(p, {-0.28f, 0}, 0.36f),
                            triangle(glm::vec2(-p.x, -p.y), {-0.28f, 0}, 0.36f));
        default:  // the empty slot has no glyph, only its faint cross
            return 1e9f;
    }
}

}  // namespace

std::vector<gs::Sprite> drawItemIcons(int size) {
    std::vector<gs::Sprite> icons;
    for (int k = 0; k < ItemTable::kChoices; ++k)
        icons.push_back(paintSprite(size, [k](glm::vec2 p) {
            const float edge = glm::length(p) - 0.94f;
            glm::vec4 c(0);
            if (edge < 0) c = {0.04f, 0.07f, 0.12f, 0.9f};
            if (std::abs(edge + 0.04f) < 0.04f) c = {0.45f, 0.55f, 0.65f, 1};
            if (k == ItemTable::kEmptySlot && std::min(segment(p, {-0.3f, -0.3f}, {0.3f, 0.3f}, 0.04f),
                                                       segment(p, {-0.3f, 0.3f}, {0.3f, -0.3f}, 0.04f)) < 0)
                c = {0.35f, 0.4f, 0.5f, 1};
            if (edge < 0 && glyph(k, p) < 0) c = {1, 1, 1, 1};
            return c;
        }));
    return icons;
}

}  // namespace ui
