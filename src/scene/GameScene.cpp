#include "scene/GameScene.h"

#include "effects/PerlinNoisePlane.h"
#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "scene/Arena.h"
#include "scene/PlayerTemplate.h"
#include "services/Ad.h"
#include "services/AudioManager.h"
#include "ui/UIManager.h"

namespace {

// The play view: high above the arena, tilted so the far wall is in sight.
gs::Bloom* buildMainCamera(gs::World& world) {
    gs::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 230, -60});
    cam->transform().setRotation(gs::euler(75, 0, 0));
    auto* camera = cam->addComponent<gs::Camera>();
    camera->backgroundColor = {0.01f, 0.01f, 0.04f, 1};
    camera->fieldOfView = 50;
    return cam->addComponent<gs::Bloom>();
}

}  // namespace

void buildGameScene(gs::World& world) {
    world.createObject("Globals")->addComponent<Globals>();
    world.createObject("AudioManager")->addComponent<AudioManager>();
    gs::GameObject* grid = world.createObject("Grid");
    grid->setTag("PN");
    grid->addComponent<PerlinNoisePlane>();
    scene::buildArenaWalls(world);
    gs::Bloom* bloom = buildMainCamera(world);

    auto* screens = world.createObject("UI Manager")->addComponent<UIManager>();
    gs::GameObject* ads = world.createObject("Ads");
    auto* ad = ads->addComponent<Ad>();

    gs::GameObject* gcObject = world.createObject("GameController");
    gcObject->setTag("GameController");
    auto* gc = gcObject->addComponent<GameController>();
    gc->camara = bloom;
    gc->anuncios = ad;
    gc->UImanager = screens;
    gc->todos = {scene::enemyManagerTemplate()};

    // Shown by each level start and revival.
    gs::GameObject* player = world.instantiate(scene::playerTemplate());
    player->setName("Player");
    gc->Player = player;
    for (poolCreator* pool : scene::playerShotPools(*player)) gc->shooters.emplace_back(pool);
}
