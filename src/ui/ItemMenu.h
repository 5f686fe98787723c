#pragma once
// The shop's items page: a row per item, the shown item's picture, name, description, the crystals and rank
// it needs, its price and the buy button.

#include <array>
#include <string>

#include "game/ItemTable.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"

class UIManager;
namespace gs {
class GameObject;
class Text;
}  // namespace gs

class ItemMenu : public gs::Component {
    GS_COMPONENT(ItemMenu, gs::Component)
  public:
    std::array<gs::Ref<gs::GameObject>, ItemTable::kCount> itemsList;
    // A frame per row; its child 0 lights briefly after a purchase.
    std::array<gs::Ref<gs::GameObject>, ItemTable::kCount> itemsList_cuadrado;
    gs::Ref<gs::GameObject> itemShow;
    // The buy button, its price text and its gem icon.
    std::array<gs::Ref<gs::GameObject>, 3> BuyButon;
    // The needed rank's number and badge.
    std::array<gs::Ref<gs::GameObject>, 2> RangoNecesario;
    gs::Ref<gs::Text> itemName, itemDescipcion, Crystales;
    // Says the shown item is the player's, where the buy button stood.
    gs::Ref<gs::GameObject> ownedLabel;
    gs::Ref<::UIManager> UIManager;

    std::array<std::string, ItemTable::kCount> nombreItems, descripcion;
    std::array<double, ItemTable::kCount> itemPrecio{};
    std::array<int, ItemTable::kCount> idNiveles{}, CantidadCrystales{};
    gs::Color DisableColor{0.5f, 0.5f, 0.55f, 1};
    gs::Color DisableColorButton{0.78f, 0.78f, 0.78f, 0.5f};
    std::array<gs::Color, 2> NormalBuyBotonColor{};
    int idItem = 0;

    void OnClickonItem(int id_Item);
    void OnBuyItem();
    void CuadradoItemAnimator();
    void ItemShowAnimator();

    // Whether item `id` cannot be bought here: too low a rank, too few crystals exchanged, or an item whose
    // effect the game does not have yet.
    bool isLocked(int id) const;
    // An item's price as the button shows it: thousands as a decimal number with "K" from 1000 on.
    static std::string priceText(double price);

  protected:
    void start() override;
    // The page shown again (the lives page's exchange may have opened rows meanwhile).
    void onEnable() override;

  private:
    void showItem(int id);
    // Greys the locked rows and gives the others back their own colours, from the rank and the crystals
    // exchanged as they are now.
    void paintRows();
    // Each row's and frame's colour as the template made them, for a row that opens.
    std::array<gs::Color, ItemTable::kCount> rowColor_{}, frameColor_{};
    bool started_ = false;
    int highlighted_ = -1;  // the row lit by the last purchase
};
