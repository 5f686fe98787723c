#include "run/LevelLaunch.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/LevelTable.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "ui/AnteJuegoMenu.h"
#include "ui/MenuNiveles.h"
#include "ui/UIManager.h"

namespace {

// Rides on the game controller's object for the two frames of a direct start.
class LevelLauncher : public gs::Component {
    GS_COMPONENT(LevelLauncher, gs::Component)
  public:
    int level = 1;

  protected:
    void start() override { startSequence(run()); }

  private:
    gs::Sequence run() {
        co_await gs::nextFrame();  // the game controller's own start-up has run by now
        auto* gc = gameObject()->getComponent<GameController>();
        if (!gc) co_return;
        Globals::Nivel = level;
        gc->ActivarRemolino();
        // Through the screen manager where the scene has one, so the loadout and the in-play display open.
        UIManager* screens = links::screenManager();
        if (screens) {
            // The start-up's main menu leaves as it would under a player's press, so it never shows over
            // play.
            if (gs::GameObject* open = screens->clone.get()) gs::destroy(open);
            screens->OnAnteJuego();
        } else {
            gc->CambioDeCamara(4);
            gc->CrearTodos();
        }
        co_await gs::nextFrame();
        if (screens) {
            // The loadout's play button, taking the loadout as it stands.
            gs::GameObject* screen = screens->clone.get();
            if (auto* loadout = screen ? screen->getComponent<AnteJuegoMenu>() : nullptr)
                loadout->OnPlay();
            else
                screens->OnPlay();
        } else {
            gc->CambioDeCamara(-1);
            gc->PlayTime();
        }
        gs::destroy(this);
    }
};
GS_METHODS(LevelLauncher)

}  // namespace

namespace run {

std::optional<std::string> levelStartProblem(int level) {
    if (level < 1 || level > LevelTable::kLevels)
        return gs::cat("level ", level, " does not exist: levels go from 1 to ", LevelTable::kLevels);
    GameController* gc = links::gameController();
    if (!gc) return std::string("this scene has no game controller");
    return gc->levelProblem(level);
}

std::optional<int> highestStartableLevel() {
    for (int level = LevelTable::kLevels; level >= 1; --level)
        if (MenuSelectorNiveles::levelOpen(level)) return level;
    return std::nullopt;
}

void launchLevel(int level) {
    if (GameController* gc = links::gameController())
        gc->gameObject()->addComponent<LevelLauncher>()->level = level;
}

}  // namespace run
