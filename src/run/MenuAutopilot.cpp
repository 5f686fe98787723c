#include "run/MenuAutopilot.h"

#include <algorithm>
#include <optional>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/ItemTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/LevelLaunch.h"
#include "ui/ItemMenu.h"
#include "ui/JuegoMenu.h"
#include "ui/MenuNiveles.h"
#include "ui/UIManager.h"
#include "ui/VentanaEmergente.h"
#include "ui/WeaponMenu.h"

namespace {

// A screen is read for a while (its fade done) before a press, and presses come no faster than a hand's.
constexpr float kLookAtScreen = 0.6f, kBetweenPresses = 0.4f;
constexpr int kFinger = 11, kItemFinger = 12;

bool shown(gs::GameObject& screen, const char* path) {
    gs::Transform* t = screen.transform().find(path);
    return t && t->gameObject().activeInHierarchy();
}

// The first weapon above the equipped one that the player can buy now, or -1.
int weaponToBuy(const UIManager& ui) {
    for (int id = Globals::Weapon + 1; id < static_cast<int>(ui.precio_Weapons.size()); ++id) {
        const bool owned = static_cast<size_t>(id) < Globals::Weapons.size() && Globals::Weapons[id];
        if (!owned && Globals::Rango >= ui.idNiveles_Weapons[id] && Globals::Gemas >= ui.precio_Weapons[id])
            return id;
    }
    return -1;
}

// The allies, the helper drone and the mirror clone, in the order they are bought.
constexpr int kAllies[] = {2, 8};

bool ownsItem(int id) {
    return static_cast<size_t>(id) < Globals::ItemsUsed.size() && Globals::ItemsUsed[id];
}

// Whether `id` is on sale, not owned, and the gems, the rank and `crystals` (those exchanged, or those
// counting the crystals held too) buy it now.
bool affords(const UIManager& ui, int id, int crystals) {
    const auto i = static_cast<size_t>(id);
    return !ownsItem(id) && ItemTable::hasEffect(id) && Globals::Rango >= ui.idNiveles_Items[i] &&
           Globals::Gemas >= ui.itemPrecio[i] && crystals >= ui.CantidadCrystales_Items[i];
}

// The first ally not owned that the gems, the rank and the crystals exchanged buy now, or -1.
int allyToBuy(const UIManager& ui) {
    for (const int id : kAllies)
        if (affords(ui, id, Globals::CrystalesCambiados)) return id;
    return -1;
}

// The first item on sale that opens the next locked batch of levels and that the gems, the rank and the
// crystals exchanged, counting those held, buy now; or -1.
int itemToBuy(const UIManager& ui) {
    for (int b = 1; b < 5; ++b) {
        if (batchOpen(b)) continue;
        for (const int id : {b == 4 ? 8 : 2 * b, b == 4 ? 8 : 2 * b + 1})
            if (affords(ui, id, Globals::CrystalesCambiados + Globals::Crystales)) return id;
        return -1;  // only the first locked batch is the road's next one
    }
    return -1;
}

}  // namespace

UIManager* MenuAutopilot::screenManager() {
    gs::GameObject* holder = screens_.get();
    return holder ? holder->getComponent<UIManager>() : nullptr;
}

void MenuAutopilot::frame() {
    if (fingerDown_) {
        gs::Input::pushPointer({kFinger, gs::PointerPhase::Up, at_});
        fingerDown_ = false;
        return;
    }
    UIManager* ui = screenManager();
    gs::GameObject* screen = ui ? ui->clone.get() : nullptr;
    const float now = gs::Time::unscaledTime();
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = now;
        lastPath_.clear();
        slotsTried_.clear();
    }
    if (!screen || now - screenSince_ < kLookAtScreen || now - lastPress_ < kBetweenPresses) return;
    if (screen->name() == "GameWonMenu(Clone)" || screen->name() == "GameOverMenu(Clone)")
        if (!ui->resultScreenSettled()) return;
    choose(*screen);
}

void MenuAutopilot::answerPause(gs::GameObject& display) {
    if (!shown(display, "PanelPausa")) {
        lastPath_.clear();  // the next pause is a new one to answer
        return;
    }
    // Away from the game no one presses anything.
    if (gs::World::current()->applicationPaused()) return;
    if (shown(display, "PanelPausa/VentanaEmergente"))
        press(display, "PanelPausa/VentanaEmergente/Cancel");
    else
        press(display, "PanelPausa/Resume");
}

