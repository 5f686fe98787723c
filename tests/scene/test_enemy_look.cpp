// Ships of all five types in formation, as the test creators make them, drawn from above.

#include "enemies/CreatorManager.h"
#include "game/Globals.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderFixture.h"
#include "scene/Arena.h"

namespace gs::test {

// Set GRIDSTORM_SHOT to a PNG path to keep the picture and look at it.
TEST_F(GlRenderTest, ShipsOfAllFiveTypesShowInTheirColours) {
    Globals::restoreInitialState();
    setSize(640, 360);
    GameObject* cam = world->createObject("Camera");
    cam->transform().setPosition({0, 110, 0});
    cam->transform().setRotation(euler(90, 0, 0));  // straight down on the play plane
    cam->addComponent<Camera>()->backgroundColor = {0.01f, 0.01f, 0.03f, 1};
    world->createObject("Player")->setTag("Player");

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
    const glm::ivec3 colours[5] = {{77, 255, 134}, {77, 230, 255}, {255, 96, 77}, {255, 115, 255}, {255, 255, 77}};
    for (int t = 0; t < 5; ++t) {
        int hits = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) hits += near(at(x, y), colours[t], 50);
        EXPECT_GT(hits, 0) << "ship type " << t + 1;
    }
    Globals::restoreInitialState();
}

}  // namespace gs::test
