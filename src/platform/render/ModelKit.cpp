/*
 * Builds geometry, materials and textures from a few numbers. Outline functions return corner
 * lists, which ModelKit turns into solid prisms, line loops or flat bands; neonShape joins a prism
 * and a band into one model under a parent object. TextureKit computes its pixels on the CPU,
 * mostly as a function of the distance from a centre or border. Its cached textures live in static
 * maps inside the functions that hand them out, and nothing removes them.
 */
#include "platform/render/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace gs {

namespace Outline {

// Sine goes to x and cosine to z, so angle 0 lies on +z and the corners turn towards +x. Four
// sides of radius 1 give (0,1), (1,0), (0,-1), (-1,0).
std::vector<glm::vec2> regular(int sides, float radius, float startDegrees) {
    sides = std::max(3, sides);
    std::vector<glm::vec2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::radians(startDegrees) + 2 * kPi * i / sides;
        out.emplace_back(std::sin(a) * radius, std::cos(a) * radius);
    }
    return out;
}

std::vector<glm::vec2> star(int points, float outerRadius, float innerRadius) {
    points = std::max(3, points);
    std::vector<glm::vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * i / points;
        // Even corners are tips and odd ones valleys: 5 points make 10 corners, 36 degrees apart,
        // starting with a tip on +z.
        const float r = i % 2 ? innerRadius : outerRadius;
        out.emplace_back(std::sin(a) * r, std::cos(a) * r);
    }
    return out;
}

std::vector<glm::vec2> dart(float length, float width, float notch) {
    const float h = length * 0.5f, w = width * 0.5f;
    // Length 2, width 1 and notch 0.5 give (0,1), (0.5,-1), (0,-0.5), (-0.5,-1). Keep the notch
    // under a third of the length: then the mean of the corners, here z = -0.375, stays ahead of
    // the notch and extrude's fan covers the shape.
    return {{0, h}, {w, -h}, {0, -h + notch}, {-w, -h}};
}

std::vector<glm::vec2> scaled(std::vector<glm::vec2> outline, glm::vec2 scale) {
    for (glm::vec2& p : outline) p *= scale;
    return outline;
}

}  // namespace Outline

namespace ModelKit {

namespace {
// The mean of the corners, not the centre of area, so closely spaced corners pull it towards them.
glm::vec2 centroid(const std::vector<glm::vec2>& o) {
    glm::vec2 c(0);
    for (const glm::vec2& p : o) c += p;
    return o.empty() ? c : c / float(o.size());
}
}  // namespace

// Fewer than 3 corners give an empty mesh, not null. Height must be positive, since the sign of y
// tells the top cap from the bottom one. A 4-corner outline makes 26 vertices (5 for each cap, 4
// for each side) and 48 indices.
MeshRef extrude(const std::vector<glm::vec2>& outline, float height) {
    auto mesh = std::make_shared<Mesh>();
    const size_t n = outline.size();
    if (n < 3) return mesh;
    std::vector<glm::vec3> v;
    std::vector<glm::vec3> nrm;
    std::vector<uint32_t> idx;
    const float top = height * 0.5f, bottom = -height * 0.5f;
    const glm::vec2 c = centroid(outline);
    // Caps: a fan from the centroid, which covers every star-shaped outline.
    for (const float y : {top, bottom}) {
        // The cap's centre sits at base and its corners at base + 1 to base + n; the modulo below
        // joins the last corner to the first.
        const auto base = uint32_t(v.size());
        v.emplace_back(c.x, y, c.y);
        for (const glm::vec2& p : outline) v.emplace_back(p.x, y, p.y);
        for (size_t i = 0; i <= n; ++i) nrm.emplace_back(0, y > 0 ? 1 : -1, 0);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % n;
            if (y > 0)
                idx.insert(idx.end(), {base, b, a});
            else
                idx.insert(idx.end(), {base, a, b});
        }
    }
    // Sides: one quad per edge with its own normal.
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        const glm::vec2 e = b - a;
        // Perpendicular to the edge in the x-z plane. A zero-length edge cannot be normalised, but
        // its quad has no area, so a placeholder normal does.
        glm::vec3 side =
            glm::length(e) > 1e-7f ? glm::normalize(glm::vec3(e.y, 0, -e.x)) : glm::vec3(0, 1, 0);
        // For the square (0,1), (1,0), (0,-1), (-1,0), the first edge gives a side along (-1,-1)
        // while its midpoint is (0.5,0.5) from the centre: the dot product is negative, so the
        // side flips to (1,1).
        if (glm::dot(glm::vec2(side.x, side.z), (a + b) * 0.5f - c) < 0) side = -side;  // point outwards
        const auto base = uint32_t(v.size());
        v.insert(v.end(), {{a.x, bottom, a.y}, {b.x, bottom, b.y}, {b.x, top, b.y}, {a.x, top, a.y}});
        nrm.insert(nrm.end(), 4, side);
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->setVertices(std::move(v));
    mesh->setNormals(std::move(nrm));
    mesh->setTriangles(std::move(idx));
    return mesh;
}

