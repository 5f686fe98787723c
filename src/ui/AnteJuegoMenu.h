#pragma once
// The loadout between the level map and play: the level's mission title and the current missions, a
// carousel of the owned weapons (their models seen through a camera of their own), three item slots with
// arrows, the way to the shop's weapons and items pages, and the play button. Its choices go straight into
// Globals::Weapon and Globals::Items; nothing is saved here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ItemTable.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"

class UIManager;
namespace gs {
class GameObject;
class InputField;
class Text;
class Toggle;
class Widget;
}  // namespace gs

namespace loadout {

// The items a slot may hold, ascending: the owned items the game can use in play, and the empty slot last.
std::vector<int> offeredItems();
// The owned weapons, ascending; weapon 0 when the save owns none.
std::vector<int> ownedWeapons();
// The slots as the screen shows them: an item not offered, or one another slot already holds (other than the
// empty slot), reads as empty.
std::array<int, 3> readSlots(const std::vector<int>& items, const std::vector<int>& offered);
// What slot `slot` holds after a step right (+1) or left (-1) through the offered items no other slot holds,
// in id order; -1 when the step is refused (no item further that way).
int itemStep(const std::array<int, 3>& slots, int slot, int direction, const std::vector<int>& offered);
// "Mission 07" / "Mision 07", "Mission 12", "Mission Infinite" for level -1; empty in a language the game
// lacks.
std::string missionTitle(int level, int language);
// One line per mission text: "- ", the text, a line break; an empty text (a free slot) gives none.
std::string missionLines(const std::vector<std::string>& texts);
// A whole number typed into a debug field: digits with an optional leading minus and nothing else, within
// an int; anything else is none.
std::optional<int> wholeNumber(std::string_view text);

}  // namespace loadout

class AnteJuegoMenu : public gs::Component {
    GS_COMPONENT(AnteJuegoMenu, gs::Component)
  public:
    gs::Ref<::UIManager> UIM;
    std::vector<int> WeaponsList;
    std::vector<int> ItemList;
    int selector = 0;
    float DeltaScroll = 30;
    float value = 0;
    bool onCorutineWeapons = false;
    gs::Color DisableColor{0.35f, 0.38f, 0.49f, 0.5f};
    std::array<gs::Ref<gs::GameObject>, 2> ArrowsSelectorWeapon, ArrowsSelectorItem1, ArrowsSelectorItem2,
        ArrowsSelectorItem3;
    std::array<gs::Ref<gs::GameObject>, 3> items;
    gs::Ref<gs::GameObject> Weapons;
    gs::Ref<gs::GameObject> parent;
    gs::Ref<gs::Text> Mision, Objetivos;
    std::array<int, 3> SelectorItems{ItemTable::kEmptySlot, ItemTable::kEmptySlot, ItemTable::kEmptySlot};
    // Where on the screen the weapon camera shows its models.
    gs::Ref<gs::Widget> weaponView;

    void RightSelectorWeapons();
    void LeftSelectorWeapons();
    void RightSelectorItems(int id);
    void LeftSelectorItems(int id);
    void OnWeapons();
    void OnItems();
    void OnPlay();
    void InactiveWeaponsCamera();

    // Debug controls for trying the result screens: random points and star thresholds for the chosen
    // level, or ones typed in; a field that does not hold a whole number changes nothing.
    void Prueba();
    void PruebaEstrellas(gs::InputField* field);
    void PruebaEstrellas1(gs::InputField* field);
    void PruebaEstrellas2(gs::InputField* field);
    void PruebaPuntos(gs::InputField* field);
    void PruebasEnUI(gs::Toggle* toggle);
    void setImageRango();

  protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    void stepWeapon(int direction);
    void stepItem(int slot, int direction);
    void showPreview(int weapon, bool on);
    void showItem(int slot);
    void colourWeaponArrows();
    void colourItemArrows();
    void writeTexts();
    void click(bool refused);
    void leaveForShop(int page);
    gs::Sequence scroll();
    gs::Sequence fadeOutTo(int page);
    std::array<gs::Ref<gs::GameObject>, 2>& itemArrows(int slot);
    void setStarThreshold(int star, const gs::InputField* field);
};
