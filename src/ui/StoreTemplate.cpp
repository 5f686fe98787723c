/*
 * Builds the shop's object tree: tabs, gem counter and back button on the root, and under it the
 * weapons, items and lives pages. Each page builder adds the page's menu components first, then
 * creates the widgets and stores them in those components' fields, which is how the menus reach
 * them later. Presses are bound by target object and method name, so a component has to sit on the
 * very object its buttons target. The gem and tick pictures are computed from signed distances
 * rather than loaded.
 */
#include "ui/StoreTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ItemTable.h"
#include "game/SceneLinks.h"
#include "game/WeaponTable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/GemasCrystalesScript.h"
#include "ui/ItemMenu.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/RankBadges.h"
#include "ui/StonesMenu.h"
#include "ui/StoreMenu.h"
#include "ui/UIManager.h"
#include "ui/VentanaEmergente.h"
#include "ui/WeaponMenu.h"

namespace scene {

namespace {

constexpr int kItems = ItemTable::kCount;
const gs::Color kGem{0.4f, 1, 0.6f, 1};

// Turns a signed distance (negative inside) into opacity with a soft edge: 0 gives 0.5, -0.0125 or
// less gives 1, 0.0125 or more gives 0. The ramp is 0.025 wide where a 96-pixel sprite's pixel is
// 2 / 96, about 0.021, so the edge blends over roughly one pixel.
float coverage(float d) {
    return std::clamp(0.5f - d * 40, 0.0f, 1.0f);
}

// Signed distance from p to a stroke between a and b, `half` being half its width. The nearest
// point's place along the stroke is t, and its clamp to 0..1 rounds the ends. The two end points
// must differ, or the division is by zero.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float half) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - half;
}

// Painted on the first call and kept, so the returned reference stays valid. White, so that a
// widget's tint gives the colour.
const gs::Sprite& gemPicture() {
    static const gs::Sprite s = ui::paintSprite(64, [](glm::vec2 p) {
        // A diamond in weighted distances, widest at y = -0.1, where it reaches 0.7 / 0.9, about
        // 0.78, to each side. The steeper weight above, 1.6 against 0.75, puts the top at 0.7 /
        // 1.6 - 0.1, about 0.34, and makes the lower part the long one.
        const float d = std::abs(p.x) * 0.9f + std::abs(p.y + 0.1f) * (p.y > -0.1f ? 1.6f : 0.75f) - 0.7f;
        return glm::vec4(1, 1, 1, coverage(d));
    });
    return s;
}

const gs::Sprite& checkPicture() {
    static const gs::Sprite s = ui::paintSprite(96, [](glm::vec2 p) {
        // Two strokes meeting at (-0.15, -0.4); the smaller of two distances is the union of the
        // shapes.
        const float tick = std::min(segment(p, {-0.5f, 0.0f}, {-0.15f, -0.4f}, 0.09f),
                                    segment(p, {-0.15f, -0.4f}, {0.55f, 0.45f}, 0.09f));
        const float ring = std::abs(glm::length(p) - 0.85f) - 0.05f;
        return glm::vec4(1, 1, 1, coverage(std::min(tick, ring)));
    });
    return s;
}

// A look that keeps pulsing to `scale`: the shop's live controls breathe, and stop when switched off.
void pulse(gs::GameObject& o, float scale) {
    auto* look = o.addComponent<gs::Animator>();
    look->setController(ui::flagLook("Brillo", scale, true));
    look->setBool("Brillo", true);
}

gs::GameObject* page(gs::GameObject& root, const std::string& name) {
    gs::GameObject* o = root.world().createObject(name, &root);
    neon::area(*o);
    return o;
}

// A buy button: its caption is the price, with a gem before it. Entries: button, price, gem.
std::array<gs::Ref<gs::GameObject>, 3> buyButton(gs::GameObject& page, gs::GameObject& target,
                                                 gs::Name method, glm::vec2 pos) {
    gs::Button* b = neon::button(page, "Buy", "", pos, {300, 80}, &target, method, neon::kCyan);
    gs::GameObject& o = *b->gameObject();
    // A solid slab: the price is written in a dark colour on the button's own.
    o.transform().find("Face")->gameObject().setActive(false);
    o.addComponent<gs::Animator>()->setController(ui::flagLook("OnBuy_WeaponStore", 1.15f));
    gs::Text* price = o.transform().find("Label")->gameObject().getComponent<gs::Text>();
    price->anchoredPosition = {28, 0};
    price->sizeDelta = {200, 70};
    price->fontSize = 40;
    gs::Image* gem = neon::picture(o, "Gem", gemPicture(), {-70, 0}, {44, 44});
    pulse(*gem->gameObject(), 1.2f);
    return {&o, price->gameObject(), gem->gameObject()};
}

// Starts hidden because the page builders give it the same place and size as the buy button.
gs::GameObject* ownedLabel(gs::GameObject& page, glm::vec2 pos) {
    gs::Text* t = neon::lineLabel(page, "Owned", textline::Owned, pos, {300, 80}, 40, kGem);
    t->gameObject()->setActive(false);
    return t->gameObject();
}

// A label pinned on its left edge.
gs::Text* leftLabel(gs::GameObject& parent, const std::string& name, int line, glm::vec2 pos, glm::vec2 size,
                    float fontSize) {
    // The position is still the box's centre; only the text inside starts at the left, so a box
    // 180 wide at x = 120 has its words begin at 30.
    gs::Text* t = neon::lineLabel(parent, name, line, pos, size, fontSize, neon::kDim);
    t->alignment = gs::TextAlign::Left;
    return t;
}

void buildWeaponsPage(gs::GameObject& weapons) {
    auto* menu = weapons.addComponent<WeaponMenu>();

    // The carousel on the left, in its stage.
    neon::panel(weapons, "Stage", {-300, 10}, {520, 400}, neon::kCyan, 2);
    gs::GameObject& scrollObject = *weapons.world().createObject("Scroll", &weapons);
    auto* scrollPlace = scrollObject.addComponent<gs::Widget>();
    scrollPlace->anchoredPosition = {-300, 10};
    scrollPlace->sizeDelta = {520, 400};
    // The previews are the scene's weapon models, drawn by their own camera into this frame.
    auto* scroll = scrollObject.addComponent<ScrollViewWeapons>();
    const char* arrows[2] = {"<", ">"};
    const gs::Name moves[2] = {"LeftSelector", "RightSelector"};
    for (int k = 0; k < 2; ++k) {
        gs::Button* arrow =
            neon::button(scrollObject, k == 0 ? "Left" : "Right", arrows[k], {k == 0 ? -215.0f : 215.0f, 0},
                         {64, 110}, &scrollObject, moves[k], neon::kWhite);
        pulse(*arrow->gameObject(), 1.1f);
        scroll->ArrowsSelector[k] = arrow->gameObject();
    }
    gs::Image* bought = neon::picture(weapons, "Bought", checkPicture(), {-300, 10}, {200, 200}, kGem);
    menu->BuyImage = bought->gameObject();

    // The shown weapon on the right, on a card of its own: the grid's lines pass behind it, never through
    // its words or a dimmed buy button.
    neon::panel(weapons, "Card", {320, 12}, {600, 436}, neon::kCyan, 2);
    menu->nombreWeapon = neon::label(weapons, "Name", "", {320, 200}, {580, 60}, 46, neon::kCyan);
    menu->Descripcion = neon::label(weapons, "Description", "", {320, 115}, {580, 100}, 21, neon::kWhite);
    const int lines[3] = {textline::Timing, textline::Damage, textline::Range};
    for (int k = 0; k < 3; ++k) {
        const float y = 30.0f - 48 * k;
        leftLabel(weapons, gs::cat("Stat", k), lines[k], {120, y}, {180, 36}, 24);
        menu->sliders[k] = neon::bar(weapons, gs::cat("Bar", k), {410, y}, {320, 24});
    }
    menu->ownedLabel = ownedLabel(weapons, {320, -150});
    menu->BuyButton = buyButton(weapons, weapons, "OnBuy", {320, -150});

    gs::Image* need = neon::panel(weapons, "RankNeeded", {320, -245}, {420, 64}, neon::kMagenta, 2);
    // Badge and number are created under the panel, with positions relative to it, so hiding the
    // panel hides them too.
    gs::GameObject& needPanel = *need->gameObject();
    neon::lineLabel(needPanel, "Caption", textline::RankNeeded, {-60, 0}, {260, 50}, 24, neon::kWhite);
    gs::Image* badge = neon::picture(needPanel, "Badge", {}, {110, 0}, {52, 52});
    gs::Text* number = neon::label(needPanel, "Number", "", {170, 0}, {60, 50}, 32, neon::kWhite);
    menu->Unavaliable = {&needPanel, badge->gameObject(), number->gameObject()};
}

void buildItemsPage(gs::GameObject& items) {
    auto* menu = items.addComponent<ItemMenu>();
    UIManager* screens = links::screenManager();

    // Nine rows in a grid on the left, each in its frame.
    for (int i = 0; i < kItems; ++i) {
        // Three to a row, filled left to right and then down: item 5 is column 2, row 1, at x =
        // -470 + 270 = -200 and y = 140 - 135 = 5.
        const glm::vec2 at{-470.0f + 135 * (i % 3), 140.0f - 135 * (i / 3)};
        gs::Image* frame = neon::picture(items, gs::cat("Frame", i), {}, at, {118, 118}, neon::kDim);
        // Layered by order of creation: the face covers the middle of both, leaving a 3-unit rim
        // of the 118 frame, or 11 units of the 134 highlight when that is shown.
        gs::Image* light = neon::picture(*frame->gameObject(), "Highlight", {}, {0, 0}, {134, 134}, kGem);
        light->gameObject()->setActive(false);
        neon::picture(*frame->gameObject(), "Face", {}, {0, 0}, {112, 112}, neon::kPanel);
        pulse(*frame->gameObject(), 1.03f);

        // A child of the page, not of the frame, so the frame's pulse does not scale the icon on
        // top of its own. Without a screen manager the picture stays empty.
        gs::Image* icon = neon::picture(items, gs::cat("Item", i),
                                        screens ? screens->SendSprite(i) : gs::Sprite{}, at, {96, 96});
        gs::GameObject& row = *icon->gameObject();
        auto* press = row.addComponent<gs::Button>();
        press->anchoredPosition = at;
        press->sizeDelta = {96, 96};
        // The item number goes with the press, so one handler serves all the rows; it is also the
        // index in both lists below.
        press->bind(&items, "OnClickonItem", i);
        pulse(row, 1.06f);
        menu->itemsList[i] = &row;
        menu->itemsList_cuadrado[i] = frame->gameObject();
    }

    // The shown item on the right, on its card: its picture takes the icon at the icon's size and its
    // holder enlarges it, so the purchase's swell of the picture keeps the enlargement.
    neon::panel(items, "Card", {320, 0}, {600, 460}, neon::kCyan, 2);
    gs::GameObject* frame = items.world().createObject("ShownFrame", &items);
    auto* holder = frame->addComponent<gs::Widget>();
    holder->anchoredPosition = {120, 130};
    ui::fitItemIcon(*holder, {180, 180});
    // The call to fitItemIcon has to come first: the picture takes its size from the holder as
    // that call leaves it.
    gs::Image* shown = neon::picture(*frame, "Shown", {}, {0, 0}, holder->sizeDelta);
    shown->gameObject()->addComponent<gs::Animator>()->setController(ui::flagLook("Buy", 1.25f, true));
    menu->itemShow = shown->gameObject();
    menu->itemName = neon::label(items, "Name", "", {420, 185}, {400, 56}, 40, neon::kCyan);
    menu->itemDescipcion = neon::label(items, "Description", "", {420, 105}, {400, 90}, 19, neon::kWhite);
    leftLabel(items, "CrystalsCaption", textline::CrystalsExchanged, {210, -10}, {340, 40}, 24);
    menu->Crystales = neon::label(items, "Crystals", "", {480, -10}, {180, 40}, 28, neon::kWhite);
    leftLabel(items, "RankCaption", textline::RankNeeded, {210, -62}, {340, 40}, 24);
    gs::Image* badge = neon::picture(items, "RankBadge", {}, {440, -62}, {52, 52});
    gs::Text* rank = neon::label(items, "RankNumber", "", {500, -62}, {60, 40}, 30, neon::kWhite);
    // The number comes first and the badge second here, the opposite of the weapons page's
    // Unavaliable, so the entries cannot be treated alike.
    menu->RangoNecesario = {rank->gameObject(), badge->gameObject()};
    menu->ownedLabel = ownedLabel(items, {320, -170});
    menu->BuyButon = buyButton(items, items, "OnBuyItem", {320, -170});
}

void buildLivesPage(gs::GameObject& lives) {
    // Both components sit on the page object, which its buttons target: LivesPanel answers
    // Comprar, StonesMenu2 the opening and closing of the pop-up.
    auto* panel = lives.addComponent<LivesPanel>();
    auto* exchange = lives.addComponent<StonesMenu2>();

    // The timer on the left: the lives held, the next one's countdown, the crystal exchange.
    neon::panel(lives, "TimerCard", {-300, 10}, {520, 440}, neon::kCyan, 2);
    neon::lineLabel(lives, "Title", textline::Lives, {-300, 175}, {480, 70}, 52, neon::kCyan);
    panel->CantidadVidas = neon::label(lives, "Count", "00", {-300, 80}, {300, 110}, 96, neon::kWhite);
    neon::lineLabel(lives, "NextLife", textline::NextLife, {-300, -10}, {460, 44}, 26, neon::kDim);
    panel->TextoTimerVidas = neon::label(lives, "Timer", "", {-300, -62}, {300, 64}, 52, kGem);
    neon::lineButton(lives, "Trade", textline::TradeCrystals, {-300, -160}, {420, 70}, &lives,
                     "ShowVentanaEmergente", neon::kMagenta);

    // The purchase card on the right: three packs of lives, two of gems.
    neon::panel(lives, "Purchases", {300, 10}, {520, 440}, neon::kMagenta, 2);
    // Captions only: a press sends the product number, so an entry moved here must keep in step
    // with the store's numbering.
    const char* packs[5] = {"+10", "+30", "+100", "+1000", "+3000"};
    for (int k = 0; k < 5; ++k) {
        const glm::vec2 at{300, 165.0f - 72 * k};
        gs::Button* b = neon::button(lives, gs::cat("Buy", k + 1), "", at, {440, 62}, &lives, "Comprar",
                                     k < 3 ? neon::kCyan : kGem);
        // Binds again to add the argument: products count from 1, so k = 0 sends 1 and k = 4 sends
        // 5.
        b->bind(&lives, "Comprar", k + 1);
        gs::GameObject& o = *b->gameObject();
        neon::label(o, "Pack", packs[k], {-40, 0}, {200, 56}, 34, neon::kWhite);
        if (k < 3)
            neon::lineLabel(o, "Kind", textline::Lives, {110, 0}, {160, 50}, 26, neon::kCyan);
        else
            neon::picture(o, "Gem", gemPicture(), {100, 0}, {40, 40}, kGem);
        panel->Compras[k] = &o;
    }
    panel->Mensaje = neon::label(lives, "Message", "", {300, -195}, {500, 40}, 22, neon::kMagenta);
    // StonesMenu2::awake hides the pop-up through this link, and the pop-up is given the page and
    // the method that close it.
    exchange->VentanaEmergente = ui::buildExchangePopup(lives, &lives, "CleseVentanaEmergente");
}

}  // namespace

