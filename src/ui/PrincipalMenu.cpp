/*
 * Runs the main menu and the mode menu, which lead on to the next screen the same way: a press is
 * dropped once the menu's object is marked as leaving, an accepted one marks it, clicks and starts
 * leaveFor, which waits, asks the screen manager for the next screen and destroys the object. The
 * leaderboard and page buttons keep the menu open instead, and can answer through a notice line
 * that hides itself after three seconds.
 */
#include "ui/PrincipalMenu.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "services/SocialScirpt.h"
#include "ui/MenuParts.h"
#include "ui/UIManager.h"

GS_METHODS(PrincipalMenu, GS_METHOD(OnStart), GS_METHOD(OnStore), GS_METHOD(OnScore), GS_METHOD(OnFacebook))
GS_METHODS(GameModeMenu, GS_METHOD(OnGameMode))

namespace {

enum { kToModes, kToShop };

}  // namespace

// ---- main menu

void PrincipalMenu::start() {
    if (!UIManager) UIManager = links::screenManager();
    // Social is looked for on the first child of the manager's object only, so that child has to
    // stay first; its users here cope with a null.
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
    // Marked only now that the shop is known to exist: marked before the check, a refused press
    // would leave every button here dead.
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
    // Real time, so a changed time scale cannot stretch or stop the measure.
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
    // The earlier timer must go first: with presses at 0 and 2 seconds it would hide the second
    // line at 3, after one second instead of three.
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
    // Past the checks: a refused press above returns unmarked, so the player can still choose
    // another mode.
    ui::startLeaving(gameObject());
    if (UIManager) UIManager->Click(false);
    auto flag = [](const gs::Ref<gs::GameObject>& o, gs::Name name) {
        if (auto* anim = o ? o->getComponent<gs::Animator>() : nullptr) anim->setBool(name, true);
    };
    flag(ButtonsImage1[i], "OnGameModeButton");
    flag(ButtonsImage2[i], "OnGameModeButton");
    flag(ButtonsText[i], "GameMode");
    // Set only for an accepted press, and before leaveFor, so the level is in place when
    // WichGameMode runs half a second later.
    if (i == 2) Globals::Nivel = -1;
    startSequence(leaveFor(i));
}

gs::Sequence GameModeMenu::leaveFor(int mode) {
    co_await gs::waitSeconds(0.5f);
    if (UIManager) UIManager->WichGameMode(mode);
    gs::destroy(gameObject());
}
