#pragma once
// The two scene objects most small fixtures need without the whole scene: the game controller, found by
// its tag, and the camera rig.

#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace gs::test {

// The object "GameController", tagged as every part of play looks for it, with its controller.
inline GameController* buildGameController(World& world) {
    GameObject* g = world.createObject(links::kGameControllerName);
    g->setTag(links::kGameControllerTag);
    return g->addComponent<GameController>();
}

// "Camera Rig" (under `parent` when there is one) with its child "Camera": the camera and the movement that
// carries the rig.
struct CameraRig {
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
    CameraMovement* movement = nullptr;
};
inline CameraRig buildCameraRig(World& world, GameObject* parent = nullptr) {
    CameraRig r;
    r.rig = world.createObject("Camera Rig", parent);
    GameObject* camObject = world.createObject(links::kCameraName, r.rig);
    r.camera = camObject->addComponent<Camera>();
    r.movement = camObject->addComponent<CameraMovement>();
    r.movement->parent = &r.rig->transform();
    return r;
}

}  // namespace gs::test
