// Generated models and textures: the invariants every later ship, boss, shot and gem relies on.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/render/ModelKit.h"

namespace gs {
namespace {

// Checks the meshes built by ModelKit and the textures made by TextureKit through properties that
// must hold, not through exact lists of vertices or pixels. Filled meshes go through one helper
// for indices and normals, and each test adds what is particular to its shape. The texture tests
// read alpha to judge how much is covered, and compare addresses to see which calls share a
// texture.
void expectValidTriangles(const Mesh& m, const char* what) {
    // A failed ASSERT returns from this helper only; the calling test carries on with the same
    // mesh.
    ASSERT_FALSE(m.indices().empty()) << what;
    EXPECT_EQ(m.indices().size() % 3, 0u) << what;
    for (uint32_t i : m.indices()) ASSERT_LT(i, m.vertices().size()) << what;
    ASSERT_EQ(m.normals().size(), m.vertices().size()) << what;
    for (const glm::vec3& n : m.normals()) EXPECT_NEAR(glm::length(n), 1.f, 1e-5f) << what;
    // Triangles that point past the vertices are left out of drawableIndices, so equal sizes mean
    // that none was dropped.
    EXPECT_EQ(m.drawableIndices().size(), m.indices().size()) << what;
}

TEST(ModelKit, ExtrudedShapesHaveValidIndicesUnitNormalsAndOutwardSides) {
    const struct {
        const char* what;
        std::vector<glm::vec2> outline;
    } shapes[] = {
        {"triangle", Outline::regular(3, 1)},
        {"hexagon", Outline::regular(6, 2, 30)},
        {"star", Outline::star(5, 2, 0.8f)},
        {"dart", Outline::dart(3, 2, 0.6f)},
        {"flattened", Outline::scaled(Outline::regular(8, 1), {2, 0.5f})},
    };
    for (const auto& s : shapes) {
        const MeshRef m = ModelKit::extrude(s.outline, 0.5f);
        expectValidTriangles(*m, s.what);
        // Side normals point away from the centre; caps straight up or down.
        for (size_t i = 0; i < m->vertices().size(); ++i) {
            const glm::vec3 p = m->vertices()[i], n = m->normals()[i];
            if (std::abs(n.y) < 0.5f) {
                // The product is the side's distance from the centre along its normal: a side 2
                // away gives 2 when it faces out and -2 when it faces in. The slack allows for
                // rounding.
                EXPECT_GT(glm::dot(glm::vec2(p.x, p.z), glm::vec2(n.x, n.z)), -1e-4f) << s.what;
            }
        }
        EXPECT_NEAR(m->bounds().size().y, 0.5f, 1e-6f) << s.what;
    }
    EXPECT_TRUE(
        ModelKit::extrude({{0, 0}, {1, 0}}, 1)->indices().empty());  // too few points: empty, not broken
}

TEST(ModelKit, WireOutlinesAreClosedLoops) {
    for (const auto& outline : {Outline::regular(3, 1), Outline::star(7, 2, 1), Outline::dart(2, 1, 0.3f)}) {
        const MeshRef m = ModelKit::wireOutline(outline, 0.25f);
        ASSERT_EQ(m->topology(), MeshTopology::Lines);
        // One segment of two indices for each outline point: a triangle gives 6, and would give 4
        // without its closing segment.
        ASSERT_EQ(m->indices().size(), outline.size() * 2);
        // Closed: every vertex ends exactly two segments.
        std::map<uint32_t, int> uses;
        // An open chain would show up as two end points used once.
        for (uint32_t i : m->indices()) ++uses[i];
        EXPECT_EQ(uses.size(), outline.size());
        for (const auto& [v, n] : uses) EXPECT_EQ(n, 2) << v;
    }
}

TEST(ModelKit, RingsLieBetweenTheirRadii) {
    const MeshRef m = ModelKit::ring(2, 1.5f, 24);
    expectValidTriangles(*m, "ring");
    for (const glm::vec3& v : m->vertices()) {
        EXPECT_GE(glm::length(v), 1.5f - 1e-5f);
        EXPECT_LE(glm::length(v), 2.f + 1e-5f);
    }
}

TEST(TextureKit, GlowsFadeOutwardAndTheExplosionSheetHas24FramesThatFade) {
    const TextureRef dot = TextureKit::glowDot(32);
    EXPECT_GT(dot->pixel(16, 16).w, 200);
    // The corner is about 22.6 pixels from the centre, well outside the 16 pixel half-width.
    EXPECT_EQ(dot->pixel(0, 0).w, 0);
    const TextureRef ring = TextureKit::ring(64);
    EXPECT_LT(ring->pixel(32, 32).w, 10);
    // 24 pixels out is 0.75 of the 32 pixel half-width, which is the ring's default radius.
    EXPECT_GT(ring->pixel(32, 32 + 24).w, 150);

    const TextureRef sheet = TextureKit::explosionSheet(32);
    ASSERT_EQ(sheet->width(), 32 * TextureKit::kExplosionColumns);
    ASSERT_EQ(sheet->height(), 32 * TextureKit::kExplosionRows);
    auto coverage = [&](int frame) {
        // Frames count from the top left while pixel rows count from the bottom. Frame 8 is column
        // 2, row 1 from the top, so it covers x 64 to 95 and y 64 to 95.
        const int col = frame % 6, rowFromTop = frame / 6;
        long sum = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) sum += sheet->pixel(col * 32 + x, (3 - rowFromTop) * 32 + y).w;
        return sum;
    };
    EXPECT_GT(coverage(0), coverage(23) * 4);  // the first frame is the bright flash, the last almost gone
    EXPECT_GT(coverage(12), 0);
}

// The lambdas spell out their reference return type because a deduced one would be a copy, and the
// reference that std::function passes on would then dangle.
TEST(TextureKit, EachSetOfParametersIsMadeOnceAndSharedByAllThatAskForIt) {
    // Sets that differ in a single parameter: a key that dropped one would hand one set's texture to the
    // other.
    const std::vector<std::pair<const char*, std::function<const TextureRef&()>>> sets = {
        {"glow 16", []() -> const TextureRef& { return TextureKit::glowDot(16); }},
        {"glow 64", []() -> const TextureRef& { return TextureKit::glowDot(64); }},
        {"ring 64", []() -> const TextureRef& { return TextureKit::ring(64); }},
        {"ring 128", []() -> const TextureRef& { return TextureKit::ring(128); }},
        {"ring 128 wider", []() -> const TextureRef& { return TextureKit::ring(128, 0.85f); }},
        {"ring 128 wider, thin", []() -> const TextureRef& { return TextureKit::ring(128, 0.85f, 0.08f); }},
        {"sheet 32", []() -> const TextureRef& { return TextureKit::explosionSheet(32); }},
        {"sheet 64", []() -> const TextureRef& { return TextureKit::explosionSheet(64); }},
        {"cell",
         []() -> const TextureRef& {
             // The base for the five cells after it, each of which changes one value: size, red,
             // green, blue or alpha.
             return TextureKit::gridCell(16, {0.3f, 0.3f, 1, 1});
         }},
        {"cell 24",
         []() -> const TextureRef& {
             return TextureKit::gridCell(24, {0.3f, 0.3f, 1, 1});
         }},
        {"cell redder",
         []() -> const TextureRef& {
             return TextureKit::gridCell(16, {0.4f, 0.3f, 1, 1});
         }},
        {"cell greener",
         []() -> const TextureRef& {
             return TextureKit::gridCell(16, {0.3f, 0.4f, 1, 1});
         }},
        {"cell less blue",
         []() -> const TextureRef& {
             return TextureKit::gridCell(16, {0.3f, 0.3f, 0.9f, 1});
         }},
        {"cell fainter",
         []() -> const TextureRef& {
             return TextureKit::gridCell(16, {0.3f, 0.3f, 1, 0.5f});
         }},
    };
    // Textures are told apart by address, so this relies on each one staying alive while the set
    // fills. An address used again after a release would look like sharing.
    std::set<const Texture*> seen;
    for (const auto& [label, make] : sets) {
        const Texture* first = make().get();
        ASSERT_NE(first, nullptr) << label;
        EXPECT_EQ(make().get(), first) << label << " is made again";
        EXPECT_TRUE(seen.insert(first).second) << label << " shares another set's texture";
    }
    // The key has to come from the final values, so that leaving out the defaults and writing them
    // give the same texture.
    EXPECT_EQ(TextureKit::ring(64, 0.75f, 0.12f).get(),
              TextureKit::ring(64).get());  // the defaults spelt out
    // radial takes a function, and two functions cannot be compared for equal results, so each
    // call makes its own texture. Both results live until the comparison ends, so their addresses
    // cannot coincide by reuse.
    EXPECT_NE(TextureKit::radial(8, [](float) { return 1.f; }),
              TextureKit::radial(8, [](float) { return 1.f; }));
}

}  // namespace
}  // namespace gs
