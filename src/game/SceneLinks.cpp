/*
 * Looks up the scene's shared objects afresh on each call, by tag or by name, and gives back
 * either the object or one component on it. No result is kept between calls, so callers must be
 * ready for null.
 */
#include "game/SceneLinks.h"

#include "services/AudioManager.h"

#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "platform/core/World.h"
#include "ui/UIManager.h"

namespace links {

namespace {
template <typename T>
T* componentOf(gs::GameObject* object) {
    // A failed find comes out as null here instead of a call through a null pointer.
    return object ? object->getComponent<T>() : nullptr;
}
}  // namespace

GameController* gameController() {
    // Interned once: some callers look every physics step.
    static const gs::Name tag(kGameControllerTag);
    return componentOf<GameController>(gs::findWithTag(tag));
}

GameController* gameControllerByName() {
    return componentOf<GameController>(gs::find(kGameControllerName));
}

gs::GameObject* screenManagerObject() {
    return gs::find(kScreenManagerName);
}

UIManager* screenManager() {
    return componentOf<UIManager>(screenManagerObject());
}

gs::GameObject* cameraObject() {
    return gs::find(kCameraName);
}

AudioManager* audioManager() {
    return componentOf<AudioManager>(gs::find(kAudioManagerName));
}

CameraMovement* cameraRig() {
    return componentOf<CameraMovement>(cameraObject());
}

gs::GameObject* playerShip() {
    // Only the tag is kept; the search runs each time, because the ship comes and goes.
    static const gs::Name tag(kPlayerTag);
    return gs::findWithTag(tag);
}

}  // namespace links
