// Ships of all five types in formation, as the test creators make them, drawn from above.

#include <algorithm>

#include "enemies/CreatorManager.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "scene/Arena.h"
#include "scene/EnemyTemplates.h"
#include "support/RenderFixture.h"

namespace gs::test {

// Set GRIDSTORM_SHOT to a PNG path to keep the picture and look at it.
TEST_P(GlPictureTest, ShipsOfAllFiveTypesShowInTheirColours) {
    Globals::restoreInitialState();
    setSize(640, 360);
    GameObject* cam = world->createObject("Camera");
    cam->transform().setPosition({0, 110, 0});
    cam->transform().setRotation(euler(90, 0, 0));  // straight down on the play plane
    cam->addComponent<Camera>()->backgroundColor = {0.01f, 0.01f, 0.03f, 1};
    world->createObject(links::kPlayerName)->setTag(links::kPlayerTag);

    GameObject* m = world->createObject("ManagerNaves");
    m->setActive(false);
    auto* manager = m->addComponent<CreatorManager>();
    scene::equipEnemyManager(*world, *manager, 5);
    m->setActive(true);
    frames(1);
    manager->PruebaRojo();
    manager->PruebaVerde();
    manager->PruebaAzul();
    manager->PruebaRosado();
    manager->PruebaCeleste();
    frames(480);  // eight seconds: every request created, materialised and moving

    keepPictureIfAsked();
    // Each type's neon outline (its colour at 1.5 times, clamped) is on screen somewhere.
    const glm::ivec3 colours[5] = {
        {77, 255, 134}, {77, 230, 255}, {255, 96, 77}, {255, 115, 255}, {255, 255, 77}};
    for (int t = 0; t < 5; ++t) {
        int hits = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) hits += near(at(x, y), colours[t], 50);
        EXPECT_GT(hits, 0) << "ship type " << t + 1;
    }
    Globals::restoreInitialState();
}

}  // namespace gs::test

namespace gs::test {

namespace {

// Pixels of a type-5 ship's bright outline; the portal around it never reaches this colour.
int outlinePixels(const std::vector<uint8_t>& px) {
    int n = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        n += px[i] >= 225 && px[i + 1] >= 225 && std::abs(px[i + 2] - 77) <= 30;
    return n;
}

}  // namespace

// A teleporter shown as its life begins: the outline builds up with the body out of a line, so on the first
// frame of the build-up it is nowhere near whole. Set GRIDSTORM_SHOT to keep the half-built picture.
TEST_P(GlPictureTest, AShipsOutlineBuildsUpWithItsBody) {
    Globals::restoreInitialState();
    setSize(320, 240);
    GameObject* cam = world->createObject("Camera");
    cam->transform().setPosition({0, 10, 0});
    cam->transform().setRotation(euler(90, 0, 0));
    cam->addComponent<Camera>()->backgroundColor = {0.01f, 0.01f, 0.03f, 1};
    GameObject* ship = world->instantiate(scene::shipTemplate(5), {0, 2, 0}, glm::quat(1, 0, 0, 0));
    GameObject& model = ship->transform().getChild(0)->gameObject();
    int waited = 0;
    do {
        frames(1);
    } while (!model.activeSelf() && ++waited < 200);
    ASSERT_TRUE(model.activeSelf()) << "the model shows a second after the ship";
    const int first = outlinePixels(pixels);
    std::vector<std::pair<int, std::vector<uint8_t>>> growing;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        growing.emplace_back(outlinePixels(pixels), pixels);
    }
    const int whole = growing.back().first;
    ASSERT_GT(whole, 150);
    EXPECT_LT(first, whole / 3) << "the outline must not be whole when the build-up begins";
    // The picture kept: the first frame with about half the outline.
    const auto half =
        std::find_if(growing.begin(), growing.end(), [&](const auto& g) { return g.first * 5 >= whole * 2; });
    ASSERT_NE(half, growing.end());
    EXPECT_LT(half->first, whole) << "it grows on the way";
    pixels = half->second;
    keepPictureIfAsked();
    Globals::restoreInitialState();
}

}  // namespace gs::test
