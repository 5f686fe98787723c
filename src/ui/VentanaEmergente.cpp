/*
 * Runs a pop-up that trades crystals for lives or gems. Two arrows change the amount, and offers()
 * shows what it would bring; Exchange pays out by the same two formulas, raises or keeps the
 * smallest amount on offer and has checkCantidadCrystales reset the pop-up. That same check runs
 * each time the pop-up is enabled, so it follows what the player holds then. buildExchangePopup
 * creates the objects, ties the buttons to the handlers by name and hands the pop-up back hidden.
 */
#include "ui/VentanaEmergente.h"

#include <cmath>

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/StoreMenu.h"
#include "ui/UIManager.h"

// buildExchangePopup binds its buttons to these handlers by the same names as strings, so a
// renamed handler must be changed in both places.
GS_METHODS(VentanaEmergente, GS_METHOD(Click_VidasGemas), GS_METHOD(IncrementDecrementCantidadCrystales),
           GS_METHOD(Exchange))

namespace {

const gs::Color kDimmed{1, 1, 1, 0.5f};

std::string notEnoughText() {
    return Globals::Idioma == 1 ? "NO TIENES SUFICIENTES CRYSTALES!" : "YOU DONT HAVE ENOUGH CRYSTALS!";
}

// Falls back to opaque white when the object or its image is absent, so callers can use the result
// untested.
gs::Color colourOf(gs::GameObject* o) {
    auto* image = o ? o->getComponent<gs::Image>() : nullptr;
    return image ? image->color : gs::Color{1, 1, 1, 1};
}

}  // namespace

// Natural logarithm, truncated, so larger trades bring less per crystal: 1 crystal gives 215 gems,
// 10 give 324. Zero would still give 193, so the refusal of empty amounts in Exchange must stay.
int VentanaEmergente::gemsFor(int crystals) {
    return static_cast<int>(std::log(static_cast<float>(crystals + 5)) * 120.0f);
}

// Grows slowly like gemsFor: 1 crystal gives 1 life (1.98 truncated), 2 give 3 and 10 give 6. Zero
// gives none.
int VentanaEmergente::livesFor(int crystals) {
    return static_cast<int>(std::log(static_cast<float>(crystals + 1)) * 20.0f / 7.0f);
}

void VentanaEmergente::awake() {
    if (!UIManager) UIManager = links::screenManager();
    if (CantidadCrystales) CantidadCrystales->setText("1");
    // Both normal colours are read before anything below repaints the parts; read later, a dimmed
    // colour could be remembered as the normal one.
    colorInicialArrows = colourOf(Arrows[0].get());
    exchangeColour_ = colourOf(ExchangeButton[0].get());
    cantidadCrystales = 1;
    offers(cantidadCrystales);
    arrow(0, false);
    highlight(tipoVidasGemas);
}

void VentanaEmergente::onEnable() {
    // Opened on what the player holds now: with no crystals it offers nothing to trade.
    checkCantidadCrystales(false);
}

// Changes the colour only. A dimmed arrow still receives presses, so
// IncrementDecrementCantidadCrystales checks the limits itself and answers with the error click.
void VentanaEmergente::arrow(int k, bool usable) {
    shop::paint(Arrows[k].get(), usable ? colorInicialArrows : DisableColor);
}

void VentanaEmergente::dimExchange(bool dim) {
    for (auto& part : ExchangeButton) {
        shop::animate(part.get(), !dim);
        shop::paint(part.get(), dim ? kDimmed : exchangeColour_);
    }
}

// Both highlights take the colour of the lives one and differ only in alpha. Any value other than
// 0 and 1 hides both, which is how -1 is used when nothing can be traded.
void VentanaEmergente::highlight(int chosen) {
    const gs::Color base = colourOf(Vidas_VentanaEmergente.get());
    auto set = [&](gs::GameObject* o, bool on) {
        if (auto* image = o ? o->getComponent<gs::Image>() : nullptr)
            image->color = gs::Color(base.x, base.y, base.z, on ? 1.0f : 0.0f);
    };
    set(Vidas_VentanaEmergente.get(), chosen == 0);
    set(Gemas_VentanaEmergente.get(), chosen == 1);
}

