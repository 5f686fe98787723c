/*
 * Copies the global gem, crystal and life counts into the screen's texts, rewriting a text only
 * when its count differs from the one last noted; start() does it at once and fixedUpdate()
 * repeats it unless CheckOnce switched the component off.
 */
#include "ui/GemasCrystalesScript.h"

#include "game/Globals.h"
#include "platform/ui/Text.h"

GS_METHODS(GemasCrystalesScript, GS_METHOD(CheckCantidadGemasCrystales))

std::string GemasCrystalesScript::textoCantidad(int count) {
    if (count < 1000) return std::to_string(count);
    // Whole division rounds down: 1999 gives "1K".
    if (count < 999000) return std::to_string(count / 1000) + "K";
    return {};
}

std::string GemasCrystalesScript::textoVidas(int lives) {
    return lives < 10 ? "0" + std::to_string(lives) : std::to_string(lives);
}

void GemasCrystalesScript::CheckCantidadGemasCrystales() {
    auto refresh = [](const gs::Ref<gs::Text>& text, int& shown, int now) {
        if (now == shown || !text) return;
        shown = now;
        if (std::string t = textoCantidad(now); !t.empty()) text->setText(std::move(t));
    };
    refresh(CantidadGemas, CG, Globals::Gemas);
    refresh(CantidadCrystales, CC, Globals::Crystales);
    if (Globals::Vidas != Vidas && CantidadVidas) {
        Vidas = Globals::Vidas;
        CantidadVidas->setText(textoVidas(Vidas));
    }
}

void GemasCrystalesScript::start() {
    CheckCantidadGemasCrystales();
    if (CheckOnce) setEnabled(false);
}

void GemasCrystalesScript::fixedUpdate() {
    if (!enabled()) return;
    // Counting from 0 to 30 makes the check run on each 31st call.
    if (Contador == 30) {
        CheckCantidadGemasCrystales();
        Contador = 0;
    } else {
        ++Contador;
    }
}
