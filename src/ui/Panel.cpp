/*
 * Turns touches on a panel into stick movement and, where isMouse is set, manual fire. A press
 * places and shows the stick and its marker and then passes the event on to the stick; drags feed
 * the stick and can start fire that is not yet running; release hides both and cancels the
 * repeating shot. The ship is looked up afresh for each event, so it may be absent.
 */
#include "ui/Panel.h"

#include <algorithm>

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerController.h"

GS_METHODS(Panel)

namespace {

// Highest weapon number fired by hand: with Automatico off, weapon 3 still fires manually and
// weapon 4 does not.
constexpr int kLastManualWeapon = 3;

gs::Joystick* stickOf(const gs::Ref<gs::GameObject>& g) {
    return g ? g->getComponent<gs::Joystick>() : nullptr;
}

PlayerController* player() {
    gs::GameObject* p = links::playerShip();
    return p ? p->getComponent<PlayerController>() : nullptr;
}

}  // namespace

bool Panel::manualFire() {
    return !Globals::Automatico && Globals::Weapon <= kLastManualWeapon;
}

void Panel::start() {
    if (g2) g2->setActive(false);
}

// Hides the stick and marker here too, so neither stays on screen if the panel is disabled during
// a touch.
void Panel::onDisable() {
    if (g) g->setActive(false);
    if (g2) g2->setActive(false);
}

void Panel::placeAt(gs::GameObject& obj, glm::vec2 screen) {
    auto* w = obj.getComponent<gs::Widget>();
    auto* parentWidget = obj.parent() ? obj.parent()->getComponent<gs::Widget>() : nullptr;
    if (!w || !parentWidget) return;
    // Anchored at the parent's centre, so the anchored position is the point in the parent's space less its
    // centre's offset.
    const glm::vec2 local = parentWidget->screenToLocal(screen);
    const glm::vec2 centre = (parentWidget->rectMin() + parentWidget->rectMax()) * 0.5f;
    w->setAnchor({0.5f, 0.5f});
    // The pivot term puts the object's middle, not its pivot, on the point: a 100-wide object with
    // pivot x 0 is shifted by -50.
    w->anchoredPosition = local - centre + (w->pivot - glm::vec2(0.5f)) * w->sizeDelta;
}

// Callers must check player() first, as the ship is used here without a test.
void Panel::startFiring(bool logHelper) {
    PlayerController* ship = player();
    // The clamp keeps the index inside the delay table: with three entries, weapon 3 uses entry 2.
    const int weapon = std::clamp(Globals::Weapon, 0, static_cast<int>(ship->waitForshoot.size()) - 1);
    // The first shot has no delay; the rest repeat at the weapon's interval until onPointerUp
    // cancels the same call.
    ship->invokeRepeating(PlayerController::kDispararCall, 0, ship->waitForshoot[weapon]);
    if (gs::GameObject* helper = gs::findWithTag("Ayudante")) {
        if (logHelper) gs::log(helper->name());
        helper->sendMessage("shooting", {}, gs::SendOptions::DontRequireReceiver);
    }
}

void Panel::onPointerDown(const gs::PointerEvent& e) {
    for (const auto& obj : {g, g2})
        if (obj) placeAt(*obj, e.position), obj->setActive(true);
    if (gs::Canvas* c = canvas()) c->layOut();  // the stick rests where it now stands
    if (auto* s = stickOf(g)) s->onPointerDown(e);
    if (isMouse && player() && manualFire()) startFiring(true);
}

void Panel::onPointerDrag(const gs::PointerEvent& e) {
    auto* s = stickOf(g);
    if (s) s->onPointerDrag(e);
    if (g2 && s) {
        const glm::vec2 marker = g2->getComponent<gs::Widget>()
                                     ? g2->getComponent<gs::Widget>()->screenCenter()
                                     : s->restPosition();
        // Each drag halves the marker's distance to the stick's rest position: from x 200 with
        // rest at 100 it goes to 150, then 125.
        placeAt(*g2, glm::mix(marker, s->restPosition(), 0.5f));
    }
    if (!isMouse) return;
    PlayerController* ship = player();
    // Drags arrive repeatedly, so `disparando` keeps a running burst from being started again;
    // false keeps the helper's name out of the log.
    if (ship && !ship->disparando && manualFire()) startFiring(false);
}

void Panel::onPointerUp(const gs::PointerEvent& e) {
    if (g2) g2->setActive(false);
    // The stick gets the release before its object is switched off.
    if (auto* s = stickOf(g)) s->onPointerUp(e);
    if (g) g->setActive(false);
    if (!isMouse) return;
    PlayerController* ship = player();
    if (!ship || !manualFire()) return;
    ship->cancelInvoke(PlayerController::kDispararCall);
    if (gs::GameObject* helper = gs::findWithTag("Ayudante")) {
        gs::log(helper->name());
        helper->sendMessage("DontShooting", {}, gs::SendOptions::DontRequireReceiver);
    }
}
