// The plexus behind play: its points keep to their box however long they drift, and each pair's line is lit
// by how near the two are, dark once they are out of reach.

#include <gtest/gtest.h>

#include "effects/Plexus.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

class PlexusWeb : public WorldTest {
  protected:
    // A plexus of `points`, with a dot riding each, and the first frame run.
    void build(int points, glm::vec3 extents, float reach) {
        GameObject* o = make("Plexus");
        o->addComponent<MeshRenderer>();
        o->setActive(false);
        web = o->addComponent<Plexus>();
        web->points = points;
        web->extents = extents;
        web->linkDistance = reach;
        web->speed = {20, 40};
        web->color = {0.5f, 1, 0.25f, 1};
        for (int i = 0; i < points; ++i) web->dots.emplace_back(make("Dot", o));
        o->setActive(true);
        frames(1);
    }
    Plexus* web = nullptr;
};

TEST_F(PlexusWeb, PointsBounceOffTheBoxWallsAndTheDotsRideThem) {
    const glm::vec3 box{30, 2, 15};
    build(12, box, 20);
    for (int step = 0; step < 400; ++step) {
        web->advance(0.25f);  // far enough each time to cross the box in a few steps
        for (const glm::vec3& p : web->positions())
            ASSERT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p), box))) << "step " << step;
    }
    for (size_t i = 0; i < web->dots.size(); ++i)
        EXPECT_EQ(web->dots[i]->transform().localPosition(), web->positions()[i]);
}

// Every pair has its own line: its ends are the pair's points and its brightness the square of how near
// they are within reach; the lit count is the pairs within reach.
TEST_F(PlexusWeb, EachPairsLineIsLitByHowNearItsPointsAre) {
    for (const float reach : {0.0f, 15.0f, 1000.0f}) {
        SCOPED_TRACE(reach);
        world = std::make_unique<World>();
        build(9, {20, 20, 20}, reach);
        web->advance(0.1f);
        const Mesh& mesh = *web->mesh();
        ASSERT_EQ(mesh.vertices().size(), 9u * 8u);
        ASSERT_EQ(mesh.colors().size(), mesh.vertices().size());
        size_t k = 0;
        int lit = 0;
        for (int i = 0; i < 9; ++i)
            for (int j = i + 1; j < 9; ++j, k += 2) {
                const float s = web->linkStrength(i, j);
                const float d = glm::distance(web->positions()[size_t(i)], web->positions()[size_t(j)]);
                EXPECT_NEAR(s, reach > 0 ? std::max(0.0f, 1 - d / reach) : 0, 1e-5f);
                lit += s > 0;
                EXPECT_EQ(mesh.vertices()[k], web->positions()[size_t(i)]);
                EXPECT_EQ(mesh.vertices()[k + 1], web->positions()[size_t(j)]);
                EXPECT_NEAR(mesh.colors()[k].y, s * s, 1e-5f);
                EXPECT_NEAR(mesh.colors()[k + 1].x, 0.5f * s * s, 1e-5f);
            }
        EXPECT_EQ(web->litLinks(), lit);
        if (reach == 0) {
            EXPECT_EQ(lit, 0);
        }
        if (reach == 1000) {
            EXPECT_EQ(lit, 36);
        }
    }
}

// The lines are rewritten only for a frame that is drawn: moving the points leaves the mesh as it was (a
// headless run pays nothing for the lines), and a camera taking the renderer's draws gets the lines of the
// points where they are now.
TEST_F(PlexusWeb, TheLinesAreRewrittenOnlyWhenACameraDrawsThem) {
    build(6, {20, 20, 20}, 1000);
    auto* renderer = web->gameObject()->getComponent<MeshRenderer>();
    const Mesh& drawn = *renderer->sharedMesh();
    const uint32_t version = drawn.version();
    web->advance(0.5f);
    frames(3);
    EXPECT_EQ(drawn.version(), version) << "nothing drew: the lines must not have been rewritten";
    DrawList list;
    list.begin();
    renderer->collect(list, CameraView{});
    EXPECT_NE(drawn.version(), version);
    EXPECT_EQ(drawn.vertices()[0], web->positions()[0]);
    EXPECT_EQ(drawn.vertices()[1], web->positions()[1]);
    EXPECT_EQ(web->litLinks(), 15);
}

}  // namespace
}  // namespace gs::test
