/*
 * Shows one shop page at a time. The first page comes from the screen manager's request, the tabs
 * and the three show methods pick others, and all of them end in showPage, which switches the
 * pages, recolours the tabs and tells the manager whether weapons are showing. The shop helpers at
 * the top change a widget's look and skip a null object or an absent component.
 */
#include "ui/StoreMenu.h"

#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/UIManager.h"

GS_METHODS(StoreMenu, GS_METHOD(showWeapons), GS_METHOD(showItems), GS_METHOD(showStones), GS_METHOD(OnTab))

namespace shop {

void paint(gs::GameObject* o, const gs::Color& c) {
    if (!o) return;
    if (auto* image = o->getComponent<gs::Image>()) image->color = c;
    if (auto* text = o->getComponent<gs::Text>()) text->color = c;
    // A button tints its own picture every frame: the colour must be the button's too.
    if (auto* button = o->getComponent<gs::Button>()) button->normalColor = button->disabledColor = c;
}

void animate(gs::GameObject* o, bool on) {
    if (auto* anim = o ? o->getComponent<gs::Animator>() : nullptr) anim->setEnabled(on);
}

void setFlag(gs::GameObject* o, gs::Name flag, bool on) {
    if (auto* anim = o ? o->getComponent<gs::Animator>() : nullptr) anim->setBool(flag, on);
}

}  // namespace shop

void StoreMenu::start() {
    if (!UIManager) UIManager = links::screenManager();
    const int asked = UIManager ? UIManager->StoreMenu : 0;
    gs::log(gs::cat("wsm: ", asked));
    // Any request other than 1 or 2 falls back to weapons, which keeps the index within the three
    // pages.
    showPage(asked == 2 ? 2 : asked == 1 ? 1 : 0);
}

void StoreMenu::showWeapons() {
    showPage(0);
}
void StoreMenu::showItems() {
    showPage(1);
}
void StoreMenu::showStones() {
    showPage(2);
}

void StoreMenu::OnTab(int page) {
    if (page < 0 || page > 2 || ui::isLeaving(gameObject())) return;
    if (UIManager) UIManager->Click(false);
    showPage(page);
}

void StoreMenu::showPage(int page) {
    // The number indexes menus unchecked below, so callers must pass 0 to 2; OnTab tests its
    // argument for that reason.
    page_ = page;
    if (UIManager) UIManager->ShowWeapons(page == 0);
    for (int k = 0; k < 3; ++k) {
        gs::setShown(menus[k].get(), k == page);
        shop::paint(tabs[k].get(), k == page ? neon::kCyan : neon::kDim);
    }
    if (menus[page]) menus[page]->transform().setAsLastSibling();
}