// Refreshes the two offers for c crystals. These are for show: Exchange works out the reward again
// from the amount, so nothing is paid from the labels.
void VentanaEmergente::offers(int c) {
    gs::log(gs::cat("Cantidad: ", c));
    cantidadGemas = gemsFor(c);
    cantidadVidas = livesFor(c);
    const bool english = Globals::Idioma == 0;
    if (english) gs::log(gs::cat("cg: ", cantidadGemas, " cv: ", cantidadVidas));
    if (CantidadGemasPorCrystales)
        CantidadGemasPorCrystales->text = gs::cat(cantidadGemas, english ? " GEMS" : " GEMAS");
    if (CantidadVidasPorCrystales)
        CantidadVidasPorCrystales->text = gs::cat(cantidadVidas, english ? " LIFES" : " VIDAS");
}

void VentanaEmergente::Click_VidasGemas(int id) {
    // Any id but 0 is stored as 1, the value highlight() expects for gems.
    tipoVidasGemas = id == 0 ? 0 : 1;
    if (UIManager) UIManager->Click(false);
    highlight(tipoVidasGemas);
}

// Id 0 raises the amount, any other id lowers it. Raising stops at the crystals held, lowering at
// CantidadMinima.
void VentanaEmergente::IncrementDecrementCantidadCrystales(int id) {
    const int held = Globals::Crystales;
    int& c = cantidadCrystales;
    // With one crystal or none there is no other amount to pick, so the amount and its offers stay
    // untouched.
    if (held <= 1) {
        if (UIManager) UIManager->Click(true);
        arrow(0, false);
        arrow(1, false);
        return;
    }
    if (id == 0) {
        if (c < held) {
            ++c;
            if (UIManager) UIManager->Click(false);
            // Holding 3 and going from 2 to 3 reaches the limit, so the raising arrow dims, while
            // the lowering one lights up if 3 is above the minimum.
            if (c == held) arrow(1, false);
            arrow(0, c > CantidadMinima);
        } else {
            if (UIManager) UIManager->Click(true);
            arrow(1, false);
        }
    } else if (c >= 2 && c > CantidadMinima) {
        --c;
        if (UIManager) UIManager->Click(false);
        if (c == CantidadMinima) arrow(0, false);
        arrow(1, c < held);
    } else {
        if (UIManager) UIManager->Click(true);
        arrow(0, false);
    }
    if (CantidadCrystales) CantidadCrystales->text = gs::cat(c);
    offers(c);
}

void VentanaEmergente::Exchange() {
    // A copy, because checkCantidadCrystales at the end overwrites cantidadCrystales.
    const int c = cantidadCrystales;
    // Nothing chosen, or more than the player holds (the crystals went elsewhere meanwhile).
    if (c <= 0 || c > Globals::Crystales) {
        if (UIManager) UIManager->Click(true);
        return;
    }
    if (UIManager) UIManager->PlayOnMusicSE(11);
    // The check above keeps c within what is held, so this cannot take the crystals below zero.
    Globals::Crystales -= c;
    Globals::CrystalesCambiados += c;
    if (tipoVidasGemas != 0)
        Globals::Gemas += gemsFor(c);
    else
        Globals::Vidas += livesFor(c);
    if (UIManager) UIManager->MostrarAnuncio(2 + gs::gameRandom().range(0, 2));
    // Sets the least amount for the next trade: 2 after a trade of 1, otherwise the amount just
    // traded. Trading 3 out of 4 leaves 1, which is below the new minimum of 3, so the pop-up then
    // shows 0 and the message.
    CantidadMinima = c == 1 ? 2 : c;
    checkCantidadCrystales(true);
}

void VentanaEmergente::checkCantidadCrystales(bool save) {
    const int held = Globals::Crystales;
    int& c = cantidadCrystales;
    if (held >= CantidadMinima && held > 0) {
        // Starts again from the smallest amount on offer, not from the one chosen before.
        c = CantidadMinima;
        arrow(0, false);
        arrow(1, c < held);
        dimExchange(false);
        shop::setFlag(TextoSeleccion ? TextoSeleccion->gameObject() : nullptr, "T", false);
        if (TextoSeleccion) TextoSeleccion->text.clear();
        highlight(tipoVidasGemas);
    } else {
        // None, or fewer than the smallest amount now on offer.
        c = 0;
        arrow(0, false);
        arrow(1, false);
        dimExchange(true);
        highlight(-1);
        // The message is set in either case, but its flag is raised only when some crystals are
        // left and they are too few.
        if (held > 0) shop::setFlag(TextoSeleccion ? TextoSeleccion->gameObject() : nullptr, "T", true);
        if (TextoSeleccion) TextoSeleccion->text = notEnoughText();
    }
    if (CantidadCrystales) CantidadCrystales->text = gs::cat(c);
    offers(c);
    // Opening the pop-up passes false, so storing happens only after a trade.
    if (save) Globals::guardar();
}

