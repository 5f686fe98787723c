/*
 * Builds the mode menu as one shared template: a title, three cards side by side and a back
 * button. Each card's press reaches the root's OnGameMode with the card's index, 0 to 2. The
 * pictures are computed from distance formulas, and each card, picture and name has its own
 * animator. The menu component is given those three objects per card, so it can reach their
 * animators by index.
 */
#include "ui/MenuModoJuegoTemplate.h"

#include <algorithm>
#include <cmath>

#include "game/GameController.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/PrincipalMenu.h"
#include "ui/RankBadges.h"

namespace ui {

namespace {

// The three mode pictures: the map's grid of levels, a play arrow, and an endless loop.
gs::Sprite modePicture(int mode) {
    return paintSprite(96, [mode](glm::vec2 p) {
        float d = 1;
        if (mode == 0) {
            // Nine dots, at -0.55, 0 and 0.55 on both axes; the smallest distance wins, which
            // joins them into one shape.
            for (int x = -1; x <= 1; ++x)
                for (int y = -1; y <= 1; ++y)
                    d = std::min(d, glm::length(p - glm::vec2(x * 0.55f, y * 0.55f)) - 0.17f);
        } else if (mode == 1) {
            const glm::vec2 q = p + glm::vec2(0.15f, 0);
            // A triangle pointing right: the left edge lies at q.x = -0.45 and the tip at 0.8, so
            // the 0.15 shift puts it between -0.6 and 0.65, nearly centred.
            d = std::max({-q.x - 0.45f, q.x * 0.5f + std::abs(q.y) * 0.866f - 0.4f});
        } else {
            // Each ring reaches 0.45 from its centre at 0.42, so the two overlap by 0.06 in the
            // middle and read as one loop.
            const float a = std::abs(glm::length(p - glm::vec2(-0.42f, 0)) - 0.36f) - 0.09f;
            const float b = std::abs(glm::length(p - glm::vec2(0.42f, 0)) - 0.36f) - 0.09f;
            d = std::min(a, b);
        }
        const float alpha = std::clamp(0.5f - d * 40, 0.0f, 1.0f);
        return glm::vec4(1, 1, 1, alpha);
    });
}

}  // namespace

gs::TemplateRef menuModoJuegoTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("MenuModoJuego", [](gs::GameObject& root) {
        neon::fillCanvas(root);
        auto* menu = root.addComponent<GameModeMenu>();
        neon::lineLabel(root, "Title", textline::GameMode, {0, 255}, {1000, 90}, 64, neon::kCyan);
        const int names[3] = {textline::Levels, textline::QuickPlay, textline::Infinite};
        const int helps[3] = {textline::ModeLevelsHelp, textline::ModeQuickHelp, textline::ModeInfiniteHelp};
        const gs::Color edges[3] = {neon::kCyan, neon::kMagenta, {1, 0.8f, 0.3f, 1}};
        for (int i = 0; i < 3; ++i) {
            const float x = -390.0f + 390.0f * i;
            gs::Button* card = neon::button(root, gs::cat("Mode", i), "", {x, 10}, {350, 330}, &root,
                                            "OnGameMode", edges[i]);
            // This bind carries the card's index, which the button call above does not pass.
            card->bind(&root, "OnGameMode", i);
            gs::GameObject& c = *card->gameObject();
            c.addComponent<gs::Animator>()->setController(flagLook("OnGameModeButton", 1.08f));
            gs::Image* picture = neon::picture(c, "Picture", modePicture(i), {0, 60}, {140, 140}, edges[i]);
            picture->gameObject()->addComponent<gs::Animator>()->setController(
                flagLook("OnGameModeButton", 1.3f));
            gs::Text* name = neon::lineLabel(c, "Name", names[i], {0, -50}, {330, 50}, 38, neon::kWhite);
            name->gameObject()->addComponent<gs::Animator>()->setController(flagLook("GameMode", 1.2f));
            neon::lineLabel(c, "Help", helps[i], {0, -115}, {320, 70}, 21, neon::kDim);
            // A mode with no level to start reads as refused (the endless level, in a game without it).
            if (GameController* gc = links::gameController(); i == 2 && gc && gc->levelProblem(-1))
                card->refused = true;
            menu->ButtonsImage1[i] = &c;
            menu->ButtonsImage2[i] = picture->gameObject();
            menu->ButtonsText[i] = name->gameObject();
        }
        neon::backButton(root, root, {0, -280});
    });
    return t;
}

}  // namespace ui
