#include "ui/PrincipalMenu.h"

#include <cmath>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "services/SocialScirpt.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/RankBadges.h"
#include "ui/UIManager.h"

GS_METHODS(PrincipalMenu, GS_METHOD(OnStart), GS_METHOD(OnStore), GS_METHOD(OnScore), GS_METHOD(OnFacebook))
GS_METHODS(GameModeMenu, GS_METHOD(OnGameMode))

namespace {

enum { kToModes, kToShop };

}  // namespace

// ---- main menu

void PrincipalMenu::start() {
    if (!UIManager) UIManager = links::screenManager();
    if (gs::GameObject* holder = links::screenManagerObject(); holder && !holder->children().empty())
        Social = holder->children().front()->getComponent<SocialScirpt>();
    if (UIManager) UIManager->OcultarAnuncio(1);
    if (notice) notice->gameObject()->setActive(false);
}

void PrincipalMenu::OnStart() {
    if (!ui::startLeaving(gameObject())) return;
    if (UIManager) UIManager->Click(false);
    startSequence(leaveFor(kToModes));
}

void PrincipalMenu::OnStore() {
    if (ui::isLeaving(gameObject())) return;
    // A build without the shop keeps the player here rather than on an empty screen.
    if (!UIManager || !UIManager->Store) {
        if (UIManager) UIManager->Click(true);
        return;
    }
    ui::startLeaving(gameObject());
    UIManager->Click(false);
    startSequence(leaveFor(kToShop));
}

gs::Sequence PrincipalMenu::leaveFor(int where) {
    co_await gs::waitSeconds(0.01f);
    if (UIManager) {
        if (where == kToModes)
            UIManager->OnModoJuego();
        else
            UIManager->OnStore(0);
    }
    gs::destroy(gameObject());
}

void PrincipalMenu::OnScore() {
    if (ui::isLeaving(gameObject())) return;
    if (UIManager) UIManager->Click(false);
    if (!Social || !Social->loadLiderboard())
        say(LenguajeController::getStringSpecific(textline::NotAvailable));
}

void PrincipalMenu::OnFacebook() {
    if (ui::isLeaving(gameObject())) return;
    if (UIManager) UIManager->Click(false);
    if (!Social) return;
    const float before = gs::Time::realtimeSinceStartup();
    Social->openAddress(appLink);
    // Still here within the second: the app is not there to take the player away, so the web page opens.
    if (gs::Time::realtimeSinceStartup() - before <= 1) Social->openAddress(webAddress);
    say(gs::cat(LenguajeController::getStringSpecific(textline::Opening), " ", webAddress));
}

void PrincipalMenu::say(const std::string& text) {
    if (!notice) return;
    notice->text = text;
    notice->gameObject()->setActive(true);
    stopSequence(noticeTimer_);
    noticeTimer_ = startSequence(hideNotice());
}

gs::Sequence PrincipalMenu::hideNotice() {
    co_await gs::waitSeconds(3);
    if (notice) notice->gameObject()->setActive(false);
}

// ---- mode menu

void GameModeMenu::start() {
    if (!UIManager) UIManager = links::screenManager();
}

void GameModeMenu::OnGameMode(int i) {
    if (ui::isLeaving(gameObject()) || i < 0 || i > 2) return;
    // Playing at once needs a level that can start: the current one, or the endless level of mode 2.
    if (i != 0) {
        GameController* gc = links::gameController();
        if (!gc || gc->levelProblem(i == 2 ? -1 : Globals::Nivel)) {
            if (UIManager) UIManager->Click(true);
            return;
        }
    }
    ui::startLeaving(gameObject());
    if (UIManager) UIManager->Click(false);
    auto flag = [](const gs::Ref<gs::GameObject>& o, gs::Name name) {
        if (auto* anim = o ? o->getComponent<gs::Animator>() : nullptr) anim->setBool(name, true);
    };
    flag(ButtonsImage1[i], "OnGameModeButton");
    flag(ButtonsImage2[i], "OnGameModeButton");
    flag(ButtonsText[i], "GameMode");
    if (i == 2) Globals::Nivel = -1;
    startSequence(leaveFor(i));
}

gs::Sequence GameModeMenu::leaveFor(int mode) {
    co_await gs::waitSeconds(0.5f);
    if (UIManager) UIManager->WichGameMode(mode);
    gs::destroy(gameObject());
}

// ---- templates

namespace ui {

namespace {

gs::Image* icon(gs::GameObject& parent, const std::string& name, const gs::Sprite& sprite, glm::vec2 pos,
                float size, const gs::Color& color = neon::kWhite) {
    auto* image = parent.world().createObject(name, &parent)->addComponent<gs::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    image->anchoredPosition = pos;
    image->sizeDelta = {size, size};
    image->color = color;
    return image;
}

// The three mode pictures: the map's grid of levels, a play arrow, and an endless loop.
gs::Sprite modePicture(int mode) {
    return paintSprite(96, [mode](glm::vec2 p) {
        float d = 1;
        if (mode == 0) {
            for (int x = -1; x <= 1; ++x)
                for (int y = -1; y <= 1; ++y)
                    d = std::min(d, glm::length(p - glm::vec2(x * 0.55f, y * 0.55f)) - 0.17f);
        } else if (mode == 1) {
            const glm::vec2 q = p + glm::vec2(0.15f, 0);
            d = std::max({-q.x - 0.45f, q.x * 0.5f + std::abs(q.y) * 0.866f - 0.4f});
        } else {
            const float a = std::abs(glm::length(p - glm::vec2(-0.42f, 0)) - 0.36f) - 0.09f;
            const float b = std::abs(glm::length(p - glm::vec2(0.42f, 0)) - 0.36f) - 0.09f;
            d = std::min(a, b);
        }
        const float alpha = std::clamp(0.5f - d * 40, 0.0f, 1.0f);
        return glm::vec4(1, 1, 1, alpha);
    });
}

}  // namespace

gs::TemplateRef mainMenuTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("MenuPrincipal", [](gs::GameObject& root) {
        neon::fillCanvas(root);
        auto* menu = root.addComponent<PrincipalMenu>();
        neon::label(root, "Title", "GRIDSTORM", {0, 215}, {1000, 140}, 124, neon::kCyan);
        neon::label(root, "Tagline", "- NEON ARCADE -", {0, 130}, {600, 40}, 28, neon::kMagenta);
        neon::lineButton(root, "Play", textline::Play, {0, 20}, {440, 96}, &root, "OnStart", neon::kCyan);
        neon::lineButton(root, "Shop", textline::Shop, {0, -95}, {440, 72}, &root, "OnStore", neon::kMagenta);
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
        gs::Image* picture = icon(root, "RankBadge", {}, {-560, -290}, 84);
        gs::Text* number = neon::label(root, "RankNumber", "", {-480, -290}, {80, 60}, 40, neon::kWhite);
        neon::lineLabel(root, "RankWord", textline::Rank, {-560, -228}, {160, 30}, 22, neon::kDim);
        badge->Rango[0] = picture->gameObject();
        badge->Rango[1] = number->gameObject();
    });
    return t;
}

gs::TemplateRef modeMenuTemplate() {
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
            card->bind(&root, "OnGameMode", i);
            gs::GameObject& c = *card->gameObject();
            c.addComponent<gs::Animator>()->setController(flagLook("OnGameModeButton", 1.08f));
            gs::Image* picture = icon(c, "Picture", modePicture(i), {0, 60}, 140, edges[i]);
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
