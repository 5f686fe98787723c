// GL programs kept between starts: the first start compiles and keeps them, the next reads them back, and a
// binary the driver refuses (damaged, cut short, or of another driver) is compiled afresh and draws the same.

#include <fstream>

#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/RenderFixture.h"
#include "support/TempDir.h"

namespace gs::test {
namespace {

class ProgramBinaries : public GlRenderTest {
  protected:
    // A lit square and an unlit one under a light, drawn by a backend keeping its programs in `dir` (none
    // kept when empty); the backend's counts are left in `counts`.
    std::vector<uint8_t> drawWith(const std::filesystem::path& dir, GlBackend::ProgramBinaries& counts) {
        world = std::make_unique<World>();
        auto gl = std::make_unique<GlBackend>(false);
        if (!dir.empty()) gl->keepProgramsIn(dir);
        EXPECT_TRUE(gl->init());
        counts = gl->programBinaries();
        world->system<RenderSystem>().adoptBackend(std::move(gl));
        pixelGridCamera()->getComponent<Camera>()->backgroundColor = {0, 0, 0.2f, 1};
        auto square = [&](glm::vec3 at, const char* shader) {
            GameObject* o = world->createObject("Square");
            o->transform().setPosition(at);
            o->transform().setLocalScale({20, 1, 20});
            auto* mr = o->addComponent<MeshRenderer>();
            mr->mesh().setVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
            mr->mesh().setTriangles({0, 1, 2, 0, 2, 3});
            mr->mesh().recalculateNormals();
            mr->setMaterial(std::make_shared<Material>(shader));
        };
        square({-30, 0, 0}, "Legacy Shaders/Transparent/Bumped Diffuse");
        square({30, 0, 0}, "Unlit");
        GameObject* lo = world->createObject("Light");
        lo->transform().setPosition({-30, 5, 0});
        lo->addComponent<Light>()->range = 30;
        frames(1);
        return pixels;
    }
    static int filesIn(const std::filesystem::path& dir) {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.path().extension() == ".bin";
        return n;
    }
};

TEST_F(ProgramBinaries, KeptAtTheFirstStartReadBackAtTheNextAndABadOneCompiledAfresh) {
    TempDir data;
    const std::filesystem::path dir = data.path / "shaders";
    GlBackend::ProgramBinaries counts;
    const std::vector<uint8_t> compiled = drawWith({}, counts);
    EXPECT_EQ(counts.loaded + counts.stored, 0) << "nothing kept without a folder";

    const std::vector<uint8_t> first = drawWith(dir, counts);
    if (counts.stored == 0) GTEST_SKIP() << "this driver hands out no program binaries";
    const int programs = counts.stored;
    EXPECT_EQ(counts.loaded, 0);
    EXPECT_EQ(filesIn(dir), programs);
    EXPECT_EQ(first, compiled);

    EXPECT_EQ(drawWith(dir, counts), compiled);
    EXPECT_EQ(counts.loaded, programs);
    EXPECT_EQ(counts.stored, 0);

    // Each way a kept binary goes bad, done to every binary: all are compiled again and kept anew.
    const struct {
        const char* what;
        std::string (*damage)(std::string);
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"another format", [](std::string b) { return b.replace(0, 4, "\x7f\x7f\x7f\x7f"); }},
        {"bytes overwritten",
         [](std::string b) { return b.replace(b.size() / 3, b.size() / 3, b.size() / 3, 'x'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << c.damage(bytes);
        }
        EXPECT_EQ(drawWith(dir, counts), compiled);
        EXPECT_EQ(counts.loaded, 0);
        EXPECT_EQ(counts.stored, programs);
    }
}

}  // namespace
}  // namespace gs::test
