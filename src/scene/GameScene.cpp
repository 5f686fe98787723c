#include "scene/GameScene.h"

#include "game/Globals.h"
#include "platform/core/World.h"

void buildGameScene(gs::World& world) {
    gs::GameObject* state = world.createObject("Globals");
    state->addComponent<Globals>();
}
