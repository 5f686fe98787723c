/*
 * Lays out the level-won screen and hands its widgets to the GameWonMenu on the root, which fills
 * in the texts, badges and bars when it starts. The positions in the menu's arrays matter, because
 * the menu picks bars and badge parts by index. The next rank's number also gets an animator,
 * whose flag the menu raises during a rank-up. The rank-up backdrop and the missions title are
 * built visible, and the menu's start() hides them.
 */
#include "ui/GameWonMenuTemplate.h"

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/GameWonMenu.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"

namespace {

// The next rank's number swells and glows gold while "T" holds, and settles back when it drops.
std::shared_ptr<const gs::AnimatorController> rankUpEffect() {
    // Built on first use and then shared by the screens made from this template.
    static const auto controller = [] {
        const auto paint = [](gs::GameObject& g, const gs::Color& c) {
            if (auto* text = g.getComponent<gs::Text>()) text->color = c;
        };
        // Sets both scale and colour, the two things the pulse changes, so returning to rest
        // leaves neither swollen nor gold.
        auto rest = std::make_shared<gs::AnimationClip>("Reposo");
        rest->localScale({{0, glm::vec3(1)}}).color({{0, neon::kWhite}}, paint);
        auto pulse = std::make_shared<gs::AnimationClip>("SubeRango", true);
        const gs::Color gold{1, 0.85f, 0.25f, 1};
        // Peaks at 1.8 times the size at 0.3 s and is back at the resting size and white at 0.6 s,
        // so the pulse starts and ends without a jump.
        pulse->localScale({{0, glm::vec3(1)}, {0.3f, glm::vec3(1.8f)}, {0.6f, glm::vec3(1)}})
            .color({{0, neon::kWhite}, {0.3f, gold}, {0.6f, neon::kWhite}}, paint);
        return gs::AnimatorController::whileFlag("T", rest, pulse);
    }();
    return controller;
}

}  // namespace

namespace ui {

gs::TemplateRef gameWonMenuTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("GameWonMenu", [](gs::GameObject& root) {
        auto* menu = neon::resultScreen<GameWonMenu>(root, {0, 0.01f, 0.03f, 0.7f});
        gs::World& w = root.world();
        neon::panel(root, "Panel", {0, 10}, {980, 600});
        neon::lineLabel(root, "Title", textline::LevelComplete, {0, 255}, {900, 70}, 54, neon::kCyan);
        menu->PuntosTotales = neon::label(root, "PuntosTotales", "", {0, 190}, {600, 50}, 38, neon::kWhite);

        auto badge = [&](const std::string& name, glm::vec2 pos, float side) {
            gs::GameObject* b = w.createObject(name, &root);
            auto* image = b->addComponent<gs::Image>();
            image->anchoredPosition = pos;
            image->sizeDelta = {side, side};
            image->raycastTarget = false;
            return b;
        };
        // Index 0 holds the object with the Image and index 1 the one with the Text; showRanks()
        // asks each for that component, so swapping them would leave both unchanged.
        menu->Level[0] = badge("RankBadge", {-400, 60}, 120);
        menu->Level[1] = neon::label(root, "RankNumber", "", {-400, -20}, {140, 40}, 30)->gameObject();
        menu->NextLevel[0] = badge("NextRankBadge", {400, 60}, 120);
        menu->NextLevel[1] = neon::label(root, "NextRankNumber", "", {400, -20}, {140, 40}, 30)->gameObject();
        // The animator sits on the number's own object, because the clips recolour a Text they
        // look up there and setRankUpEffect() looks for the animator in this same place.
        menu->NextLevel[1]->addComponent<gs::Animator>()->setController(rankUpEffect());

        const int names[4] = {textline::Experience, textline::LevelPoints, textline::Missions,
                              textline::Total};
        // Maps a row on the screen to the menu's bar index. The top row, Experience, is bar 4,
        // which fills first; then come 0 for the level's points, 2 for the missions and 3 for the
        // total. Both this order and `names` must change together.
        const int barOf[4] = {4, 0, 2, 3};
        for (int row = 0; row < 4; ++row) {
            // Rows go down in steps of 50: y = 110, 60, 10, -40.
            const float y = 110 - row * 50.0f;
            neon::lineLabel(root, std::string("BarName") + std::to_string(row), names[row], {-170, y},
                            {220, 36}, 22, neon::kDim)
                ->alignment = gs::TextAlign::Right;
            menu->sliders[barOf[row]] = neon::bar(root, std::string("Bar") + std::to_string(barOf[row]),
                                                  {110, y}, {320, 26}, row == 3 ? neon::kWhite : neon::kCyan);
        }
        gs::GameObject* spare = w.createObject("Bar1", &root);  // the bar no stage uses
        spare->setActive(false);
        // Gives index 1 a real image too, so every entry of `sliders` is set.
        menu->sliders[1] = spare->addComponent<gs::Image>();

        menu->TituloMisionesGanadas = neon::lineLabel(root, "TituloMisionesGanadas", textline::MissionsWon,
                                                      {0, -110}, {600, 36}, 26, neon::kCyan)
                                          ->gameObject();
        auto* lines = neon::label(root, "DescripcionMisiones", "", {0, -170}, {800, 90}, 22, neon::kWhite);
        // The menu adds the won missions line by line, and top alignment keeps earlier lines still
        // as new ones arrive.
        lines->verticalAlignment = gs::VerticalAlign::Top;
        menu->DescripcionMisiones = lines->gameObject();

        neon::lineButton(root, "Return", textline::Return, {-170, -250}, {260, 70}, &root, "Return",
                         neon::kDim);
        neon::lineButton(root, "Next", textline::Next, {170, -250}, {260, 70}, &root, "NextMission",
                         neon::kCyan);

        gs::Image* fondo = neon::panel(root, "FondoConFade", {0, 60}, {560, 150}, neon::kMagenta, 4);
        // A child of the backdrop, so switching the backdrop on or off takes the text with it.
        neon::lineLabel(*fondo->gameObject(), "RankUp", textline::RankUp, {0, 0}, {540, 120}, 64,
                        neon::kWhite);
        menu->FondoConFade = fondo->gameObject();
    });
    return t;
}

}  // namespace ui
