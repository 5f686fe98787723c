/*
 * Runs the weapon shop as two cooperating components, a page that shows and sells one weapon and a
 * carousel that chooses which one. An arrow press moves the carousel's selector by one, slides the
 * preview container and sends WeaponSelected to the parent object, where the page refreshes its
 * texts, bars, rank panel and buy button. OnBuy then acts on idArma, the id stored by that call.
 * Ownership and the current weapon are kept in Globals, which both components read. Sequences stop
 * when the page is disabled, so each onDisable puts the end state in place itself.
 */
#include "ui/WeaponMenu.h"

#include "enemies/NaveCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "ui/MenuParts.h"
#include "ui/StoreMenu.h"
#include "ui/UIManager.h"

// WeaponSelected and BuyImageAnimator are also reached by name, through sendMessage and invoke
// below, so renaming either means changing those strings too.
GS_METHODS(WeaponMenu, GS_METHOD(WeaponSelected), GS_METHOD(OnBuy), GS_METHOD(BuyImageAnimator))
GS_METHODS(ScrollViewWeapons, GS_METHOD(RightSelector), GS_METHOD(LeftSelector))

namespace {

// Valid ids are 0 to 6, matching the seven-entry tables of the page.
constexpr int kWeapons = 7;
const gs::Name kOnBuyFlag("OnBuy_WeaponStore");

// An id outside the list counts as not owned, so callers need no range check of their own.
bool ownsWeapon(int id) {
    return id >= 0 && static_cast<size_t>(id) < Globals::Weapons.size() && Globals::Weapons[id];
}

// Gives null for a null parent as well as a bad index, so lookups can be chained without a test
// between them.
gs::GameObject* childOf(gs::GameObject* o, int index) {
    if (!o || index < 0 || static_cast<size_t>(index) >= o->children().size()) return nullptr;
    return o->children()[static_cast<size_t>(index)];
}

gs::Color opaque(gs::Color c) {
    c.w = 1;
    return c;
}

}  // namespace

// ---- the weapons page

void WeaponMenu::start() {
    if (!UIManager) UIManager = links::screenManager();
    gs::setShown(BuyImage.get(), false);
    BuyButtonBaseColor0 = opaque(BuyButtonBaseColor0);
    BuyButtonBaseColor1 = opaque(BuyButtonBaseColor1);
    paintBuyButton(BuyButtonBaseColor0, BuyButtonBaseColor1);
    if (UIManager) {
        Nombres = UIManager->Nombres_Weapons;
        precio = UIManager->precio_Weapons;
        Accuracy = UIManager->Timing_Weapons;
        Damage = UIManager->Damage_Weapons;
        Range = UIManager->Range_Weapons;
        idNiveles = UIManager->idNiveles_Weapons;
    }
    DescripcionText = ::UIManager::GetWeaponProperties_IDDescripcion();
    // Comes after the tables are filled, because it reads the name, price, stats and rank from
    // them.
    WeaponSelected(Globals::Weapon);
}

// Integer division drops the remainder: 999 shows as "999", 1000 as "1K" and 12500 as "12K".
std::string WeaponMenu::priceText(int price) {
    return price >= 1000 ? std::to_string(price / 1000) + "K" : std::to_string(price);
}

void WeaponMenu::paintBuyButton(const gs::Color& button, const gs::Color& rest) {
    shop::paint(BuyButton[0].get(), button);
    shop::paint(BuyButton[1].get(), rest);
    shop::paint(BuyButton[2].get(), rest);
}

