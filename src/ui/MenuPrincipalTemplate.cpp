/*
 * Builds the main menu as one shared template. Its buttons send their messages by name to the
 * PrincipalMenu on the root, their captions come from language lines, and GetRango fills the rank
 * badge when it starts.
 */
#include "ui/MenuPrincipalTemplate.h"

#include "game/SceneLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/PrincipalMenu.h"
#include "ui/UIManager.h"

namespace ui {

gs::TemplateRef menuPrincipalTemplate() {
    // The static keeps a single template; later calls return the same reference.
    static const gs::TemplateRef t = gs::makeTemplate("MenuPrincipal", [](gs::GameObject& root) {
        neon::fillCanvas(root);
        auto* menu = root.addComponent<PrincipalMenu>();
        neon::label(root, "Title", "GRIDSTORM", {0, 215}, {1000, 140}, 124, neon::kCyan);
        neon::label(root, "Tagline", "- NEON ARCADE -", {0, 130}, {600, 40}, 28, neon::kMagenta);
        neon::lineButton(root, "Play", textline::Play, {0, 20}, {440, 96}, &root, "OnStart", neon::kCyan);
        // The name "Shop" is looked up again below to mark the button refused, so both places must
        // agree.
        neon::lineButton(root, "Shop", textline::Shop, {0, -95}, {440, 72}, &root, "OnStore", neon::kMagenta);
        // Two 204-wide buttons at x -118 and 118 span -220 to 220, the width of Play, with a gap
        // of 32.
        neon::lineButton(root, "Score", textline::Scores, {-118, -190}, {204, 64}, &root, "OnScore",
                         neon::kDim);
        neon::lineButton(root, "Social", textline::FollowUs, {118, -190}, {204, 64}, &root, "OnFacebook",
                         neon::kDim);
        // The shop button reads as refused while the game has no shop to open.
        if (UIManager* ui = links::screenManager(); ui && !ui->Store)
            if (gs::Transform* shop = root.transform().find("Shop"))
                shop->gameObject().getComponent<gs::Button>()->refused = true;
        menu->notice = neon::label(root, "Notice", "", {0, -262}, {1000, 40}, 26, neon::kWhite);

        // The pilot's rank, bottom left.
        auto* badge = root.addComponent<GetRango>();
        gs::Image* picture = neon::picture(root, "RankBadge", {}, {-560, -290}, {84, 84});
        gs::Text* number = neon::label(root, "RankNumber", "", {-480, -290}, {80, 60}, 40, neon::kWhite);
        neon::lineLabel(root, "RankWord", textline::Rank, {-560, -228}, {160, 30}, 22, neon::kDim);
        // The order matters: GetRango looks for an Image in entry 0 and a Text in entry 1, so
        // swapped entries would leave both blank.
        badge->Rango[0] = picture->gameObject();
        badge->Rango[1] = number->gameObject();
    });
    return t;
}

}  // namespace ui
