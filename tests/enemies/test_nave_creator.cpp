// The materialise effect: build-up out of a line, collapse into nothing, and the scale mode.

#include "enemies/NaveCreator.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class Materialise : public test::WorldTest {
  protected:
    Materialise() { presentationRandom().seed(7); }

    // A model under an inactive holder, so the effect starts when the test shows it.
    NaveCreator* model(std::vector<glm::vec3> rest) {
        GameObject* o = make("Model");
        o->setActive(false);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh().setVertices(rest);
        r->mesh().setTriangles({0, 1, 2});
        mesh = r->sharedMesh();
        return o->addComponent<NaveCreator>();
    }
    // Physics steps until the object hides itself; -1 if it never does within the limit. With `keepOffZero`
    // every working vertex is put back off zero before each step, so only the step counter can end it.
    int stepsToHide(NaveCreator* n, int limit = 100, bool keepOffZero = false) {
        for (int i = 1; i <= limit; ++i) {
            if (keepOffZero) n->vertices = solid;
            frames(1);
            if (!n->gameObject()->activeSelf()) return i;
        }
        return -1;
    }
    MeshRef mesh;
    const std::vector<glm::vec3> solid{{1, 2, 3}, {-2, 1, 1}, {3, -1, 2}};
};

}  // namespace

TEST_F(Materialise, BuildsUpFromALineAndStopsOnceSettled) {
    NaveCreator* n = model(solid);
    n->gameObject()->setActive(true);
    for (const glm::vec3& v : n->gameObject()->getComponent<MeshRenderer>()->mesh().vertices()) {
        EXPECT_EQ(v.x, 0);  // squashed onto the vertical axis at once
        EXPECT_EQ(v.z, 0);
    }
    frames(200);
    EXPECT_FALSE(n->onEnable);
    EXPECT_EQ(n->gameObject()->getComponent<MeshRenderer>()->mesh().vertices(), solid);
    const uint32_t version = n->gameObject()->getComponent<MeshRenderer>()->mesh().version();
    frames(10);
    EXPECT_EQ(n->gameObject()->getComponent<MeshRenderer>()->mesh().version(), version);  // no more uploads
    EXPECT_EQ(n->PositionList.size(), 3u);

    n->gameObject()->setActive(false);
    n->gameObject()->setActive(true);  // a second start keeps the first rest positions
    EXPECT_EQ(n->PositionList, solid);
}

TEST_F(Materialise, AFlatModelStopsAfterItsFirstStep) {
    NaveCreator* n = model({{1, 0, 2}, {-1, 3, 0}, {0, 1, 1}});
    n->gameObject()->setActive(true);
    frames(1);
    EXPECT_FALSE(n->onEnable);
    EXPECT_NE(n->vertices, n->PositionList);  // still partly squashed
}

TEST_F(Materialise, TheFlagAloneCollapsesASettledModelWhichThenHidesItself) {
    NaveCreator* n = model(solid);
    n->gameObject()->setActive(true);
    frames(200);
    ASSERT_FALSE(n->onEnable);
    n->animacionHaciaAdentro = true;
    const int first = stepsToHide(n);
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 27);
    EXPECT_FALSE(n->animacionHaciaAdentro);
    EXPECT_FALSE(n->onEnable);
    EXPECT_EQ(n->contador, 1);
}

TEST_F(Materialise, TheCollapseEndsByStep27ThenBy26) {
    NaveCreator* n = model(solid);
    n->animacionHaciaAdentro = true;
    n->gameObject()->setActive(true);  // started with the flag set: unchanged, collapsing from the next step
    EXPECT_EQ(n->gameObject()->getComponent<MeshRenderer>()->mesh().vertices(), solid);
    EXPECT_EQ(stepsToHide(n, 100, true), 27);
    n->animacionHaciaAdentro = true;
    n->gameObject()->setActive(true);
    EXPECT_EQ(stepsToHide(n, 100, true), 26);  // the counter kept the 1 of the finished collapse
}

TEST_F(Materialise, CopiesOfOneMeshCollapseOnTheirOwn) {
    NaveCreator* a = model(solid);
    GameObject* other = make("Twin");
    auto* r = other->addComponent<MeshRenderer>();
    r->setMesh(mesh);  // the same mesh, as two copies of one template would have
    a->gameObject()->setActive(true);
    EXPECT_EQ(r->mesh().vertices(), solid);
}

TEST_F(Materialise, ScaleModeGrowsAndShrinksAndKeepsItsFirstRestScale) {
    GameObject* o = make("Shield");
    o->setActive(false);
    o->transform().setLocalScale({2, 2, 2});
    auto* n = o->addComponent<NaveCreator>();
    n->UseVertices = false;
    n->smothTime = 0.5f;
    o->setActive(true);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0));
    frames(3);
    n->MakeBegin();  // a second start while half grown
    frames(200);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(n->onEnable);
    n->animacionHaciaAdentro = true;
    frames(200);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().localScale(), glm::vec3(2, 2, 2));  // back to rest, ready for the next show
}

// The bright outline is a child mesh of the model: it squashes, builds up and collapses with the body, and a
// child with an effect of its own is left to it.
TEST_F(Materialise, ChildMeshesMoveWithTheBody) {
    NaveCreator* n = model(solid);
    GameObject* outline = make("Outline", n->gameObject());
    auto* line = outline->addComponent<MeshRenderer>();
    const std::vector<glm::vec3> ring{{2, 1, 1}, {-1, 1, 2}, {1, 1, -2}};
    line->mesh().setVertices(ring);
    line->mesh().setIndices({0, 1, 1, 2, 2, 0}, MeshTopology::Lines);
    GameObject* own = make("Own effect", n->gameObject());
    own->addComponent<MeshRenderer>()->mesh().setVertices(ring);
    // Collapsing on its own: the model's start leaves it as it is.
    own->addComponent<NaveCreator>()->animacionHaciaAdentro = true;

    n->gameObject()->setActive(true);
    for (const glm::vec3& v : line->mesh().vertices())
        EXPECT_EQ(glm::vec2(v.x, v.z), glm::vec2(0)) << "squashed";
    EXPECT_EQ(own->getComponent<MeshRenderer>()->mesh().vertices(), ring);
    frames(200);
    EXPECT_EQ(line->mesh().vertices(), ring);
    EXPECT_EQ(n->PositionList.size(), solid.size() + ring.size());
    EXPECT_EQ(n->mf.get(), n->gameObject()->getComponent<MeshRenderer>())
        << "the model's own mesh comes first";

    n->animacionHaciaAdentro = true;
    frames(5);
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_LT(glm::length(line->mesh().vertices()[i]), glm::length(ring[i]))
            << "collapsing with the body";
    frames(30);
    EXPECT_FALSE(n->gameObject()->activeSelf());
}
