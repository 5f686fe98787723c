// The wireframe: a flat surface pass and every triangle's edges, taken from the mesh as it stands.

#include "effects/WireframeRender.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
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
    // Two triangles of three edges with two ends each make 12 indices; the shared edge is not
    // merged.
    ASSERT_EQ(lines->indices.size(), 12u);
    // The shared edge 1-2 twice, each in its triangle's turn: a-b, b-c, c-a.
    const glm::vec3 want[12] = {{10, 0, 0}, {10, 0, 1}, {10, 0, 1}, {11, 0, 0}, {11, 0, 0}, {10, 0, 0},
                                {11, 0, 0}, {10, 0, 1}, {10, 0, 1}, {11, 0, 1}, {11, 0, 1}, {11, 0, 0}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lines->vertices[lines->indices[i]].position, want[i]) << i;
        EXPECT_EQ(lines->vertices[lines->indices[i]].color, Color(0, 1, 1, 1));
    }
    EXPECT_EQ(lines->material->shaderName(), "Lines/Colored Blended");
    EXPECT_EQ(surface->indices.size(), 6u);
    EXPECT_EQ(surface->material->shaderName(), "Lines/Background");
    EXPECT_EQ(surface->vertices[0].color, Color(0, 0, 0.5f, 1));
}

TEST_F(Wire, TheLinesFollowTheMeshAsItIsDeformed) {
    renderer->mesh().editVertices()[3] = {1, 4, 2};
    renderer->mesh().recalculateNormals();
    draw();
    const Batch* lines = batch(MeshTopology::Lines);
    ASSERT_TRUE(lines);
    // Corner 3 belongs only to the second triangle (2, 1, 3), whose edges fill slots 6 to 11: it
    // ends 1-3 at slot 9 and starts 3-2 at slot 10.
    EXPECT_EQ(lines->vertices[lines->indices[9]].position, glm::vec3(11, 4, 2));
    EXPECT_EQ(lines->vertices[lines->indices[10]].position, glm::vec3(11, 4, 2));
    // The surface is lit by the mesh's own normals: the raised corner tilts its triangle.
    const Batch* surface = batch(MeshTopology::Triangles);
    ASSERT_TRUE(surface);
    // Flat, the normal is (0, 1, 0); with the corner raised, the second triangle's edges give a
    // cross product of (-4, 2, -4).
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
