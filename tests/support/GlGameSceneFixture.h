#pragma once
// The game's real scene on a world drawn by the GL backend, with saved progress in memory: for picture tests
// of play that draw frames when they choose to.

#include <cstdint>

#include <glm/glm.hpp>

#include "game/Globals.h"
#include "missions/MissionManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/GameScene.h"
#include "support/RenderFixture.h"
#include "support/StaticStateGuard.h"

namespace gs::test {

class GlGameSceneTest : public GlPictureTest {
  protected:
    // A fresh world at `size` with the game loaded and its first frame run, on a save of six lives; nothing
    // is drawn until a test asks.
    void loadRealScene(glm::ivec2 size, uint64_t seed = 3) {
        freshWorld(size);
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        store.deleteAll();
        store.setInt("Vidas", 6);
        gameRandom().seed(seed);
        world->system<InputSystem>();
        world->system<RenderSystem>().setDrawing(false);
        world->loadScene([](World& w) { buildGameScene(w); });
        step(1);
    }
    // n frames of 60 a second, undrawn.
    void step(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(16'667);
    }
    PreferenceStore store;
    StaticStateGuard guard{&store};
};

}  // namespace gs::test