gs::TemplateRef storeTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("Store", [](gs::GameObject& root) {
        neon::area(root);
        auto* store = root.addComponent<StoreMenu>();

        const int names[3] = {textline::Weapons, textline::Items, textline::Lives};
        for (int k = 0; k < 3; ++k) {
            gs::Button* tab = neon::lineButton(root, gs::cat("Tab", k), names[k], {-290.0f + 290 * k, 295},
                                               {260, 60}, &root, "OnTab", neon::kDim);
            // The tab's index is the page number OnTab receives, so names, tabs and menus must all
            // keep the order weapons, items, lives.
            tab->bind(&root, "OnTab", k);
            store->tabs[k] = tab->gameObject();
        }
        gs::Image* counter = neon::panel(root, "Gems", {540, 295}, {170, 56}, kGem, 2);
        neon::picture(*counter->gameObject(), "Icon", gemPicture(), {-55, 0}, {34, 34}, kGem);
        gs::Text* gems =
            neon::label(*counter->gameObject(), "Count", "0", {20, 0}, {110, 50}, 30, neon::kWhite);
        counter->gameObject()->addComponent<GemasCrystalesScript>()->CantidadGemas = gems;

        gs::GameObject* weapons = page(root, "Weapons");
        gs::GameObject* items = page(root, "Items");
        gs::GameObject* lives = page(root, "Lives");
        buildWeaponsPage(*weapons);
        buildItemsPage(*items);
        buildLivesPage(*lives);
        // All three pages are left shown here; StoreMenu::start hides all but the asked one.
        store->menus = {weapons, items, lives};
        neon::backButton(root, root, {-520, -300});
    });
    return t;
}

}  // namespace scene