MeshRef ring(float outerRadius, float innerRadius, int segments) {
    segments = std::max(3, segments);
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> idx;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * i / segments;
        const glm::vec2 d(std::sin(a), std::cos(a));
        v.emplace_back(d.x * outerRadius, 0, d.y * outerRadius);
        v.emplace_back(d.x * innerRadius, 0, d.y * innerRadius);
        uv.emplace_back(float(i) / segments, 1);
        uv.emplace_back(float(i) / segments, 0);
        // Each step owns an outer and an inner vertex, at 2i and 2i + 1. With 4 segments the last
        // quad starts at 6 and 7 and wraps to 0 and 1.
        const uint32_t o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % segments), i1 = o1 + 1;
        idx.insert(idx.end(), {o0, o1, i1, o0, i1, i0});
    }
    mesh->setVertices(std::move(v));
    mesh->setUvs(std::move(uv));
    mesh->setTriangles(std::move(idx));
    mesh->setNormals(std::vector<glm::vec3>(size_t(segments) * 2, glm::vec3(0, 1, 0)));
    return mesh;
}

MeshRef wireOutline(const std::vector<glm::vec2>& outline, float y) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    const auto n = uint32_t(outline.size());
    for (const glm::vec2& p : outline) v.emplace_back(p.x, y, p.y);
    // A single point has no segment to draw; its vertex is still stored.
    if (n >= 2)
        for (uint32_t i = 0; i < n; ++i) idx.insert(idx.end(), {i, (i + 1) % n});
    mesh->setVertices(std::move(v));
    mesh->setNormals(std::vector<glm::vec3>(n, glm::vec3(0, 1, 0)));
    mesh->setIndices(std::move(idx), MeshTopology::Lines);
    return mesh;
}

MeshRef bandOutline(const std::vector<glm::vec2>& outline, float width, float y, bool open) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    const size_t n = outline.size();
    // An open band leaves out the edge from the last point to the first: 4 points give 3 quads
    // open and 4 closed.
    const size_t edges = n < 2 ? 0 : open ? n - 1 : n;
    const float h = width * 0.5f;
    for (size_t i = 0; i < edges; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        const float len = glm::length(b - a);
        // Coinciding points have no direction, and dividing by their distance would spoil the
        // vertices.
        if (len < 1e-6f) continue;
        const glm::vec2 d = (b - a) / len, side(-d.y, d.x);
        // From (0,0) to (10,0) with width 2, the quad spans x from -1 to 11 and z from -1 to 1.
        // Neighbouring quads therefore overlap at the corners.
        const glm::vec2 p0 = a - d * h, p1 = b + d * h;
        const auto base = uint32_t(v.size());
        for (const glm::vec2& p : {p0 - side * h, p1 - side * h, p1 + side * h, p0 + side * h})
            v.emplace_back(p.x, y, p.y);
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    // The normals go first because their count is read from v, which the next line moves away.
    mesh->setNormals(std::vector<glm::vec3>(v.size(), glm::vec3(0, 1, 0)));
    mesh->setVertices(std::move(v));
    mesh->setTriangles(std::move(idx));
    return mesh;
}

MaterialRef neon(const Color& color, float glow) {
    auto m = std::make_shared<Material>("Unlit/Additive");
    // Only the colour channels are scaled, and they may pass 1; alpha stays as given.
    m->setColor({glm::vec3(color) * glow, color.w});
    return m;
}

MaterialRef solid(const Color& color) {
    auto m = std::make_shared<Material>("Specular");
    m->setColor(color);
    return m;
}

GameObject* neonShape(GameObject& parent, const std::vector<glm::vec2>& outline, float height,
                      const Color& color, float outlineWidth) {
    World& w = parent.world();
    GameObject* model = w.createObject("Model", &parent);
    auto* body = model->addComponent<MeshRenderer>();
    body->setMesh(extrude(outline, height));
    body->setMaterial(solid({glm::vec3(color) * 0.25f, 1}));
    // One band along the top edge: seen from above a second along the bottom would lie under it and, added
    // to it, whiten the colour that tells the models apart.
    auto* edge = w.createObject("Outline", model)->addComponent<MeshRenderer>();
    // Half the height is where extrude puts its top cap, so the two calls must use the same
    // height.
    edge->setMesh(bandOutline(outline, outlineWidth, height * 0.5f));
    edge->setMaterial(neon(color, 1.5f));
    return model;
}

}  // namespace ModelKit

namespace TextureKit {

namespace {
uint8_t byte(float f) {
    // Clamping comes first, as a value outside 0 to 1 would wrap in the cast; 0.5 becomes 128.
    return uint8_t(std::lround(std::clamp(f, 0.f, 1.f) * 255));
}

// The texture made for `key`, made by `make` at the first call for it.
template <typename Key, typename Make>
const TextureRef& shared(std::map<Key, TextureRef>& made, const Key& key, const Make& make) {
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, make()).first;
    return it->second;
}
}  // namespace

TextureRef radial(int size, const std::function<float(float)>& alphaAt) {
    auto t = std::make_shared<Texture>(size, size);
    auto& px = t->editPixels();
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from texel centres. Corners lie beyond 1, up to about 1.41, so alphaAt must
            // handle such distances too.
            const float d = glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r)) / r;
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = byte(alphaAt(d));
        }
    return t;
}

