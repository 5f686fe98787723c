// Mesh edits and particle simulation: the parts of rendering that run headless and that gameplay relies on.

#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

TEST(Mesh, BadAndDegenerateTrianglesAreSafeAndNormalsStayUnit) {
    Mesh m;
    // A good triangle, a degenerate one (repeated vertex), one pointing past the end, and a loose vertex.
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}});
    m.setTriangles({0, 2, 1, 1, 1, 2, 0, 1, 9});
    m.recalculateNormals();
    ASSERT_EQ(m.normals().size(), 4u);
    for (const glm::vec3& n : m.normals()) EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
    EXPECT_NEAR(std::abs(m.normals()[0].y), 1.f, 1e-5f);
    EXPECT_EQ(m.drawableIndices().size(), 6u);  // the out-of-range triangle is never drawn
    EXPECT_EQ(m.bounds().min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(m.bounds().max(), glm::vec3(5, 5, 5));
}

TEST(Mesh, RecalculatedNormalsFollowTheGeometryUntilSetByHand) {
    Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    m.setTriangles({0, 2, 1});
    m.recalculateNormals();
    EXPECT_NEAR(m.normals()[0].y, 1, 1e-5f);
    m.editVertices()[2] = {0, 1, 0};  // the triangle now stands in the x-y plane
    EXPECT_NEAR(std::abs(m.normals()[0].z), 1, 1e-5f);
    m.setNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(m.normals()[0], glm::vec3(1, 0, 0));  // set by hand: kept as given
}

TEST(Mesh, EditingVerticesInPlaceIsSeenAfterBoundsAreRecomputed) {
    Mesh m;
    m.setVertices({{0, 0, 0}, {1, 1, 1}});
    const uint32_t v = m.version();
    m.editVertices()[1] = {4, -2, 0};
    m.recalculateBounds();
    EXPECT_NE(m.version(), v);
    EXPECT_EQ(m.bounds().min(), glm::vec3(0, -2, 0));
    EXPECT_EQ(m.bounds().max(), glm::vec3(4, 0, 0));
}

TEST(Material, ColourAloneDoesNotChangeTheBatchButOtherValuesDo) {
    Material a("Specular"), b("Specular");
    a.setColor({1, 0, 0, 1});
    b.setColor({0, 1, 0, 1});
    EXPECT_EQ(a.batchHash(), b.batchHash());
    b.setFloat("_Glow", 2);
    EXPECT_NE(a.batchHash(), b.batchHash());
    EXPECT_EQ(shaderKindFor("Legacy Shaders/Transparent/Bumped Diffuse"), ShaderKind::LitTransparent);
    EXPECT_EQ(Material("Lines/Colored Blended").blend(), BlendMode::Alpha);
}

TEST(Sprite, SheetFramesReadLeftToRightFromTheTop) {
    auto sheet = std::make_shared<Texture>(64, 32);
    const Sprite first = Sprite::frame(sheet, 4, 2, 0), last = Sprite::frame(sheet, 4, 2, 7);
    EXPECT_EQ(first.uvScale, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(first.uvOffset, glm::vec2(0, 0.5f));  // top row: the upper half of a bottom-up texture
    EXPECT_EQ(last.uvOffset, glm::vec2(0.75f, 0));
    EXPECT_EQ(Sprite::frame(sheet, 4, 2, 99).uvOffset, last.uvOffset);  // clamped, never out of the sheet
    EXPECT_EQ(first.pixelSize(), glm::vec2(16, 16));
}

class Particles : public WorldTest {
  protected:
    ParticleSystem* sparks() {
        auto* p = make("sparks")->addComponent<ParticleSystem>();
        p->maxParticles = 50;
        p->startLifetime = 0.5f;
        p->rateOverTime = 0;
        return p;
    }
};

TEST_F(Particles, ThePoolCapsEmissionAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* p = sparks();
    p->emit(80);
    EXPECT_EQ(p->particleCount(), 50);
    frames(24);  // 0.48 s at 50 a second
    EXPECT_EQ(p->particleCount(), 50);
    frames(2);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(Particles, EmissionFollowsTheRateAndTheSwitch) {
    ParticleSystem* p = sparks();
    p->rateOverTime = 100;  // two a frame at 50 frames a second
    frames(10);
    EXPECT_EQ(p->particleCount(), 20);
    p->emissionEnabled = false;
    frames(5);
    EXPECT_EQ(p->particleCount(), 20);
    p->stop(true);
    EXPECT_EQ(p->particleCount(), 0);
    p->emit(3);  // emit works while stopped
    EXPECT_EQ(p->particleCount(), 3);
}

TEST_F(Particles, ParticlesReadAndWrittenBackKeepTheirEditsAndMove) {
    ParticleSystem* p = sparks();
    p->emit(5);
    std::vector<Particle> all;
    ASSERT_EQ(p->getParticles(all), 5);
    for (Particle& q : all) q.position = {1, 2, 3}, q.velocity = {10, 0, 0}, q.remainingLifetime = 1;
    all[4].remainingLifetime = 0;  // written back dead: dropped
    p->setParticles(all, 5);
    frames(1);
    ASSERT_EQ(p->getParticles(all), 4);
    EXPECT_NEAR(all[0].position.x, 1.2f, 1e-4f);
}

// A system with a sequence of its own leaves the shared one where it was, and two begun at one seed throw
// the same particles.
TEST_F(Particles, ASystemWithItsOwnSequenceLeavesTheSharedOneUntouched) {
    ParticleSystem* a = sparks();
    ParticleSystem* b = sparks();
    a->shapeRadius = b->shapeRadius = 3;
    a->startSpeedMax = b->startSpeedMax = 9;
    a->useOwnRandom(5);
    b->useOwnRandom(5);
    Random shared = presentationRandom();
    a->emit(10);
    b->emit(10);
    EXPECT_EQ(presentationRandom().value(), shared.value());
    std::vector<Particle> pa, pb;
    a->getParticles(pa);
    b->getParticles(pb);
    ASSERT_EQ(pa.size(), 10u);
    for (size_t k = 0; k < pa.size(); ++k) {
        EXPECT_EQ(pa[k].position, pb[k].position);
        EXPECT_EQ(pa[k].velocity, pb[k].velocity);
    }
    EXPECT_NE(pa[0].position, pa[1].position);

    ParticleSystem* drawsShared = sparks();
    drawsShared->shapeRadius = 3;
    drawsShared->emit(1);
    EXPECT_NE(presentationRandom().value(), shared.value());
}

TEST(Mesh, EditingColoursInPlaceIsUploadedAgain) {
    Mesh m;
    m.setColors({Color(1), Color(1)});
    const uint32_t v = m.version();
    m.editColors()[1] = {0, 0.5f, 0, 1};
    EXPECT_NE(m.version(), v);
    EXPECT_EQ(m.colors()[1], Color(0, 0.5f, 0, 1));
}

}  // namespace
}  // namespace gs::test