void MenuAutopilot::choose(gs::GameObject& screen) {
    const std::string& name = screen.name();
    if (name == "Juego(Clone)") {
        answerPause(screen);
    } else if (!wholeRoad_) {
        return;
    } else if (name == "MenuPrincipal(Clone)") {
        const UIManager* ui = screenManager();
        if (!shopVisited_ && ui && ui->Store && (weaponToBuy(*ui) >= 0 || allyToBuy(*ui) >= 0)) {
            shopVisited_ = true;
            press(screen, "Shop");
        } else if (toItemShop_ && ui && ui->Store) {
            toItemShop_ = false;
            press(screen, "Shop");
        } else {
            press(screen, "Play");
        }
    } else if (name == "Store(Clone)") {
        shop(screen);
    } else if (name == "MenuModoJuego(Clone)") {
        press(screen, toItemShop_ ? "Back" : "Mode0");
    } else if (name == "MenuNiveles(Clone)") {
        const std::optional<int> startable = run::highestStartableLevel();
        if (!startable) {
            if (!gaveUp_)
                gs::logWarning("menu autopilot: no level can be started from the level map; ending the run");
            gaveUp_ = true;
            return;
        }
        const int level = *startable;
        const int batch = batchOfLevel(level);
        const UIManager* ui = screenManager();
        if (!itemShopVisited_ && ui && itemToBuy(*ui) >= 0 && !shown(screen, "VentanaEmergente") &&
            shown(screen, "Niveles")) {
            itemShopVisited_ = toItemShop_ = true;
            press(screen, "Niveles/Back");
        } else if (shown(screen, "VentanaEmergente")) {
            press(screen, "VentanaEmergente/Close");
        } else if (shown(screen, "SelectorNiveles")) {
            auto* page =
                screen.transform().find("SelectorNiveles")->gameObject().getComponent<MenuSelectorNiveles>();
            if (page && page->idLote == batch)
                press(screen,
                      gs::cat("SelectorNiveles/Content/", level - 20 * batch <= 10 ? "Lote1" : "Lote2",
                              "/Nivel", level - 1 - 20 * batch));
            else
                press(screen, "SelectorNiveles/Content/Back");
        } else if (shown(screen, "Niveles")) {
            press(screen, gs::cat("Niveles/Pestanas/Pestana", batch));
        }
    } else if (name == "AnteJuego(Clone)") {
        // One step along the owned weapons when there is another to show, then play.
        gs::Transform* next = screen.transform().find("WeaponPanel/Right");
        auto* arrow = next ? next->gameObject().getComponent<gs::Button>() : nullptr;
        if (lastPath_.empty() && arrow && !arrow->refused)
            press(screen, "WeaponPanel/Right");
        else if (!slotAlly(screen))
            press(screen, "Play");
    } else if (name == "GameWonMenu(Clone)") {
        press(screen, "Next");
    } else if (name == "GameOverMenu(Clone)") {
        press(screen, Globals::Vidas > 0 ? "Restart" : "Back");
    }
}

void MenuAutopilot::shop(gs::GameObject& screen) {
    const UIManager* ui = screenManager();
    gs::Transform* page = screen.transform().find("Weapons");
    auto* weapons = page && page->gameObject().activeInHierarchy()
                        ? page->gameObject().getComponent<WeaponMenu>()
                        : nullptr;
    const int target = ui ? weaponToBuy(*ui) : -1;
    const int ally = ui && target < 0 ? allyToBuy(*ui) : -1;
    const int item = ui && target < 0 && ally < 0 ? itemToBuy(*ui) : -1;
    if (ally >= 0) {
        if (shopItem(screen, ally)) bought_.push_back(ally);
    } else if (item >= 0) {
        shopItem(screen, item);
    } else if (!weapons || target < 0 || weapons->idArma > target) {
        press(screen, "Back");
    } else if (weapons->idArma == target) {
        press(screen, "Weapons/Buy");
    } else {
        // Each step of the carousel is a press of the same arrow: a new weapon shown takes the next one.
        if (weapons->idArma != weaponAtLastArrow_) lastPath_.clear();
        weaponAtLastArrow_ = weapons->idArma;
        press(screen, "Weapons/Scroll/Right");
    }
}

