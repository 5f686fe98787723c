/*
 * Runs the loadout screen. start() turns the saved choices into ones the player can really use,
 * writes them back to Globals and draws everything from them. Each arrow press then goes through
 * stepWeapon() or stepItem(), which change the screen's own state and Globals together, so play
 * can start at any moment with what is shown. The functions in loadout hold the rules without
 * touching the screen. Leaving for the shop or for play marks the object as leaving, after which
 * further presses are ignored.
 */
#include "ui/AnteJuegoMenu.h"

#include <algorithm>
#include <charconv>

#include "enemies/NaveCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/MenuParts.h"
#include "ui/UIManager.h"

GS_METHODS(AnteJuegoMenu, GS_METHOD(RightSelectorWeapons), GS_METHOD(LeftSelectorWeapons),
           GS_METHOD(RightSelectorItems), GS_METHOD(LeftSelectorItems), GS_METHOD(OnWeapons),
           GS_METHOD(OnItems), GS_METHOD(OnPlay), GS_METHOD(InactiveWeaponsCamera), GS_METHOD(Prueba),
           GS_METHOD(PruebaEstrellas), GS_METHOD(PruebaEstrellas1), GS_METHOD(PruebaEstrellas2),
           GS_METHOD(PruebaPuntos), GS_METHOD(PruebasEnUI), GS_METHOD(setImageRango))

// ---- the choices