const TextureRef& glowDot(int size) {
    static std::map<int, TextureRef> made;
    return shared(made, size, [size] {
        // The maximum must come before the square: at a corner with d = 1.4, squaring -0.4 would
        // give a visible 0.16. Halfway out the alpha is 0.25.
        return radial(size, [](float d) { return std::pow(std::max(0.f, 1 - d), 2.f); });
    });
}

const TextureRef& ring(int size, float radiusFraction, float thickness) {
    static std::map<std::tuple<int, float, float>, TextureRef> made;
    return shared(made, {size, radiusFraction, thickness}, [=] {
        return radial(size, [=](float d) {
            // Thickness is the reach to either side of the ring, not its full width. With the
            // defaults, d = 0.81 is half of that reach away, giving 0.5 and, squared, 0.25. The
            // lower limit prevents a division by zero.
            const float a = std::max(0.f, 1 - std::abs(d - radiusFraction) / std::max(1e-3f, thickness));
            return a * a;
        });
    });
}

namespace {

TextureRef makeGridCell(int size, const Color& color) {
    size = std::max(4, size);
    auto t = std::make_shared<Texture>(size, size, TextureFilter::Linear, TextureWrap::Repeat);
    auto& px = t->editPixels();
    // Distance in texels to the nearest border, where the line runs.
    auto border = [size](int i) { return std::min(i + 0.5f, size - (i + 0.5f)); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::min(border(x), border(y));
            // Full at the outermost texel (d = 0.5) and gone at the next (d = 1.5), so two tiles
            // side by side show a line two texels wide.
            const float core = std::clamp(1.5f - d, 0.f, 1.f);
            const float glow = 0.35f * std::exp(-d / 2.5f);
            const float a = std::min(1.f, core + glow);
            // The core whitens towards its middle, the glow keeps the hue.
            const float white = core * 0.45f;
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            // Moves each channel part of the way to white: at full core, 0.2 becomes 0.2 + 0.8 *
            // 0.45 = 0.56.
            for (int k = 0; k < 3; ++k) p[k] = byte(color[k] + (1 - color[k]) * white);
            p[3] = byte(a * color[3]);
        }
    return t;
}

TextureRef makeExplosionSheet(int frameSize) {
    const int cols = kExplosionColumns, rows = kExplosionRows;
    auto t = std::make_shared<Texture>(frameSize * cols, frameSize * rows);
    auto& px = t->editPixels();
    const int w = frameSize * cols;
    const float r = frameSize * 0.5f;
    for (int f = 0; f < kExplosionFrames; ++f) {
        const float k = float(f) / (kExplosionFrames - 1);  // 0 at the flash, 1 when gone
        const int col = f % cols, rowFromTop = f / cols;
        // Frame 7 is in column 1, second row from the top, so its texels start at x = frameSize
        // and y = 2 * frameSize.
        const int ox = col * frameSize,
                  oy = (rows - 1 - rowFromTop) * frameSize;  // texture rows are bottom-up
        // Reaches zero at k = 0.25, so only frames 0 to 5 have a flash.
        const float flash = std::max(0.f, 1 - k * 4);
        // The square root makes the ring spread fast and then slow: 0.2 at the start, 0.575 at a
        // quarter of the time, 0.95 at the end.
        const float ringAt = 0.2f + 0.75f * std::sqrt(k);
        const float fade = 1 - k;
        for (int y = 0; y < frameSize; ++y)
            for (int x = 0; x < frameSize; ++x) {
                const glm::vec2 q(x + 0.5f - r, y + 0.5f - r);
                const float d = glm::length(q) / r;
                const float angle = std::atan2(q.y, q.x);
                // Sparks: the ring broken into rays by an angular pattern.
                const float rays = 0.6f + 0.4f * std::cos(angle * 9 + k * 3);
                // The fade is zero in the last frame, which is therefore fully transparent.
                const float ringV = std::max(0.f, 1 - std::abs(d - ringAt) / 0.12f) * rays * fade;
                const float core = std::max(0.f, 1 - d / (0.3f + 0.4f * k)) * flash;
                const float a = std::min(1.f, ringV + core);
                // White, so the material's tint alone colours it: each ship bursts in its own hue.
                uint8_t* p = &px[(size_t(oy + y) * w + ox + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = byte(a);
            }
    }
    return t;
}

}  // namespace

const TextureRef& gridCell(int size, const Color& color) {
    static std::map<std::tuple<int, float, float, float, float>, TextureRef> made;
    // The colour enters the key channel by channel because tuples of floats already have the
    // ordering std::map needs; alpha counts too, as it scales the pixels.
    return shared(made, {size, color.x, color.y, color.z, color.w},
                  [&] { return makeGridCell(size, color); });
}

const TextureRef& explosionSheet(int frameSize) {
    static std::map<int, TextureRef> made;
    return shared(made, frameSize, [frameSize] { return makeExplosionSheet(frameSize); });
}

}  // namespace TextureKit

}  // namespace gs
