/*
 * Fills the shop's item page from the catalogue tables and carries out purchases. start() copies
 * the tables, keeps each row's own colours, then paints the rows and shows item 0; later showings
 * repaint from the current rank and crystals. A row press goes through showItem(), which sets
 * idItem, and OnBuyItem() buys whatever idItem names. Ownership lives in Globals::ItemsUsed, and
 * two delayed calls end the purchase effects.
 */
#include "ui/ItemMenu.h"

#include <charconv>

#include "game/Globals.h"
#include "game/ItemTable.h"
#include "game/SceneLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/MenuParts.h"
#include "ui/StoreMenu.h"
#include "ui/UIManager.h"

GS_METHODS(ItemMenu, GS_METHOD(OnClickonItem), GS_METHOD(OnBuyItem), GS_METHOD(CuadradoItemAnimator),
           GS_METHOD(ItemShowAnimator))

namespace {

using ItemTable::kCount;
const gs::Name kBuyFlag("Buy");

// An id beyond the end of ItemsUsed counts as not owned, so a shorter list is no error.
bool ownsItem(int id) {
    return id >= 0 && static_cast<size_t>(id) < Globals::ItemsUsed.size() && Globals::ItemsUsed[id];
}

gs::GameObject* highlightOf(const gs::Ref<gs::GameObject>& frame) {
    return frame && !frame->children().empty() ? frame->children().front() : nullptr;
}

void setText(const gs::Ref<gs::GameObject>& o, const std::string& text) {
    if (auto* t = o ? o->getComponent<gs::Text>() : nullptr) t->text = text;
}

// The colour a row shows: a button tints its own picture, so its colour is the button's.
gs::Color colorOf(const gs::Ref<gs::GameObject>& o) {
    if (!o) return {1, 1, 1, 1};
    // The button is asked before the image: an object carrying both gives the button's colour.
    if (auto* button = o->getComponent<gs::Button>()) return button->normalColor;
    if (auto* image = o->getComponent<gs::Image>()) return image->color;
    return {1, 1, 1, 1};
}

}  // namespace

void ItemMenu::start() {
    if (!UIManager) UIManager = links::screenManager();
    NormalBuyBotonColor = {gs::Color{0.3f, 1, 0.54f, 1}, gs::Color{0.14f, 0.27f, 0.64f, 1}};
    if (UIManager) {
        nombreItems = UIManager->nombreItems;
        itemPrecio = UIManager->itemPrecio;
        idNiveles = UIManager->idNiveles_Items;
        CantidadCrystales = UIManager->CantidadCrystales_Items;
    }
    descripcion = ::UIManager::GetItemsProperties_DescripcionID();
    // Read before the first paintRows(): once a row is greyed its own colour is gone, and a row
    // that opens later would get the grey back.
    for (int i = 0; i < kCount; ++i) {
        rowColor_[i] = colorOf(itemsList[i]);
        frameColor_[i] = colorOf(itemsList_cuadrado[i]);
    }
    started_ = true;
    paintRows();
    showItem(0);
}

void ItemMenu::onEnable() {
    if (!started_) return;  // the first showing is the start's
    paintRows();
    showItem(idItem);
}

void ItemMenu::paintRows() {
    for (int i = 0; i < kCount; ++i) {
        const bool locked = isLocked(i);
        shop::paint(itemsList[i].get(), locked ? DisableColor : rowColor_[i]);
        shop::paint(itemsList_cuadrado[i].get(), locked ? DisableColor : frameColor_[i]);
        for (gs::GameObject* o : {itemsList[i].get(), itemsList_cuadrado[i].get()}) shop::animate(o, !locked);
    }
}

// The range test comes first because the id indexes the tables below. Reaching a requirement
// exactly is enough: rank 3 opens an item that needs 3, rank 2 does not.
bool ItemMenu::isLocked(int id) const {
    if (id < 0 || id >= kCount) return true;
    return Globals::Rango < idNiveles[id] || Globals::CrystalesCambiados < CantidadCrystales[id] ||
           !ItemTable::hasEffect(id);
}