// Rebuilds the page for one weapon and ignores ids out of range. It first undoes whatever the
// previous weapon left on the button, then picks one of three outcomes: owned, buyable, or blocked
// by price or rank.
void WeaponMenu::WeaponSelected(int id_Weapon) {
    if (id_Weapon < 0 || id_Weapon >= kWeapons) return;
    // A confirmation still running belongs to the weapon shown before: it must not hide this one's button.
    stopSequence(confirming_);
    // The stopped sequence can no longer clear this flag. Left true, it would make onDisable
    // finish a purchase on the newly shown weapon and hide its button.
    confirmPending_ = false;
    shop::setFlag(BuyButton[0].get(), kOnBuyFlag, false);
    // OnBuy switches the button off for the length of the confirmation; with that sequence
    // stopped, it has to be switched on again here.
    if (auto* b = BuyButton[0] ? BuyButton[0]->getComponent<gs::Button>() : nullptr) b->interactable = true;

    gs::setShown(BuyButton[0].get(), true);
    idArma = id_Weapon;
    if (nombreWeapon) nombreWeapon->text = Nombres[id_Weapon];
    if (Descripcion) Descripcion->text = DescripcionText[id_Weapon];
    if (auto* price = BuyButton[1] ? BuyButton[1]->getComponent<gs::Text>() : nullptr)
        price->text = priceText(precio[id_Weapon]);

    const float targets[3] = {Accuracy[id_Weapon], Damage[id_Weapon], Range[id_Weapon]};
    for (int k = 0; k < 3; ++k) {
        // The old sequence must end first, or two of them would pull the same bar toward different
        // targets.
        stopSequence(bars_[k]);
        barTargets_[k] = targets[k];
        bars_[k] = startSequence(moveBar(sliders[k], targets[k]));
    }

    const int rank = idNiveles[id_Weapon];
    gs::setShown(ownedLabel.get(), ownsWeapon(id_Weapon));
    if (ownsWeapon(id_Weapon)) {
        showRankPanel(false, rank);
        gs::setShown(BuyButton[0].get(), false);
        return;
    }
    gs::setShown(BuyImage.get(), false);
    // With false the call serves as a check of the price; OnBuy makes the call with true once the
    // purchase goes ahead.
    const bool affordable = Globals::comprar(precio[id_Weapon], false);
    const bool rankReached = Globals::Rango >= rank;
    if (affordable && rankReached) {
        showRankPanel(false, rank);
        shop::animate(BuyButton[0].get(), true);
        shop::animate(BuyButton[2].get(), true);
        paintBuyButton(BuyButtonBaseColor0, BuyButtonBaseColor1);
        return;
    }
    if (!affordable) {
        shop::animate(BuyButton[0].get(), false);
        shop::animate(BuyButton[2].get(), false);
    }
    paintBuyButton(BuyButtonDisableColor0, BuyButtonDisableColor1);
    // The panel is about rank alone: with rank 3 and a weapon that needs 5 it shows 5, while a
    // weapon that is merely too expensive gets the disabled colours without the panel.
    showRankPanel(!rankReached, rank);
}

void WeaponMenu::showRankPanel(bool on, int rank) {
    gs::setShown(Unavaliable[0].get(), on);
    if (!on) return;
    if (auto* badge = Unavaliable[1] ? Unavaliable[1]->getComponent<gs::Image>() : nullptr)
        if (UIManager) badge->sprite = UIManager->SendRangoSprites(rank);
    if (auto* number = Unavaliable[2] ? Unavaliable[2]->getComponent<gs::Text>() : nullptr)
        number->text = std::to_string(rank);
}

// Eases the fill toward the target by a fixed share of the remaining gap. With smothTime 0.15, a
// bar going from 0 to 1 passes 0.15, then 0.2775. The bar is tested again after each wait, since
// it may be gone by then.
gs::Sequence WeaponMenu::moveBar(gs::Ref<gs::Image> bar, float target) {
    if (!bar) co_return;
    float f = bar->fillAmount;
    int steps = 0;
    while (f != target) {
        f += (target - f) * smothTime;
        if (!bar) co_return;
        bar->fillAmount = f;
        // The steps shrink with the gap and rounding may keep the fill from ever equalling the
        // target, so after 500 steps it is set exactly.
        if (++steps > 500) {
            bar->fillAmount = target;
            co_return;
        }
        co_await gs::waitSeconds(0.0001f);
    }
}

void WeaponMenu::OnBuy() {
    const int id = idArma;
    auto* button = BuyButton[0] ? BuyButton[0]->getComponent<gs::Button>() : nullptr;
    // One press buys once: an owned weapon, or a press during the confirmation, buys nothing more.
    const bool refused = Globals::Rango < idNiveles[id] || !Globals::comprar(precio[id], false) ||
                         ownsWeapon(id) || (button && !button->interactable);
    if (refused) {
        if (UIManager) UIManager->Click(true);
        return;
    }
    if (UIManager) UIManager->Click(false);
    Globals::Weapons[id] = true;
    Globals::Weapon = id;
    Globals::comprar(precio[id], true);  // saves the ownership with the gems

    if (button) button->interactable = false;
    shop::setFlag(BuyButton[0].get(), kOnBuyFlag, true);
    gs::setShown(BuyImage.get(), true);
    // Outlasts the confirmation: the button gives way to the owned label after 0.5 seconds, and
    // the image goes at 1.1.
    invoke("BuyImageAnimator", 1.1f);
    if (UIManager) UIManager->CreateParticlesWeaponsMenu();
    confirming_ = startSequence(confirmPurchase());
}

gs::Sequence WeaponMenu::confirmPurchase() {
    confirmPending_ = true;
    co_await gs::waitSeconds(0.5f);
    endConfirmation();
}

// Shared by the normal end of the wait and by onDisable, so leaving early gives the same result as
// waiting.
void WeaponMenu::endConfirmation() {
    confirmPending_ = false;
    paintBuyButton(BuyButtonBaseColor0, BuyButtonBaseColor1);
    shop::setFlag(BuyButton[0].get(), kOnBuyFlag, false);
    gs::setShown(BuyButton[0].get(), false);
    gs::setShown(ownedLabel.get(), true);
    if (auto* b = BuyButton[0] ? BuyButton[0]->getComponent<gs::Button>() : nullptr) b->interactable = true;
}

