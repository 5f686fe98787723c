// The draw-call count follows the number of distinct looks, never the number of things drawn.

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/RenderFixture.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

// Counts draw calls and inspects batches made from sprites, lines, meshes, particles and
// immediate-mode drawing. The tests on counts fill a world, put a camera above the x-z plane
// looking straight down, run a frame and then read the stats of RenderSystem. Two others run the
// GL callbacks into a DrawList of their own, which lets them look at single vertices and indices.
void addCamera(World& w) {
    GameObject* o = w.createObject("Camera");
    o->transform().setPosition({0, 50, 0});
    o->transform().setRotation(euler(90, 0, 0));
    o->addComponent<Camera>();
}

// Gives 500 lines, so 1000 vertices, on each call, and sets neither a normal nor a matrix. The
// tests on vertex counts and on the default normal depend on this.
struct ImmediateGrid : Component, RenderObjectCallback {
    void onRenderObject() override {
        GL::begin(GL::Lines);
        for (int i = 0; i < 500; ++i) {
            GL::color({0, 0.5f, 1, 1});
            GL::vertex3(float(i), 0, 0);
            GL::vertex3(float(i), 0, 10);
        }
        GL::end();
    }
};

// Fills a world with n things of one kind, each a little different in place and colour.
void populate(World& w, const std::string& kind, int n, const TextureRef& tex, const MeshRef& mesh) {
    auto sharedLook = std::make_shared<Material>("Specular");
    // Objects lie in rows of 40: i = 45 lands at x = -15, z = -11 with red 3/7. For particles and
    // immediate the loop makes bare objects only; what draws is added after it.
    for (int i = 0; i < n; ++i) {
        GameObject* o = w.createObject(kind);
        o->transform().setPosition({float(i % 40) - 20, 0, float(i / 40) - 12});
        const Color c{float(i % 7) / 7, 1, 0.5f, 1};
        if (kind == "sprite") {
            auto* s = o->addComponent<SpriteRenderer>();
            s->sprite.texture = tex;
            s->color = c;
        } else if (kind == "line") {
            auto* l = o->addComponent<LineRenderer>();
            l->positions = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}};
            l->setColors(c, c);
            l->useWorldSpace = false;
        } else if (kind == "mesh") {
            auto* m = o->addComponent<MeshRenderer>();
            m->setMesh(mesh);
            // Per-object materials with the same values apart from colour still share one draw.
            m->setMaterial(std::make_shared<Material>(*sharedLook));
            // The colour goes on this object's own copy, so sharedLook stays as it was. Colour is
            // not part of a material's batch hash, which lets differently coloured copies meet in
            // one batch.
            m->material().setColor(c);
        }
    }
    if (kind == "particles") {
        auto* p = w.createObject("sparks")->addComponent<ParticleSystem>();
        // The pool size is set before emit, which stops at maxParticles. No steady emission and a
        // long lifetime then hold the count at n.
        p->maxParticles = n;
        p->rateOverTime = 0;
        p->startLifetime = 100;
        p->emit(n);
    }
    if (kind == "immediate") w.createObject("grid")->addComponent<ImmediateGrid>();
}

struct Case {
    const char* kind;
    int count;
    int maxDrawCalls;
};
constexpr Case kCases[] = {
    {"sprite", 1000, 1}, {"line", 1000, 1}, {"particles", 1000, 1}, {"mesh", 200, 1}, {"immediate", 1, 1}};

// A flat unit square in the x-y plane: four corners and two triangles sharing the diagonal 0-2.
MeshRef cube() {
    auto m = std::make_shared<Mesh>();
    m->setVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m->setTriangles({0, 1, 2, 0, 2, 3});
    m->recalculateNormals();
    return m;
}

class Batching : public WorldTest {};

TEST_F(Batching, HeadlessCountsMatchTheLooksNotTheObjects) {
    const auto tex = std::make_shared<Texture>(4, 4);
    const MeshRef mesh = cube();
    for (const Case& c : kCases) {
        // A new world for each case keeps the kinds before it out of the count.
        world = std::make_unique<World>();
        addCamera(*world);
        populate(*world, c.kind, c.count, tex, mesh);
        frames(1);
        EXPECT_LE(world->system<RenderSystem>().stats().drawCalls, c.maxDrawCalls) << c.kind;
        // Without a lower bound, a frame that drew nothing would pass the check above.
        EXPECT_GE(world->system<RenderSystem>().stats().drawCalls, 1) << c.kind;
    }
}

