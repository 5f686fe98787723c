/*
 * Builds the loadout screen: a mission title, a weapon panel, a mission panel, three item slots,
 * and the back and play buttons. An AnteJuegoMenu component goes on the root first, and the
 * widgets it needs later are stored in its fields as they are built. The arrows, shop and play
 * buttons send their presses to the root by method name, so those strings must match methods the
 * menu exposes. The shop buttons are looked up by path at the end, so that step has to follow both
 * panels.
 */
#include "ui/AnteJuegoTemplate.h"

#include "game/SceneLinks.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/AnteJuegoMenu.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/UIManager.h"

namespace ui {

namespace {

// The new object is a child of `parent` and lives in the same world, so it moves and goes with it.
gs::GameObject* make(gs::GameObject& parent, const std::string& name) {
    return parent.world().createObject(name, &parent);
}

// A "<" or ">" arrow sending `method` (with `slot` when it is 0 or more) to the screen.
gs::GameObject* arrow(gs::GameObject& parent, gs::GameObject& screen, const char* name, bool right,
                      glm::vec2 pos, glm::vec2 size, gs::Name method, int slot) {
    // The button is first made with the plain method; a slot of 0 or more then binds it again with
    // that number as argument. The weapon arrows pass -1 and keep the plain call, while the item
    // arrows pass 0 to 2, so one method serves three slots.
    gs::Button* b = neon::button(parent, name, right ? ">" : "<", pos, size, &screen, method, neon::kWhite);
    if (slot >= 0) b->bind(&screen, method, slot);
    return b->gameObject();
}

}  // namespace

gs::TemplateRef anteJuegoTemplate() {
    // The static is set up on the first call, and later calls return the same template.
    static const gs::TemplateRef t = gs::makeTemplate("AnteJuego", [](gs::GameObject& root) {
        neon::area(root);
        auto* menu = root.addComponent<AnteJuegoMenu>();
        menu->parent = &root;

        neon::backdrop(root);

        menu->Mision = neon::label(root, "Mision", "", {0, 300}, {900, 70}, 56, neon::kCyan);

        // The weapons: the camera's frame between the two arrows, the shop's weapons page below.
        gs::GameObject& weapons = *neon::panel(root, "WeaponPanel", {-330, 20}, {480, 460})->gameObject();
        neon::lineLabel(weapons, "Title", textline::Weapons, {0, 195}, {440, 44}, 32, neon::kDim);
        gs::GameObject* view = make(weapons, "Vista");
        auto* frame = view->addComponent<gs::Widget>();
        frame->anchoredPosition = {0, 5};
        frame->sizeDelta = {320, 320};
        menu->weaponView = frame;
        menu->ArrowsSelectorWeapon[0] =
            arrow(weapons, root, "Left", false, {-200, 5}, {56, 110}, "LeftSelectorWeapons", -1);
        menu->ArrowsSelectorWeapon[1] =
            arrow(weapons, root, "Right", true, {200, 5}, {56, 110}, "RightSelectorWeapons", -1);
        // The end of this build finds this button as "WeaponPanel/Shop" and uses the result
        // directly, so the panel's and the button's names must change together with that path.
        neon::lineButton(weapons, "Shop", textline::Shop, {0, -190}, {240, 56}, &root, "OnWeapons",
                         neon::kMagenta);

        // The current missions.
        gs::GameObject& missions = *neon::panel(root, "MissionPanel", {300, 137}, {600, 226})->gameObject();
        neon::lineLabel(missions, "Title", textline::Missions, {0, 83}, {560, 40}, 30, neon::kDim);
        menu->Objetivos = neon::label(missions, "Objetivos", "", {0, -22}, {560, 150}, 22, neon::kWhite);
        // Left and top alignment keep the first mission in place when the text grows by more
        // lines.
        menu->Objetivos->alignment = gs::TextAlign::Left;
        menu->Objetivos->verticalAlignment = gs::VerticalAlign::Top;

        // The three item slots, each between its arrows, the shop's items page below.
        gs::GameObject& slots = *neon::panel(root, "ItemPanel", {300, -115}, {600, 250})->gameObject();
        neon::lineLabel(slots, "Title", textline::Items, {0, 95}, {560, 40}, 30, neon::kDim);
        for (int k = 0; k < 3; ++k) {
            gs::GameObject* slot = make(slots, gs::cat("Slot", k));
            // The slots stand 190 apart around the middle: k = 0, 1, 2 gives x = -190, 0, 190.
            neon::area(*slot, {-190.0f + 190.0f * k, 10});
            gs::Image* icon = make(*slot, "Icon")->addComponent<gs::Image>();
            icon->sizeDelta = {96, 96};
            // The icon is only a picture and must not catch presses.
            icon->raycastTarget = false;
            menu->items[k] = icon->gameObject();
            // A reference, so that the two assignments below land in the menu's own array for this
            // slot and not in a copy.
            auto& arrows = k == 0   ? menu->ArrowsSelectorItem1
                           : k == 1 ? menu->ArrowsSelectorItem2
                                    : menu->ArrowsSelectorItem3;
            arrows[0] = arrow(*slot, root, "Left", false, {-68, 0}, {32, 70}, "LeftSelectorItems", k);
            arrows[1] = arrow(*slot, root, "Right", true, {68, 0}, {32, 70}, "RightSelectorItems", k);
        }
        neon::lineButton(slots, "Shop", textline::Shop, {0, -88}, {240, 50}, &root, "OnItems",
                         neon::kMagenta);
        // Both shop buttons read as refused while the game has no shop to open.
        if (UIManager* ui = links::screenManager(); ui && !ui->Store)
            for (const char* path : {"WeaponPanel/Shop", "ItemPanel/Shop"})
                root.transform().find(path)->gameObject().getComponent<gs::Button>()->refused = true;

        neon::backButton(root, root, {-330, -295});
        neon::lineButton(root, "Play", textline::Play, {300, -295}, {320, 80}, &root, "OnPlay", neon::kCyan);
    });
    return t;
}

}  // namespace ui
