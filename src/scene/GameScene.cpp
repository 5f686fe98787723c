#include "scene/GameScene.h"

#include "effects/VideoBloom.h"
#include "enemies/poolCreator.h"
#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/GameControllerMissions.h"
#include "missions/Logros.h"
#include "missions/MissionManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "player/MovToOrigin.h"
#include "scene/Arena.h"
#include "scene/BombFieldTemplate.h"
#include "scene/BossTemplates.h"
#include "scene/EffectTemplates.h"
#include "scene/GridTemplate.h"
#include "scene/ItemTemplates.h"
#include "scene/PickupTemplates.h"
#include "scene/PlayBackdrops.h"
#include "scene/PlayerTemplate.h"
#include "scene/PowerUpTemplates.h"
#include "scene/Sounds.h"
#include "scene/SpeedTemplate.h"
#include "scene/WeaponPreviews.h"
#include "scene/WhirlpoolTemplate.h"
#include "services/Ad.h"
#include "services/AudioManager.h"
#include "services/LenguajeController.h"
#include "services/ServiceCards.h"
#include "services/SocialScirpt.h"
#include "services/Store.h"
#include "ui/AnteJuegoTemplate.h"
#include "ui/GameOverMenuTemplate.h"
#include "ui/GameWonMenuTemplate.h"
#include "ui/ItemIcons.h"
#include "ui/JuegoTemplate.h"
#include "ui/MenuModoJuegoTemplate.h"
#include "ui/MenuNivelesTemplate.h"
#include "ui/MenuPrincipalTemplate.h"
#include "ui/RankBadges.h"
#include "ui/StonesMenu.h"
#include "ui/StoreTemplate.h"
#include "ui/UIManager.h"

namespace {

// The camera hangs in a rig: the rig moves (and hangs from the player ship in play), the camera looks
// straight down from it. It starts in the main menu's pose.
VideoBloom* buildCameraRig(gs::World& world) {
    gs::GameObject* rig = world.createObject("Camera Rig");
    gs::GameObject* cam = world.createObject(links::kCameraName, rig);
    cam->setTag("MainCamera");
    cam->transform().setLocalRotation(gs::euler(90, 0, 0));
    auto* camera = cam->addComponent<gs::Camera>();
    camera->backgroundColor = {0.01f, 0.01f, 0.04f, 1};
    camera->cullingMask &= ~(1u << scene::kWeaponPreviewLayer);  // the loadout's models have their own
    auto* movement = cam->addComponent<CameraMovement>();
    movement->parent = &rig->transform();
    movement->cam = camera;
    scene::buildWormhole(*cam, *movement);
    const glm::vec3 menu = movement->RotationAndPosition[0];
    rig->transform().setPosition({menu.y, menu.z, 0});
    camera->fieldOfView = movement->ViewInMenu;
    // The neon glow: bright lines gathered at a quarter of the size (software GL pays for every full-size
    // pass) and given a soft halo in their own hue. The game's flow sets how strong it is.
    auto* bloom = cam->addComponent<VideoBloom>();
    bloom->Threshold = 0.3f;
    bloom->MasterAmount = 2;
    bloom->HighQuality = false;
    return bloom;
}

}  // namespace