namespace loadout {

using ItemTable::kEmptySlot;

// Owned items 1 and 3, both with an effect, give {1, 3, kEmptySlot}. A save with fewer entries
// than the table counts the rest as not owned. itemStep() relies on the ascending order.
std::vector<int> offeredItems() {
    std::vector<int> offered;
    for (int i = 0; i < ItemTable::kCount; ++i)
        if (static_cast<size_t>(i) < Globals::ItemsUsed.size() && Globals::ItemsUsed[i] &&
            ItemTable::hasEffect(i))
            offered.push_back(i);
    offered.push_back(kEmptySlot);  // the empty slot is always there to go back to
    return offered;
}

// The result is never empty, which start() needs when it falls back to the first entry.
std::vector<int> ownedWeapons() {
    std::vector<int> owned;
    for (size_t i = 0; i < Globals::Weapons.size(); ++i)
        if (Globals::Weapons[i]) owned.push_back(static_cast<int>(i));
    if (owned.empty()) owned.push_back(0);  // a damaged save still flies with the first weapon
    return owned;
}

namespace {
bool isOffered(int item, const std::vector<int>& offered) {
    return std::find(offered.begin(), offered.end(), item) != offered.end();
}
}  // namespace

// The first slot to name an item keeps it: items {2, 2, 5} with 2 and 5 offered read as {2, empty,
// 5}. Entries after the third are ignored, and missing ones stay empty.
std::array<int, 3> readSlots(const std::vector<int>& items, const std::vector<int>& offered) {
    std::array<int, 3> slots{kEmptySlot, kEmptySlot, kEmptySlot};
    for (size_t k = 0; k < slots.size() && k < items.size(); ++k) {
        const int item = items[k];
        // Only the slots before k are searched, as those are already settled. The empty slot is
        // exempt because several slots may hold it at once.
        const bool taken = item != kEmptySlot && std::find(slots.begin(), slots.begin() + k, item) !=
                                                     slots.begin() + static_cast<std::ptrdiff_t>(k);
        if (isOffered(item, offered) && !taken) slots[k] = item;
    }
    return slots;
}

// With items 0, 1 and 2 offered and slots {0, 1, empty}, a step right in slot 0 skips 1, which
// slot 1 holds, and gives 2. A step left gives -1, since nothing lies below 0. The ends do not
// wrap round.
int itemStep(const std::array<int, 3>& slots, int slot, int direction, const std::vector<int>& offered) {
    if (slot < 0 || slot > 2 || direction == 0) return -1;
    // What this slot may hold: every offered item the other two slots leave free, the empty slot always.
    std::vector<int> free;
    for (int item : offered) {
        bool held = false;
        for (int k = 0; k < 3; ++k) held = held || (k != slot && slots[k] == item && item != kEmptySlot);
        if (!held) free.push_back(item);
    }
    const int current = slots[slot];
    if (direction > 0) {
        for (int item : free)
            if (item > current) return item;
    } else {
        // Walking backwards finds the nearest lower item first; a forward walk would jump to the
        // lowest.
        for (auto it = free.rbegin(); it != free.rend(); ++it)
            if (*it < current) return *it;
    }
    return -1;
}

std::string missionTitle(int level, int language) {
    if (language != 0 && language != 1) return {};
    const std::string word = language == 0 ? "Mission " : "Mision ";
    // Handled before the padding below, which would turn -1 into "0-1".
    if (level == -1) return word + "Infinite";
    return gs::cat(word, level >= 10 ? "" : "0", level);
}

std::string missionLines(const std::vector<std::string>& texts) {
    std::string lines;
    for (const std::string& t : texts)
        if (!t.empty()) lines += gs::cat("- ", t, "\n");
    return lines;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The first test catches empty text, a leading space or plus sign and numbers too large for an
    // int; the second catches leftovers, as in "12a".
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace loadout

// ---- the screen

namespace {
constexpr gs::Color kLit{1, 1, 1, 1};

void greyed(const gs::Ref<gs::GameObject>& arrow, bool grey, const gs::Color& disabled) {
    auto* b = arrow ? arrow->getComponent<gs::Button>() : nullptr;
    if (!b) return;
    b->normalColor = kLit;
    b->refusedColor = disabled;
    b->refused = grey;
}
}  // namespace

void AnteJuegoMenu::start() {
    if (!UIM) UIM = links::screenManager();
    if (UIM) {
        UIM->ShowWeaponsAntejuego(true);
        Weapons = UIM->GetWeaponsAM();
    }
    if (!parent) parent = gameObject();

    ItemList = loadout::offeredItems();
    SelectorItems = loadout::readSlots(Globals::Items, ItemList);
    // Written back at once, so play uses the slots as shown and not an item that was dropped as
    // unusable or repeated.
    Globals::Items.assign(SelectorItems.begin(), SelectorItems.end());

    WeaponsList = loadout::ownedWeapons();
    const auto owned = std::find(WeaponsList.begin(), WeaponsList.end(), Globals::Weapon);
    if (owned == WeaponsList.end()) Globals::Weapon = WeaponsList.front();
    // selector is a position in WeaponsList, while Globals::Weapon is a weapon id. With weapons 0,
    // 2 and 3 owned and weapon 2 chosen, selector is 1.
    selector = static_cast<int>(std::find(WeaponsList.begin(), WeaponsList.end(), Globals::Weapon) -
                                WeaponsList.begin());
    // The offset follows the weapon id, not selector, because the models of weapons not owned keep
    // their place in the row: weapon 2 at the default spacing of 30 gives -60.
    value = -static_cast<float>(Globals::Weapon) * DeltaScroll;
    // Whatever an earlier visit left showing goes at once; the chosen weapon builds itself up.
    ui::hidePreviews(Weapons.get());
    showPreview(Globals::Weapon, true);
    startSequence(scroll());

    for (int k = 0; k < 3; ++k) showItem(k);
    colourItemArrows();
    colourWeaponArrows();
    writeTexts();
    if (UIM) UIM->MostrarAnuncio(1);
}

void AnteJuegoMenu::lateUpdate() {
    // The weapon camera draws into the frame the layout keeps for it, whatever the screen's shape.
    if (UIM && UIM->camaraWeaponsAntejuegoMenu)
        ui::fitCamera(UIM->camaraWeaponsAntejuegoMenu->getComponent<gs::Camera>(), weaponView.get());
}

void AnteJuegoMenu::onDestroy() {
    // However the screen goes (play, the shop, back), its camera goes with it, unless a newer loadout took
    // it.
    if (!UIM) return;
    gs::GameObject* current = UIM->clone.get();
    if (current && current != gameObject() && current->getComponent<AnteJuegoMenu>()) return;
    UIM->ShowWeaponsAntejuego(false);
}

void AnteJuegoMenu::click(bool refused) {
    if (UIM) UIM->Click(refused);
}

// ---- weapons

void AnteJuegoMenu::RightSelectorWeapons() {
    stepWeapon(+1);
}
void AnteJuegoMenu::LeftSelectorWeapons() {
    stepWeapon(-1);
}

void AnteJuegoMenu::stepWeapon(int direction) {
    // Presses during a slide or while the screen is leaving are dropped without even the refused
    // click.
    if (onCorutineWeapons || ui::isLeaving(gameObject())) return;
    const int next = selector + direction;
    if (next < 0 || next >= static_cast<int>(WeaponsList.size())) return click(true);
    const int previous = WeaponsList[selector];
    selector = next;
    showPreview(WeaponsList[selector], true);
    showPreview(previous, false);
    // Set before scroll() is called, which takes its target from value. From weapon 0 to weapon 2
    // the target moves from 0 to -60 in a single step.
    value = -DeltaScroll * static_cast<float>(WeaponsList[selector]);
    startSequence(scroll());
    // Changed without waiting for the slide, so pressing play in the middle of it already takes
    // the new weapon.
    Globals::Weapon = WeaponsList[selector];
    colourWeaponArrows();
    click(false);
}

// Shows or hides the first two parts of a weapon's model, which is the child of Weapons at the
// weapon's id. A weapon without a model is ignored.
void AnteJuegoMenu::showPreview(int weapon, bool on) {
    if (!Weapons || weapon < 0 || weapon >= static_cast<int>(Weapons->children().size())) return;
    gs::GameObject* preview = Weapons->children()[weapon];
    for (size_t k = 0; k < 2 && k < preview->children().size(); ++k) {
        gs::GameObject* part = preview->children()[k];
        auto* effect = part->getComponent<NaveCreator>();
        if (on) {
            // The direction is set before the part is activated or restarted below, so that it
            // builds up instead of collapsing.
            if (effect) effect->animacionHaciaAdentro = false;
            if (part->activeSelf()) {
                if (effect) effect->onEnable = true;  // a collapse under way turns back into a build-up
            } else {
                part->setActive(true);
            }
        } else if (effect && part->activeSelf()) {
            // The part collapses and hides itself.
            effect->animacionHaciaAdentro = true;
            effect->onEnable = true;
        } else {
            // Reached by a part without an effect, or one already inactive, where there is no
            // collapse to play.
            part->setActive(false);
        }
    }
}

gs::Sequence AnteJuegoMenu::scroll() {
    return ui::slideTo(Weapons, {0, 1, 0}, value, 0.9f, onCorutineWeapons);
}

// With a single weapon both arrows are grey, since selector and last are both 0.
void AnteJuegoMenu::colourWeaponArrows() {
    const int last = static_cast<int>(WeaponsList.size()) - 1;
    greyed(ArrowsSelectorWeapon[0], selector <= 0, DisableColor);
    greyed(ArrowsSelectorWeapon[1], selector >= last, DisableColor);
}

// ---- items

void AnteJuegoMenu::RightSelectorItems(int id) {
    stepItem(id, +1);
}
void AnteJuegoMenu::LeftSelectorItems(int id) {
    stepItem(id, -1);
}

void AnteJuegoMenu::stepItem(int slot, int direction) {
    if (slot < 0 || slot > 2 || ui::isLeaving(gameObject())) return;
    // The same rule colours the arrows, so a grey arrow and a refused step always agree.
    const int item = loadout::itemStep(SelectorItems, slot, direction, ItemList);
    if (item < 0) return click(true);
    click(false);
    SelectorItems[slot] = item;
    // Globals::Items is shared and may have become shorter since start(), so it is brought to
    // three entries before being indexed.
    if (Globals::Items.size() < 3) Globals::Items.resize(3, ItemTable::kEmptySlot);
    Globals::Items[slot] = item;
    showItem(slot);
    // All three slots are recoloured, because an item taken or freed here changes what the other
    // two can step to.
    colourItemArrows();
}

void AnteJuegoMenu::showItem(int slot) {
    gs::GameObject* icon = items[slot].get();
    if (!icon) return;
    icon->setActive(false);
    if (auto* image = icon->getComponent<gs::Image>(); image && UIM) {
        // The slot may hold kEmptySlot, so a sprite is asked for that value too.
        image->sprite = UIM->SendSprite(SelectorItems[slot]);
        image->setNativeSize();
    }
    icon->setActive(true);
}

// Any slot other than 0 and 1 gets the third pair, so callers must pass 0 to 2.
std::array<gs::Ref<gs::GameObject>, 2>& AnteJuegoMenu::itemArrows(int slot) {
    return slot == 0 ? ArrowsSelectorItem1 : slot == 1 ? ArrowsSelectorItem2 : ArrowsSelectorItem3;
}

void AnteJuegoMenu::colourItemArrows() {
    for (int k = 0; k < 3; ++k) {
        greyed(itemArrows(k)[0], loadout::itemStep(SelectorItems, k, -1, ItemList) < 0, DisableColor);
        greyed(itemArrows(k)[1], loadout::itemStep(SelectorItems, k, +1, ItemList) < 0, DisableColor);
    }
}

// ---- texts

void AnteJuegoMenu::writeTexts() {
    if (Mision) Mision->text = loadout::missionTitle(Globals::Nivel, Globals::Idioma);
    if (Objetivos && UIM) Objetivos->text = loadout::missionLines(UIM->GetMisionesTotales());
}

// ---- leaving

void AnteJuegoMenu::OnWeapons() {
    leaveForShop(0);
}
void AnteJuegoMenu::OnItems() {
    leaveForShop(1);
}

void AnteJuegoMenu::leaveForShop(int page) {
    if (ui::isLeaving(gameObject())) return;
    // A build without the shop keeps the player here rather than on an empty screen.
    if (!UIM || !UIM->Store) return click(true);
    // Marked before the fade starts, so a second press during it cannot open the shop twice.
    ui::startLeaving(gameObject());
    click(false);
    UIM->SetPreviousMenu(1);
    startSequence(fadeOutTo(page));
}

// Alpha falls from 1 in steps of 0.05, about twenty passes, so the fade takes roughly 0.2 seconds
// or longer, depending on the frame rate. The shop is opened before this screen is destroyed.
gs::Sequence AnteJuegoMenu::fadeOutTo(int page) {
    float a = 1;
    while (a > 0) {
        if (parent) ui::setChildrenAlpha(*parent, a);
        co_await gs::waitSeconds(0.01f);
        a -= 0.05f;
    }
    InactiveWeaponsCamera();
    if (UIM) UIM->OnStore(page);
    gs::destroy(parent ? parent.get() : gameObject());
}

void AnteJuegoMenu::OnPlay() {
    if (!UIM || ui::isLeaving(gameObject())) return;
    UIM->OnPlay();
    // A level that cannot start leaves the loadout as it was (the log says why).
    if (!UIM->MenuJuego) return click(true);
    // Marked only once the game exists; marking it earlier would leave the screen deaf to presses
    // after a failed start.
    ui::startLeaving(gameObject());
    click(false);
    UIM->OcultarAnuncio(1);
    // Play has begun: the banner just asked for goes out of sight until a menu asks again.
    UIM->OcultarBanner();
    InactiveWeaponsCamera();
    gs::destroy(gameObject());
}

void AnteJuegoMenu::InactiveWeaponsCamera() {
    if (UIM) UIM->ShowWeaponsAntejuego(false);
}

// ---- debug controls

namespace {
// The star thresholds of the chosen level, or null for a level without a row (the infinite mode).
std::array<int, 3>* chosenLevelStars() {
    // Levels count from 1 and rows from 0: level 1 uses row 0, while -1, the infinite mode, gives
    // -2 and so null.
    const int row = Globals::Nivel - 1;
    if (row < 0 || row >= static_cast<int>(Globals::PuntosHastaEstrellas.size())) return nullptr;
    return &Globals::PuntosHastaEstrellas[static_cast<size_t>(row)];
}
}  // namespace

// One draw sets all three thresholds in rising order: 200000 gives 200000, 400000 and 600000. The
// points are drawn separately, so they may fall below, between or above them. Without a row for
// the level, only the points change.
void AnteJuegoMenu::Prueba() {
    gs::Random& random = gs::gameRandom();
    const int a = random.range(5000, 1000000);
    const int b = random.range(5000, 1000000);
    Globals::Puntos = b;
    if (std::array<int, 3>* stars = chosenLevelStars()) *stars = {a, 2 * a, 3 * a};
}

// star must be 0 to 2, as it is not checked before indexing. A missing field, unreadable text or a
// level without a row leaves the thresholds alone. The typed order is not checked against the
// other two.
void AnteJuegoMenu::setStarThreshold(int star, const gs::InputField* field) {
    const std::optional<int> typed = field ? loadout::wholeNumber(field->text) : std::nullopt;
    std::array<int, 3>* stars = chosenLevelStars();
    if (typed && stars) (*stars)[static_cast<size_t>(star)] = *typed;
}

void AnteJuegoMenu::PruebaEstrellas(gs::InputField* field) {
    setStarThreshold(0, field);
}
void AnteJuegoMenu::PruebaEstrellas1(gs::InputField* field) {
    setStarThreshold(1, field);
}
void AnteJuegoMenu::PruebaEstrellas2(gs::InputField* field) {
    setStarThreshold(2, field);
}

void AnteJuegoMenu::PruebaPuntos(gs::InputField* field) {
    // Unlike the thresholds, the points need no chosen level with a row.
    if (const std::optional<int> typed = field ? loadout::wholeNumber(field->text) : std::nullopt)
        Globals::Puntos = *typed;
}

void AnteJuegoMenu::PruebasEnUI(gs::Toggle* toggle) {
    if (toggle) Globals::PruebasEnUI = toggle->isOn();
}

void AnteJuegoMenu::setImageRango() {}