TEST_F(Batching, ADifferentTextureOrShaderIsItsOwnBatch) {
    addCamera(*world);
    const auto a = std::make_shared<Texture>(4, 4), b = std::make_shared<Texture>(4, 4);
    for (int i = 0; i < 100; ++i) {
        auto* s = make("s")->addComponent<SpriteRenderer>();
        // Odd sprites take a and even ones b, so the texture changes at every step in creation
        // order. Starting a batch at each change would give 100 draws here.
        s->sprite.texture = i % 2 ? a : b;
    }
    auto* additive = make("glow")->addComponent<SpriteRenderer>();
    additive->sprite.texture = a;
    additive->setMaterial(std::make_shared<Material>("Unlit/Additive"));
    frames(1);
    // One for a, one for b, and one for the glow, which has a's texture but another shader.
    EXPECT_EQ(world->system<RenderSystem>().stats().drawCalls, 3);
}

TEST_F(Batching, WithDrawingOffAFrameCollectsNothing) {
    addCamera(*world);
    populate(*world, "sprite", 50, std::make_shared<Texture>(4, 4), cube());
    RenderSystem& rs = world->system<RenderSystem>();
    rs.setDrawing(false);
    frames(1);
    EXPECT_EQ(rs.stats().cameras, 0);
    EXPECT_EQ(rs.stats().drawCalls, 0);
    rs.setDrawing(true);
    frames(1);
    EXPECT_EQ(rs.stats().cameras, 1);
}

// A slope drawn through a stretching matrix: its normal must stay square to the stretched surface.
struct ImmediateSlope : Component, RenderObjectCallback {
    void onRenderObject() override {
        GL::multMatrix(glm::scale(glm::mat4(1), glm::vec3(1, 1, 3)));
        GL::begin(GL::Triangles);
        // Square to both edges of the triangle, (1, 0, 0) and (0, 1, -1), before the stretch.
        GL::normal(glm::normalize(glm::vec3(0, 1, 1)));
        GL::vertex3(0, 0, 0);
        GL::vertex3(1, 0, 0);
        GL::vertex3(0, 1, -1);
        GL::end();
    }
};

TEST_F(Batching, ImmediateNormalsTurnWithTheMatrix) {
    make("slope")->addComponent<ImmediateSlope>();
    make("grid")->addComponent<ImmediateGrid>();
    frames(1);
    DrawList list;
    list.begin();
    GL::runCallbacks(CameraView{}, list);
    list.finish();
    ASSERT_EQ(list.batchCount(), 2u);
    // The stretch turns the edge (0, 1, -1) into (0, 1, -3). A normal needs the inverse transpose,
    // which divides z by 3: (0, 1, 1/3), the same direction as (0, 3, 1). The plain matrix would
    // give (0, 1, 3), whose product with the edge is 1 - 9 = -8 instead of 0.
    const glm::vec3 want = glm::normalize(glm::vec3(0, 3, 1));
    for (const DrawVertex& v : list.batch(0).vertices) EXPECT_LT(glm::length(v.normal - want), 1e-5f);
    const glm::vec3 tangent = list.batch(0).vertices[2].position - list.batch(0).vertices[0].position;
    EXPECT_NEAR(glm::dot(tangent, want), 0, 1e-5f);
    // The next callback sets no normal and gets up, whatever the last one left.
    for (const DrawVertex& v : list.batch(1).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}

TEST_F(Batching, ImmediateDrawsOfOneLookShareTheirBatchWhole) {
    make("a")->addComponent<ImmediateGrid>();
    make("b")->addComponent<ImmediateGrid>();
    frames(1);
    DrawList list;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the first one's stores
        list.begin();
        GL::runCallbacks(CameraView{}, list);
        list.finish();
        ASSERT_EQ(list.batchCount(), 1u);
        const Batch& b = list.batch(0);
        // Two grids of 1000 vertices. If begin() kept the vertices of the first pass, the second
        // would find 4000.
        ASSERT_EQ(b.vertices.size(), 2000u);
        ASSERT_EQ(b.indices.size(), 2000u);
        // The second grid's indices must be shifted by the 1000 vertices already there. Unshifted,
        // entry 1000 would be 0 and the first grid would be drawn twice.
        for (size_t i = 0; i < b.indices.size(); ++i) EXPECT_EQ(b.indices[i], i);
        EXPECT_EQ(b.vertices[1000].position, glm::vec3(0, 0, 0));  // the second grid starts again at x = 0
        EXPECT_EQ(b.vertices[1999].position, glm::vec3(499, 0, 10));
    }
}

class GlBatching : public GlPictureTest {};
GS_ON_BOTH_GL_CONTEXTS(GlBatching);

TEST_P(GlBatching, ThousandsOfSpritesAreOneDrawCallOnTheGpuToo) {
    addCamera(*world);
    populate(*world, "sprite", 1000, std::make_shared<Texture>(4, 4), nullptr);
    populate(*world, "mesh", 200, nullptr, cube());
    frames(1);
    // One draw for the sprites and one for the meshes; the instance count below covers the 200
    // meshes alone.
    EXPECT_EQ(stats().drawCalls, 2);
    EXPECT_EQ(stats().instances, 200);
}

}  // namespace
}  // namespace gs::test
