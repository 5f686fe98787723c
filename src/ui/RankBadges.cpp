/*
 * Paints sprites pixel by pixel from a function and draws the nine rank badges that way. The shape
 * helpers give distances that are negative inside, and each badge layers a dark body, a glow, a
 * bright outline and chevrons by testing them. Later layers overwrite earlier ones, so their order
 * matters.
 */
#include "ui/RankBadges.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

// Distance outside a hexagon of circumradius r, pointy at top and bottom (negative inside).
float hexDistance(glm::vec2 p, float r) {
    // Folding into one quarter lets two edges stand for all six.
    p = glm::abs(p);
    const float k = 0.8660254f;  // cos 30 degrees
    return std::max(p.x * 1.0f, p.x * 0.5f + p.y * k) - r * k;
}

// Distance to a chevron (a V pointing up) centred on cy, half width w.
float chevronDistance(glm::vec2 p, float cy, float w, float thickness) {
    const float x = std::min(std::abs(p.x), w);
    const float lineY = cy + (w - x) * 0.55f;
    // The factor, about the cosine of the arm's slope, turns a vertical gap into a distance across
    // the arm.
    const float d = std::abs(p.y - lineY) * 0.87f;
    return std::abs(p.x) > w ? 1e9f : d - thickness;
}

glm::vec3 tierColour(int tier) {
    static const glm::vec3 colours[3] = {{0.2f, 0.95f, 1.0f}, {1.0f, 0.85f, 0.25f}, {1.0f, 0.35f, 0.9f}};
    return colours[std::clamp(tier, 0, 2)];
}

}  // namespace

gs::Sprite paintSprite(int size, const std::function<glm::vec4(glm::vec2)>& paint) {
    auto texture = std::make_shared<gs::Texture>(size, size);
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec4 c = paint((glm::vec2(x + 0.5f, y + 0.5f) - half) / half);
            // Adding 0.5 rounds instead of cutting off: 0.5 becomes 128.
            texture->setPixel(x, y, glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
    gs::Sprite sprite;
    sprite.texture = texture;
    return sprite;
}

std::vector<gs::Sprite> drawRankBadges(int size) {
    std::vector<gs::Sprite> badges;
    for (int k = 0; k < 9; ++k) {
        // Badge 4 gets tier 1 and two chevrons.
        const glm::vec3 colour = tierColour(k / 3);
        const int chevrons = k % 3 + 1;
        badges.push_back(paintSprite(size, [&](glm::vec2 p) {
            const float hex = hexDistance(p, 0.92f);
            glm::vec4 c(0);
            if (hex < 0) c = {0.03f, 0.05f, 0.1f, 0.95f};
            // The outline is centred 0.06 inside the hexagon's rim, which leaves room for the glow
            // around it.
            const float edge = std::abs(hex + 0.06f);
            if (edge < 0.05f)
                c = glm::vec4(colour, 1);
            else if (edge < 0.12f && hex < 0.06f)
                c = glm::max(c, glm::vec4(colour * 0.5f, 0.6f));
            for (int i = 0; i < chevrons; ++i) {
                const float cy = -0.42f + i * 0.3f;
                if (hex < 0 && chevronDistance(p, cy, 0.45f, 0.07f) < 0)
                    c = {glm::mix(colour, glm::vec3(1), 0.35f), 1};
            }
            return c;
        }));
    }
    return badges;
}

}  // namespace ui
