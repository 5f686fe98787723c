#pragma once
// The menu autopilot: walks the menus as a player would (main menu, the level map's mode, the highest level
// the map lets it start, play on the loadout, and on the result screen the next level or a retry), pressing
// the buttons with a pointer at their place on the screen; on a map with no level to start it says so and the
// run ends. In play it resumes from the pause menu once the game has the focus again. Once a run, when the
// gems and the rank buy a weapon above the equipped one, or the gems, rank and crystals exchanged buy the
// helper drone or the mirror clone, it goes to the shop from the main menu first and buys the first such
// weapon, then those allies, which the loadout then puts in its empty item slots. Once a run, too, when the
// gems, the rank and the crystals exchanged (with those it holds) buy the first item that opens the next
// locked batch of levels, it goes from the level map back to the shop, trades its crystals for gems on the
// lives page where that is what the item waits for, and buys the item.

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/SceneLinks.h"
#include "platform/core/World.h"

class UIManager;

class MenuAutopilot {
  public:
    // `wholeRoad` false: a level started directly, where only the pause menu is answered.
    explicit MenuAutopilot(bool wholeRoad = true) : wholeRoad_(wholeRoad) {}
    // Once a frame, after the frame's updates.
    void frame();
    // On the level map with no level it can start: there is nothing left for it to play.
    bool gaveUp() const { return gaveUp_; }

  private:
    // The button `path` under `screen`, pressed where it shows; false when there is none to press.
    bool press(gs::GameObject& screen, const std::string& path);
    void choose(gs::GameObject& screen);
    // In the shop: steps the carousel to the weapon to buy, buys it, and goes back.
    void shop(gs::GameObject& screen);
    // On the loadout: a press bringing an ally bought in this run into an empty slot; false when none is left
    // to make.
    bool slotAlly(gs::GameObject& screen);
    // In the shop, with no weapon to buy: trades crystals where the item waits for them, then shows the
    // item and buys it; true for the press on its buy button.
    bool shopItem(gs::GameObject& screen, int item);

    void answerPause(gs::GameObject& display);
    UIManager* screenManager();

    // Held between frames rather than searched for by name each time.
    gs::NamedObject screens_{links::kScreenManagerName}, canvas_{links::kCanvasName};
    bool wholeRoad_ = true;
    bool fingerDown_ = false;
    glm::vec2 at_{0, 0};
    const gs::GameObject* screen_ = nullptr;
    float screenSince_ = 0;
    float lastPress_ = -1;
    std::string lastPath_;  // the last press on the screen shown
    bool shopVisited_ = false;
    bool itemShopVisited_ = false, toItemShop_ = false;  // once a run; on the way back from the level map
    int amountAtLastArrow_ = -1;
    int weaponAtLastArrow_ = -1;
    std::vector<int> bought_;  // the allies bought in this run
    std::set<int> slotsTried_;
    bool gaveUp_ = false;
};

// The autopilot's hand on the in-play display: presses each item button that is ready (shown, not cooling
// down) where it shows, one press at a time, while the level runs.
class ItemAutopilot {
  public:
    // Once a frame, after the frame's updates.
    void frame();

  private:
    gs::NamedObject display_{"Juego(Clone)"};
    bool fingerDown_ = false;
    glm::vec2 at_{0, 0};
    float lastPress_ = -1;
};