bool MenuAutopilot::slotAlly(gs::GameObject& screen) {
    for (const int item : bought_) {
        if (!ownsItem(item) ||
            std::find(Globals::Items.begin(), Globals::Items.end(), item) != Globals::Items.end())
            continue;
        // Each empty slot is tried once: its left arrow brings the highest owned item no slot holds.
        for (size_t k = 0; k < Globals::Items.size(); ++k) {
            if (Globals::Items[k] != ItemTable::kEmptySlot || slotsTried_.contains(static_cast<int>(k)))
                continue;
            slotsTried_.insert(static_cast<int>(k));
            return press(screen, gs::cat("ItemPanel/Slot", k, "/Left"));
        }
    }
    return false;
}

bool MenuAutopilot::shopItem(gs::GameObject& screen, int item) {
    const UIManager* ui = screenManager();
    const int needed = ui ? ui->CantidadCrystales_Items[static_cast<size_t>(item)] : 0;
    gs::Transform* popupAt = screen.transform().find("Lives/VentanaEmergente");
    auto* popup = popupAt && popupAt->gameObject().activeInHierarchy()
                      ? popupAt->gameObject().getComponent<VentanaEmergente>()
                      : nullptr;
    if (Globals::CrystalesCambiados < needed) {
        // The crystals held make up the count: all of them go, for gems.
        if (!shown(screen, "Lives")) {
            press(screen, "Tab2");
        } else if (!popup) {
            press(screen, "Lives/Trade");
        } else if (popup->tipoVidasGemas != 1) {
            press(screen, "Lives/VentanaEmergente/Gems");
        } else if (popup->cantidadCrystales < Globals::Crystales) {
            // Each step of the amount is a press of the same arrow.
            if (popup->cantidadCrystales != amountAtLastArrow_) lastPath_.clear();
            amountAtLastArrow_ = popup->cantidadCrystales;
            press(screen, "Lives/VentanaEmergente/More");
        } else {
            press(screen, "Lives/VentanaEmergente/Exchange");
        }
        return false;
    }
    gs::Transform* page = screen.transform().find("Items");
    auto* items = page && page->gameObject().activeInHierarchy() ? page->gameObject().getComponent<ItemMenu>()
                                                                 : nullptr;
    // A trade just made leaves its pop-up over the shop, which takes no other press.
    if (popup)
        press(screen, "Lives/VentanaEmergente/Close");
    else if (!items)
        press(screen, "Tab1");
    else if (items->idItem != item)
        press(screen, gs::cat("Items/Item", item));
    else
        return press(screen, "Items/Buy");
    return false;
}

bool MenuAutopilot::press(gs::GameObject& screen, const std::string& path) {
    gs::Transform* t = screen.transform().find(path);
    auto* button = t ? t->gameObject().getComponent<gs::Button>() : nullptr;
    // A press that was taken leaves the screen on its own time: pressing it again would only be refused.
    if (!button || !button->gameObject()->activeInHierarchy() || path == lastPath_) return false;
    lastPath_ = path;
    if (gs::GameObject* canvas = canvas_.get())
        if (auto* c = canvas->getComponent<gs::Canvas>()) c->layOut();
    at_ = button->screenCenter();
    gs::Input::pushPointer({kFinger, gs::PointerPhase::Down, at_});
    fingerDown_ = true;
    lastPress_ = gs::Time::unscaledTime();
    gs::log(gs::cat("menu autopilot presses ", path));
    return true;
}

void ItemAutopilot::frame() {
    if (fingerDown_) {
        gs::Input::pushPointer({kItemFinger, gs::PointerPhase::Up, at_});
        fingerDown_ = false;
        return;
    }
    const float now = gs::Time::unscaledTime();
    if (now - lastPress_ < kBetweenPresses) return;
    gs::GameObject* display = display_.get();
    auto* menu = display ? display->getComponent<JuegoMenu>() : nullptr;
    if (!menu || !menu->GC || !menu->GC->itemsActive()) return;
    for (int k = 0; k < 3; ++k) {
        const auto& slot = menu->ItemsButtons[k];
        if (!slot || !slot->activeInHierarchy() || menu->coolingDown(k)) continue;
        gs::Transform* touch = slot->transform().find("Boton");
        auto* button = touch ? touch->gameObject().getComponent<gs::Button>() : nullptr;
        if (!button) continue;
        if (auto* canvas = display->getComponent<gs::Canvas>()) canvas->layOut();
        at_ = button->screenCenter();
        gs::Input::pushPointer({kItemFinger, gs::PointerPhase::Down, at_});
        fingerDown_ = true;
        lastPress_ = now;
        gs::log(gs::cat("autopilot presses item slot ", k));
        return;
    }
}
