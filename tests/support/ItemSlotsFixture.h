#pragma once
// A level of the real scene played with chosen item slots, and the slots' buttons pressed as a player does.

#include <algorithm>
#include <array>
#include <vector>

#include "game/ItemTable.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {

class ItemSlotsTest : public GameSceneTest {
  protected:
    static constexpr int kEmpty = ItemTable::kEmptySlot;

    // The real scene, the loadout's slots holding `slots`, level `level` started; every item owned.
    void play(std::array<int, 3> slots, int level = 3) {
        loadGame();
        Globals::Rango = 30;
        GameControllerMissions::setMision();  // the targets of that rank
        Globals::ItemsUsed.assign(ItemTable::kChoices, true);
        Globals::Items = {slots[0], slots[1], slots[2]};
        startLevel(level);
        display = world->find("Juego(Clone)");
        ASSERT_NE(display, nullptr);
        menu = display->getComponent<JuegoMenu>();
        ASSERT_EQ(std::vector<int>(Globals::Items.begin(), Globals::Items.end()),
                  std::vector<int>(slots.begin(), slots.end()))
            << "the loadout kept the slots";
    }
    // A finger on item slot k's button.
    void pressSlot(int k) {
        display->getComponent<Canvas>()->layOut();
        press(&menu->ItemsButtons[k]->transform().find("Boton")->gameObject());
    }
    PlayerController* ship() const { return gc()->Player->getComponent<PlayerController>(); }

    GameObject* display = nullptr;
    JuegoMenu* menu = nullptr;
};

}  // namespace gs::test