// Without a format, to_chars writes the fewest digits that read back as the same double, at most
// 24 characters, so the buffer suffices. 999 gives "999", 1000 gives "1K" and 1250 gives "1.25K";
// nothing is rounded.
std::string ItemMenu::priceText(double price) {
    if (price <= 999) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, price).ptr;
        return std::string(buf, end);
    }
    // Written by hand, not through a stream: the thousands read "3.5K" under any locale.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, price / 1000).ptr;
    return std::string(buf, end) + "K";
}

void ItemMenu::OnClickonItem(int id_Item) {
    if (id_Item < 0 || id_Item >= kCount) return;
    showItem(id_Item);
    if (UIManager) UIManager->Click(false);
}

// Uses the id as an index unchecked, so callers must pass 0 to kCount - 1. It also ends any
// purchase effect still running on the picture and on this row's frame.
void ItemMenu::showItem(int id) {
    idItem = id;
    shop::setFlag(itemShow.get(), kBuyFlag, false);
    gs::setShown(highlightOf(itemsList_cuadrado[id]), false);

    if (auto* picture = itemShow ? itemShow->getComponent<gs::Image>() : nullptr; picture && UIManager) {
        picture->sprite = UIManager->SendSprite(id);
        picture->setNativeSize();
    }
    if (itemName) itemName->text = nombreItems[id];
    if (itemDescipcion) itemDescipcion->text = descripcion[id];
    const bool crystalsReached = Globals::CrystalesCambiados >= CantidadCrystales[id];
    if (Crystales)
        Crystales->text = crystalsReached ? (Globals::Idioma != 0 ? "Completado" : "Completed")
                                          : gs::cat(Globals::CrystalesCambiados, "/", CantidadCrystales[id]);

    setText(RangoNecesario[0], std::to_string(idNiveles[id]));
    if (auto* badge = RangoNecesario[1] ? RangoNecesario[1]->getComponent<gs::Image>() : nullptr)
        if (UIManager) badge->sprite = UIManager->SendRangoSprites(idNiveles[id]);
    setText(BuyButon[1], priceText(itemPrecio[id]));

    gs::setShown(ownedLabel.get(), ownsItem(id));
    if (ownsItem(id)) {
        gs::setShown(BuyButon[0].get(), false);
        return;
    }
    gs::setShown(BuyButon[0].get(), true);
    // With false, comprar only asks whether the price can be paid; the price loses its fraction in
    // the cast. The result sets colours only: a grey button can still be pressed, and OnBuyItem()
    // tests everything again.
    const bool buyable = !isLocked(id) && Globals::comprar(static_cast<int>(itemPrecio[id]), false);
    shop::paint(BuyButon[0].get(), buyable ? NormalBuyBotonColor[0] : DisableColorButton);
    shop::paint(BuyButon[1].get(), buyable ? NormalBuyBotonColor[1] : DisableColorButton);
    shop::paint(BuyButon[2].get(), buyable ? NormalBuyBotonColor[1] : DisableColorButton);
}

void ItemMenu::OnBuyItem() {
    const int id = idItem;
    const int price = static_cast<int>(itemPrecio[id]);
    // One press buys once: an owned item buys nothing more.
    if (isLocked(id) || ownsItem(id) || !Globals::comprar(price, false)) {
        if (UIManager) UIManager->Click(true);
        return;
    }
    if (UIManager) UIManager->Click(false);
    gs::log("Compra");
    gs::setShown(BuyButon[0].get(), false);
    gs::setShown(ownedLabel.get(), true);
    // Marked before the paying call, because that call does the saving; in the other order the
    // save would miss the new item.
    Globals::ItemsUsed[id] = true;
    Globals::comprar(price, true);  // saves the ownership with the gems

    shop::setFlag(itemShow.get(), kBuyFlag, true);
    // Remembered apart from idItem, since the player may show another row before the frame goes
    // dark 1.1 seconds later.
    highlighted_ = id;
    gs::setShown(highlightOf(itemsList_cuadrado[id]), true);
    invoke("CuadradoItemAnimator", 1.1f);
    invoke("ItemShowAnimator", 2);
}

// The reset to -1 makes a further call do nothing.
void ItemMenu::CuadradoItemAnimator() {
    if (highlighted_ >= 0) gs::setShown(highlightOf(itemsList_cuadrado[highlighted_]), false);
    highlighted_ = -1;
}

void ItemMenu::ItemShowAnimator() {
    shop::setFlag(itemShow.get(), kBuyFlag, false);
}
