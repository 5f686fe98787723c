#pragma once
// Everything the game keeps class-wide, set back to a fresh start around each test, so no test sees what
// another left behind.

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/ItemTable.h"
#include "missions/MissionManager.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/services/Vibration.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextResources.h"
#include "player/PiedraMistica.h"
#include "services/LenguajeController.h"

namespace gs::test {

// A fixture's member: resets the game state, the mission hub, the items with an effect, the run's language,
// the preference store, the text root, the screen size, the input source, the random sources, the
// vibration service and the window's vertical sync when it is made and again when it goes. A fixture that
// holds game objects resets its world in its own destructor (or TearDown), which runs first, so their
// teardown leaves nothing behind either.
class StaticStateGuard {
  public:
    // `prefs`: the store the test's saved progress lives in, in place of the real one.
    explicit StaticStateGuard(PreferenceStore* prefs = nullptr) {
        resetAll();
        setPrefs(prefs);
    }
    ~StaticStateGuard() { resetAll(); }
    StaticStateGuard(const StaticStateGuard&) = delete;
    StaticStateGuard& operator=(const StaticStateGuard&) = delete;

  private:
    static void resetAll() {
        Input::setSource(nullptr);
        Input::reset();
        setPrefs(nullptr);
        setTextResourceRoot({});
        Screen::width = 1280, Screen::height = 720;
        LenguajeController::languageForRun.reset();
        ItemTable::resetEffects();
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        CrystalAnimation::recogidos = 0;
        resetRandomSources();
        setVibration(nullptr);
        offlineVibration().reset();
        Application::setVSyncCount(1);
    }
};

}  // namespace gs::test
