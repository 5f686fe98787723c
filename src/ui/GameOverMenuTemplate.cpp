/*
 * Lays out the level-lost screen and links its buttons by method name to the GameOverMenu on the
 * root. That component's start() looks up "Restart" and "Exchange" by name under the root, so both
 * names have to stay as they are.
 */
#include "ui/GameOverMenuTemplate.h"

#include "services/LenguajeController.h"
#include "ui/GameOverMenu.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/VentanaEmergente.h"

namespace ui {

gs::TemplateRef gameOverMenuTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("GameOverMenu", [](gs::GameObject& root) {
        neon::resultScreen<GameOverMenu>(root, {0.03f, 0, 0.02f, 0.72f});
        neon::panel(root, "Panel", {0, 0}, {720, 520}, neon::kMagenta);
        neon::lineLabel(root, "Title", textline::GameOver, {0, 175}, {660, 90}, 72, neon::kMagenta);
        neon::lineButton(root, "Restart", textline::Restart, {0, 10}, {420, 76}, &root, "Restart",
                         neon::kCyan);
        neon::lineButton(root, "Exchange", textline::TradeCrystals, {0, -180}, {420, 60}, &root,
                         "ActivateVentanaEmergente", neon::kDim);
        neon::lineButton(root, "Back", textline::Levels, {-110, -95}, {200, 66}, &root, "OnBackClick",
                         neon::kDim);
        neon::lineButton(root, "Home", textline::Home, {110, -95}, {200, 66}, &root, "Home", neon::kDim);
        // Without this reference start() would hide the exchange button; the pop-up's close button
        // calls the method named here.
        root.getComponent<GameOverMenu>()->VentanaEmergente =
            ui::buildExchangePopup(root, &root, "CloseVentanaEmergente");
    });
    return t;
}

}  // namespace ui
