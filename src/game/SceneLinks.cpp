#include "game/SceneLinks.h"

#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "platform/core/World.h"
#include "ui/UIManager.h"

namespace links {

namespace {
template <typename T>
T* componentOf(gs::GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}
}  // namespace

GameController* gameController() {
    return componentOf<GameController>(gs::findWithTag(kGameControllerTag));
}

GameController* gameControllerByName() {
    return componentOf<GameController>(gs::find(kGameControllerName));
}

UIManager* screenManager() {
    return componentOf<UIManager>(gs::find(kScreenManagerName));
}

CameraMovement* cameraRig() {
    return componentOf<CameraMovement>(gs::find(kCameraName));
}

gs::GameObject* playerShip() {
    return gs::findWithTag(kPlayerTag);
}

}  // namespace links