void WeaponMenu::onDisable() {
    // Leaving the page stops its sequences: what they were doing is finished at once.
    if (confirmPending_) endConfirmation();
    BuyImageAnimator();
    for (int k = 0; k < 3; ++k)
        if (sliders[k]) sliders[k]->fillAmount = barTargets_[k];
}

void WeaponMenu::BuyImageAnimator() {
    gs::setShown(BuyImage.get(), false);
}

// ---- the carousel

void ScrollViewWeapons::start() {
    if (!UIManager) UIManager = links::screenManager();
    if (!Weapons && UIManager) Weapons = UIManager->GetWeaponsWM();
    // The models outlive the shop: whatever the last visit left showing goes at once.
    ui::hidePreviews(Weapons.get());
    for (int k = 0; k < 2; ++k) {
        shop::paint(ArrowsSelector[k].get(), {1, 1, 1, 1});
        arrowColor[k] = {1, 1, 1, 1};
    }
    selector = Globals::Weapon;
    // Weapon k sits at x = -k * DeltaScroll, so weapon 4 at the default spacing of 30 puts the
    // container at -120.
    value = -static_cast<float>(selector) * DeltaScroll;
    showPreview(selector, true);
    startSequence(scroll());
    colourArrows();
}

void ScrollViewWeapons::lateUpdate() {
    // The shop's weapon camera draws into this frame, whatever the screen's shape.
    if (UIManager && UIManager->camaraWeaponsMenu)
        ui::fitCamera(UIManager->camaraWeaponsMenu->getComponent<gs::Camera>(),
                      gameObject()->getComponent<gs::Widget>());
}

void ScrollViewWeapons::RightSelector() {
    step(1);
}

void ScrollViewWeapons::LeftSelector() {
    step(-1);
}

// The limits are tested on the container's position. With the defaults, a right step from -150
// reaches -180 and is allowed, one from -180 would reach -210 and is refused; a left step from 0
// is refused too.
void ScrollViewWeapons::step(int by) {
    const float p = Weapons ? Weapons->transform().localPosition().x : 0;
    const float next = p - by * DeltaScroll;
    const bool inside = by > 0 ? next >= maxval && selector <= 6 : next <= 0 && selector >= 0;
    if (!inside || onCorutine) {
        // A press while the carousel still moves is ignored, not refused.
        if (!onCorutine && UIManager) UIManager->Click(true);
        colourArrows();
        return;
    }
    const int previous = selector;
    selector += by;
    showPreview(selector, true);
    showPreview(previous, false);
    // Must be set before scroll() starts, which takes it as the destination; onDisable also snaps
    // to it.
    value = next;
    startSequence(scroll());
    if (gs::Transform* page = transform().parent())
        page->gameObject().sendMessage("WeaponSelected", selector, gs::SendOptions::DontRequireReceiver);
    if (UIManager) UIManager->Click(false);
    colourArrows();
}

// Handles both parts of a preview and skips those that don't exist.
void ScrollViewWeapons::showPreview(int weapon, bool on) {
    gs::GameObject* preview = childOf(Weapons.get(), weapon);
    for (int k = 0; k < 2; ++k) {
        gs::GameObject* part = childOf(preview, k);
        if (!part) continue;
        if (on) {
            part->setActive(true);
        } else if (auto* model = part->getComponent<NaveCreator>()) {
            model->animacionHaciaAdentro = true;  // the model collapses and hides itself
        } else {
            part->setActive(false);
        }
    }
}

gs::Sequence ScrollViewWeapons::scroll() {
    return ui::slideTo(Weapons, {1, 0, 0}, value, 0.3f, onCorutine);
}

// At either end just the end arrow is painted; the other already has its normal colour, from start
// or from the step before.
void ScrollViewWeapons::colourArrows() {
    shop::animate(ArrowsSelector[0].get(), false);
    shop::animate(ArrowsSelector[1].get(), false);
    if (selector >= 6) {
        shop::paint(ArrowsSelector[1].get(), DisableColor);
    } else if (selector <= 0) {
        shop::paint(ArrowsSelector[0].get(), DisableColor);
    } else {
        shop::paint(ArrowsSelector[0].get(), arrowColor[0]);
        shop::paint(ArrowsSelector[1].get(), arrowColor[1]);
    }
}

void ScrollViewWeapons::onDisable() {
    shop::animate(ArrowsSelector[0].get(), true);
    shop::animate(ArrowsSelector[1].get(), true);
    // Leaving the page ends the scroll where it was going, so the arrows answer when the page is back.
    if (Weapons) Weapons->transform().setLocalPosition({value, 0, 0});
    onCorutine = false;
}
