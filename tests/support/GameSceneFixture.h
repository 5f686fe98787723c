#pragma once
// The game's real scene on a headless world, with saved progress in memory, for tests of play.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/CreatorManager.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"
#include "ui/UIManager.h"

namespace gs::test {

class GameSceneTest : public WorldTest {
  protected:
    GameSceneTest() { gameRandom().seed(7); }
    ~GameSceneTest() override { world.reset(); }

    // Builds the scene and runs its first frame (every start-up done).
    void loadGame() {
        world->system<InputSystem>();  // as the runner has it: the sticks and the autopilot reach the ship
        world->system<RenderSystem>().setDrawing(false);  // and, headless, collects nothing to draw
        world->loadScene([](World& w) { buildGameScene(w); });
        frames(1);
    }
    // Starts `level` the way the level map, the loadout and the play button do, and lets play begin.
    void startLevel(int level) {
        run::launchLevel(level);
        frames(4);  // the loadout, play, and the in-play display's own start (which zeroes the points)
        ASSERT_EQ(gc()->levelStarted(), level);
    }
    // A level with its director sent away (see quietLevel).
    void startQuietLevel(int level) {
        startLevel(level);
        quietLevel();
    }
    GameController* gc() const {
        GameObject* g = world->findWithTag(links::kGameControllerTag);
        return g ? g->getComponent<GameController>() : nullptr;
    }
    UIManager* screens() const { return world->find(links::kScreenManagerName)->getComponent<UIManager>(); }
    // The screen copied from template `name`, and the object at `path` under a screen (null for none).
    GameObject* screen(const std::string& name) const { return world->find(name + "(Clone)"); }
    GameObject* at(GameObject* root, const std::string& path) const {
        Transform* t = root ? root->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // A finger on `button`'s centre, down and up, as a player presses it.
    void press(GameObject* button) {
        ASSERT_NE(button, nullptr);
        world->find("Canvas")->getComponent<Canvas>()->layOut();
        const glm::vec2 at = button->getComponent<Button>()->screenCenter();
        Input::pushPointer({9, PointerPhase::Down, at});
        frames(1);
        Input::pushPointer({9, PointerPhase::Up, at});
        frames(1);
    }
    void seconds(float s) { frames(static_cast<int>(s * 50 + 0.5f)); }
    // Waits up to `within` seconds for the loadout and presses its play button.
    void playFromLoadout(float within = 10) {
        GameObject* loadout = nullptr;
        for (int f = 0; f < static_cast<int>(within * 50) && !loadout; ++f) {
            frames(1);
            loadout = world->find("AnteJuego(Clone)");
        }
        ASSERT_NE(loadout, nullptr) << "no loadout opened";
        frames(1);
        press(&loadout->transform().find("Play")->gameObject());
    }

    // The level's director sent away: no ship comes, so only the test decides deaths and points.
    void quietLevel() {
        gc()->endDirector();
        // Ships the director asked for before it ended stay away too: only the test ends a life.
        if (CreatorManager* creator = gc()->manager.get()) {
            creator->stopAllSequences();
            creator->ListaParametroEnCola.clear();
            creator->enCola = true;
        }
        // What it already sent leaves as the arena's clearing takes ships: at once, unrewarded.
        Globals::Destruir = true;
        frames(1);
        Globals::Destruir = false;
    }
    // Mission number n current in the hub's first slot.
    static void makeCurrent(int n) {
        MissionManager::Misiones[n - 1] = true;
        MissionManager::idMisionesActuales = {n - 1, -1, -1};
        MissionManager::MissionSubscription(n - 1);
    }
    // Mission number n is among the level's won ones.
    static bool won(int n) {
        const auto& done = MissionManager::MisionesCompletas;
        return std::find(done.begin(), done.end(), n - 1) != done.end();
    }
    // What mission number n paid in the level, 0 when it was not won.
    static int rewardOf(int n) {
        const auto& done = MissionManager::MisionesCompletas;
        const auto it = std::find(done.begin(), done.end(), n - 1);
        return it == done.end()
                   ? 0
                   : MissionManager::ExperienciaPorMision[static_cast<size_t>(it - done.begin())];
    }

    PreferenceStore store;
    StaticStateGuard guard{&store};  // after the store: the store is handed out only while it lives
};

}  // namespace gs::test
