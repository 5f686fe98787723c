// The wireframe: a flat surface pass and every triangle's edges, taken from the mesh as it stands.

#include "effects/WireframeRender.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "support/RenderFixture.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// Checks what a wireframe adds to a draw list, using a two-triangle quad placed away from the
// origin. The constructor builds the quad and runs one frame; a test may then change the mesh or
// material, calls draw() to fill the list, and looks up the surface and line batches by topology.
// Changes made after draw() need another draw() before the batches can show them.
class Wire : public test::WorldTest {
  protected:
    Wire() {
        GameObject* quad = make("Quad");
        // The offset tells world positions from local ones: corner (1, 0, 1) must come out as (11,
        // 0, 1).
        quad->transform().setPosition({10, 0, 0});
        renderer = quad->addComponent<MeshRenderer>();
        Mesh& m = renderer->mesh();
        m.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
        m.setTriangles({0, 1, 2, 2, 1, 3});
        m.recalculateNormals();
        wire = quad->addComponent<WireframeRender>();
        wire->lineColor = {0, 1, 1, 1};
        wire->backgroundColor = {0, 0, 0.5f, 1};
        frames(1);
    }
    // What the wireframe draws for one camera.
    void draw() {
        list.begin();
        GL::runCallbacks(CameraView{}, list);
        list.finish();
    }
    // Gives the first batch of that topology, or null if there is none. The pointer refers into
    // the list, so fetch it again after another draw().
    const Batch* batch(MeshTopology topology) const {
        for (size_t i = 0; i < list.batchCount(); ++i)
            if (list.batch(uint32_t(i)).key.topology == topology) return &list.batch(uint32_t(i));
        return nullptr;
    }
    MeshRenderer* renderer;
    WireframeRender* wire;
    DrawList list;
};

}  // namespace

TEST_F(Wire, AQuadIsASurfaceAndSixLines) {
    draw();
    const Batch* lines = batch(MeshTopology::Lines);
    const Batch* surface = batch(MeshTopology::Triangles);
    ASSERT_TRUE(lines && surface);
    EXPECT_FALSE(renderer->enabled());  // the renderer never draws the mesh a second time
    // The corners, three per triangle in the mesh's order, gathered at start in the mesh's own space.
    const std::vector<glm::vec3> corners = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    EXPECT_EQ(wire->lines, corners);
    ASSERT_EQ(lines->indices.size(), 12u);
    // The shared edge 1-2 twice, each in its triangle's turn: a-b, b-c, c-a.
    const glm::vec3 want[12] = {{10, 0, 0}, {10, 0, 1}, {10, 0, 1}, {11, 0, 0}, {11, 0, 0}, {10, 0, 0},
                                {11, 0, 0}, {10, 0, 1}, {10, 0, 1}, {11, 0, 1}, {11, 0, 1}, {11, 0, 0}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lines->vertices[lines->indices[i]].position, want[i]) << i;
        EXPECT_EQ(lines->vertices[lines->indices[i]].color, Color(0, 1, 1, 1));
    }
    EXPECT_EQ(lines->material->shaderName(), "Lines/Colored Blended");
    EXPECT_TRUE(lines->key.depthWrite);  // blended, yet the edges keep their place in depth
    EXPECT_EQ(surface->indices.size(), 6u);
    EXPECT_EQ(surface->material->shaderName(), "Lines/Background");
    EXPECT_EQ(surface->vertices[0].color, Color(0, 0, 0.5f, 1));
}

TEST_F(Wire, TheLinesFollowTheMeshAsItIsDeformed) {
    renderer->mesh().editVertices()[3] = {1, 4, 2};
    renderer->mesh().recalculateNormals();
    draw();
    EXPECT_EQ(wire->lines[5], glm::vec3(1, 4, 2));
    const Batch* lines = batch(MeshTopology::Lines);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->vertices[lines->indices[9]].position, glm::vec3(11, 4, 2));
    EXPECT_EQ(lines->vertices[lines->indices[10]].position, glm::vec3(11, 4, 2));
    // The surface is lit by the mesh's own normals: the raised corner tilts its triangle.
    const Batch* surface = batch(MeshTopology::Triangles);
    ASSERT_TRUE(surface);
    EXPECT_NE(surface->vertices[5].normal, glm::vec3(0, 1, 0));
}

TEST_F(Wire, WhoeverReshadesTheMaterialPicksTheSurfaceShaderButNotItsColour) {
    renderer->material().setShader("Legacy Shaders/Transparent/Bumped Diffuse");
    renderer->material().setColor({1, 1, 1, 0.5f});
    draw();
    const Batch* surface = batch(MeshTopology::Triangles);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->key.shader, ShaderKind::LitTransparent);
    EXPECT_EQ(surface->vertices[0].color, Color(0, 0, 0.5f, 1));
    // The draw writes the background colour into the renderer's own material, replacing the
    // half-transparent white set above.
    EXPECT_EQ(renderer->material().color(), Color(0, 0, 0.5f, 1));
    EXPECT_EQ(batch(MeshTopology::Lines)->vertices[0].color, Color(0, 1, 1, 1));  // the lines keep theirs
}

TEST_F(Wire, AMeshWithoutTrianglesDrawsNothing) {
    renderer->mesh().setTriangles({});
    draw();
    EXPECT_EQ(list.order().size(), 0u);
    // Two indices forming a line are still no triangle, so neither pass has anything to draw.
    renderer->mesh().setIndices({0, 1}, MeshTopology::Lines);
    draw();
    EXPECT_EQ(list.order().size(), 0u);
}

TEST_F(Wire, AnotherMeshIsGatheredAfresh) {
    auto tri = std::make_shared<Mesh>();
    tri->setVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}});
    tri->setTriangles({0, 1, 2});
    renderer->setMesh(tri);
    draw();
    EXPECT_EQ(wire->lines, (std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}));
    ASSERT_TRUE(batch(MeshTopology::Lines));
    EXPECT_EQ(batch(MeshTopology::Lines)->indices.size(), 6u);
}

namespace {

// Seen from above: a red square drawn opaque, and a larger wireframe in the
// same plane, its surface blue and its edges green.
class WirePicture : public test::GlPictureTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        pixelGridCamera();
        auto square = [&](const char* name, float half) {
            auto* r = world->createObject(name)->addComponent<MeshRenderer>();
            r->mesh().setVertices({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}});
            r->mesh().setTriangles({0, 1, 2, 0, 2, 3});
            return r;
        };
        auto* red = square("Red", 8);
        red->setMaterial(std::make_shared<Material>("Unlit"));
        red->material().setColor({1, 0, 0, 1});
        wire = square("Wire", 20)->gameObject()->addComponent<WireframeRender>();
        wire->lineColor = {0, 1, 0, 1};
        wire->backgroundColor = {0, 0, 1, 1};
    }
    WireframeRender* wire = nullptr;
};
GS_ON_BOTH_GL_CONTEXTS(WirePicture);

}  // namespace

TEST_P(WirePicture, TheSurfaceStaysBehindWhatLiesInItsPlaneAndTheEdgesShowOverIt) {
    frames(2);
    // The red square covers pixels 72..87 by 37..52; the wireframe 60..99 by 25..64.
    EXPECT_TRUE(near(at(66, 45), {0, 0, 255})) << "the surface beside the square";
    EXPECT_TRUE(near(at(80, 40), {255, 0, 0})) << "the square, not the surface drawn after it";
    int green = 0;
    for (int x = 72; x < 88; ++x)
        for (int y = 37; y < 53; ++y) green += at(x, y).y > 128;
    EXPECT_GT(green, 10) << "the diagonal edge over the square";
}