namespace ui {

// Closing is left to the caller: the Back button calls closeMethod on closeTarget, and the pop-up
// has no closing handler of its own.
gs::GameObject* buildExchangePopup(gs::GameObject& parent, gs::GameObject* closeTarget,
                                   gs::Name closeMethod) {
    gs::GameObject& popup = *parent.world().createObject("VentanaEmergente", &parent);
    neon::fillCanvas(popup);
    // Over the screen's own buttons: only the pop-up's take a finger while it shows.
    neon::shade(popup, {0, 0.01f, 0.04f, 0.8f})->raycastTarget = true;
    neon::panel(popup, "Frame", {0, 0}, {760, 520}, neon::kCyan);
    neon::lineLabel(popup, "Title", textline::TradeCrystals, {0, 205}, {700, 70}, 48, neon::kCyan);

    auto* window = popup.addComponent<VentanaEmergente>();
    const char* names[2] = {"Lives", "Gems"};
    for (int k = 0; k < 2; ++k) {
        const glm::vec2 at{k == 0 ? -180.0f : 180.0f, 95};
        gs::Image* glow =
            neon::picture(popup, gs::cat(names[k], "Highlight"), {}, at, {300, 96}, neon::kCyan);
        gs::Button* option =
            neon::button(popup, names[k], "", at, {280, 80}, &popup, "Click_VidasGemas", neon::kDim);
        // Binds again with an argument, 0 for lives and 1 for gems, the same values that
        // tipoVidasGemas and highlight() use.
        option->bind(&popup, "Click_VidasGemas", k);
        gs::Text* offer =
            neon::label(*option->gameObject(), "Offer", "", {0, 0}, {260, 70}, 34, neon::kWhite);
        (k == 0 ? window->Vidas_VentanaEmergente : window->Gemas_VentanaEmergente) = glow->gameObject();
        (k == 0 ? window->CantidadVidasPorCrystales : window->CantidadGemasPorCrystales) = offer;
    }
    const char* signs[2] = {"<", ">"};
    for (int k = 0; k < 2; ++k) {
        gs::Button* b =
            neon::button(popup, k == 0 ? "Less" : "More", signs[k], {k == 0 ? -130.0f : 130.0f, -5}, {80, 80},
                         &popup, "IncrementDecrementCantidadCrystales", neon::kWhite);
        // Element 0 lowers the amount (any id but 0), element 1 raises it (id 0).
        b->bind(&popup, "IncrementDecrementCantidadCrystales", k == 0 ? 1 : 0);
        window->Arrows[k] = b->gameObject();
    }
    window->CantidadCrystales = neon::label(popup, "Amount", "1", {0, -5}, {160, 80}, 56, neon::kWhite);
    gs::Text* message = neon::label(popup, "Message", "", {0, -78}, {720, 44}, 26, neon::kMagenta);
    // The flag name must stay "T", the one checkCantidadCrystales sets and clears on this object.
    message->gameObject()->addComponent<gs::Animator>()->setController(ui::flagLook("T", 1.08f, true));
    window->TextoSeleccion = message;
    gs::Button* trade = neon::lineButton(popup, "Exchange", textline::Exchange, {-140, -175}, {300, 80},
                                         &popup, "Exchange", neon::kCyan);
    trade->gameObject()->addComponent<gs::Animator>()->setController(ui::flagLook("Brillo", 1.05f, true));
    shop::setFlag(trade->gameObject(), "Brillo", true);
    // Button and label are listed together so that dimExchange fades both. The child must be
    // called "Label", since the result of the search is used without a test.
    window->ExchangeButton = {trade->gameObject(),
                              &trade->gameObject()->transform().find("Label")->gameObject()};
    neon::lineButton(popup, "Close", textline::Back, {170, -175}, {240, 80}, closeTarget, closeMethod,
                     neon::kDim);
    // Returned hidden; showing it later runs onEnable, which brings the amount into line with the
    // crystals held at that time.
    popup.setActive(false);
    return &popup;
}

}  // namespace ui
