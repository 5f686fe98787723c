#pragma once
// The shop screen: its weapons, items and lives pages, one shown at a time, opened on the page the screen
// manager was asked for.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Name.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class UIManager;
namespace gs {
class GameObject;
}

class StoreMenu : public gs::Component {
    GS_COMPONENT(StoreMenu, gs::Component)
  public:
    // The weapons, items and lives pages, in that order.
    std::array<gs::Ref<gs::GameObject>, 3> menus;
    // The pages' tabs, in the same order; the shown page's tab is lit.
    std::array<gs::Ref<gs::GameObject>, 3> tabs;
    gs::Ref<::UIManager> UIManager;

    void showWeapons();
    void showItems();
    void showStones();
    // The tabs' handler: page 0, 1 or 2, with the accept click.
    void OnTab(int page);
    // The page shown now (0 to 2).
    int page() const { return page_; }

  protected:
    void start() override;

  private:
    void showPage(int page);
    int page_ = 0;
};

// What the shop's pages share: tinting a widget whole (its picture, its text and, for a button, the tint it
// keeps itself), switching its look's animation, and a look's flag.
namespace shop {
void paint(gs::GameObject* o, const gs::Color& c);
void animate(gs::GameObject* o, bool on);
void setFlag(gs::GameObject* o, gs::Name flag, bool on);
}  // namespace shop