void buildGameScene(gs::World& world) {
    world.createObject("Globals")->addComponent<Globals>();
    // After the game state: loading the progress sets the language the texts are read in.
    world.createObject("Lenguaje")->addComponent<LenguajeController>();
    AudioManager* audio = scene::buildAudio(world);
    // After the game state, whose rank and saved data the mission draw reads.
    world.createObject("Missions")->addComponent<MissionManager>();
    scene::buildBackdrop(world);
    gs::GameObject* grid = scene::buildGrid(world);
    scene::buildArenaWalls(world);
    VideoBloom* bloom = buildCameraRig(world);

    // Every screen is a copy placed under this canvas; the in-play display's template joins the manager's.
    gs::GameObject* canvas = world.createObject(links::kCanvasName);
    canvas->addComponent<gs::Canvas>();
    auto* screens = world.createObject(links::kScreenManagerName)->addComponent<UIManager>();
    screens->Canvas = canvas;
    screens->Particles = scene::buildMenuWave(world, *grid);
    screens->AM = audio;
    // The game services sit on the screen manager's first child.
    gs::GameObject* social = world.createObject("Social", screens->gameObject());
    social->addComponent<SocialScirpt>();
    social->addComponent<Logros>();
    screens->MenuPrincipal = ui::menuPrincipalTemplate();
    screens->MenuModoJuego = ui::menuModoJuegoTemplate();
    screens->MenuNiveles = ui::menuNivelesTemplate();
    screens->AnteJuego = ui::anteJuegoTemplate();
    const scene::WeaponPreviews previews = scene::buildWeaponPreviews(world);
    screens->camaraWeaponsAntejuegoMenu = previews.camera;
    screens->WeaponsAM = previews.container;
    const scene::ShopWeaponPreviews shopPreviews = scene::buildShopWeaponPreviews(world);
    screens->camaraWeaponsMenu = shopPreviews.camera;
    screens->WeaponsWM = shopPreviews.container;
    screens->ParticlescamaraWeaponsMenu = shopPreviews.particles;
    screens->PlexusMain = scene::buildPlexus(world);
    screens->ParticlesInGame = scene::buildPlayParticles(world);
    screens->Store = scene::storeTemplate();
    screens->Juego = scene::juegoTemplate();
    screens->GameWonMenu = ui::gameWonMenuTemplate();
    screens->GameOverMenu = ui::gameOverMenuTemplate();
    screens->RangoSprites = ui::drawRankBadges();
    screens->ItemsSprites = ui::drawItemIcons();
    gs::GameObject* ads = world.createObject("Ads");
    auto* ad = ads->addComponent<Ad>();
    ads->addComponent<Uads>();
    // What the offline services show, over every screen.
    world.createObject("ServiceCards")->addComponent<ServiceCards>();

    gs::GameObject* gcObject = world.createObject(links::kGameControllerName);
    gcObject->setTag(links::kGameControllerTag);
    auto* gc = gcObject->addComponent<GameController>();
    gc->camara = bloom;
    gc->anuncios = ad;
    gc->UImanager = screens;
    gc->misiones = gcObject->addComponent<GameControllerMissions>();
    gc->todos = {scene::enemyManagerTemplate()};
    gc->exposion = scene::playerExplosionTemplate();
    gc->animFlare = scene::buildWinFlare(world);
    const scene::Portal portal = scene::buildPortal(world);
    gc->Jefes[0] = scene::boss1Template();
    gc->Jefes[1] = scene::boss2Template();
    gc->Jefes[2] = scene::boss3Template();
    gc->Jefes[3] = scene::boss4Template();
    gc->Jefes[4] = scene::boss5Template();
    gc->Jefes[5] = scene::boss6Template();
    gc->Jefes[6] = scene::boss7Template();
    gc->Jefes[7] = scene::boss8Template();
    gc->Jefes[8] = scene::boss9Template();
    scene::buildItemObjects(world, *gc);
    scene::buildPickupObjects(world, *gc);
    scene::buildWhirlpool(world, *gc);
    scene::buildBombField(world, *gc);

    // Shown by each level start and revival.
    gs::GameObject* player = world.instantiate(scene::playerTemplate());
    player->setName(links::kPlayerName);
    gc->Player = player;
    for (poolCreator* pool : scene::playerShotPools(*player)) gc->shooters.emplace_back(pool);
    scene::buildAllies(world, *gc, *player);
    if (auto* flyOut = player->getComponent<MovToOrigin>()) {
        flyOut->portal = portal.animator;
        flyOut->particulas = portal.burst;
    }
    scene::buildSpeedObjects(world, *gc);
    if (gs::GameObject* cam = world.find(links::kCameraName))
        if (auto* rig = cam->getComponent<CameraMovement>()) rig->player = player;
    // The store and the lives timer run for the whole game, whichever screen shows; the shop's lives page
    // shows them.
    world.createObject("StoreCode")->addComponent<Store>();
    world.createObject("LivesTimer")->addComponent<StonesMenu>();
}
