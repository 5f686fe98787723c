/*
 * Runs the level-lost screen: on opening it saves, starts the music, may ask for an ad and sets up
 * the restart and exchange buttons. Restart, back and home are the ways out, and they share
 * `leaving_`, so the first one taken shuts out the others. Restart waits a second before it
 * leaves; the other two leave at once.
 */
#include "ui/GameOverMenu.h"

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/MenuParts.h"
#include "ui/UIManager.h"

GS_METHODS(GameOverMenu, GS_METHOD(Restart), GS_METHOD(OnBackClick), GS_METHOD(Home),
           GS_METHOD(ActivateVentanaEmergente), GS_METHOD(CloseVentanaEmergente))

void GameOverMenu::start() {
    UImanager = links::screenManager();
    if (VentanaEmergente) VentanaEmergente->setActive(false);
    Globals::guardar();
    if (UImanager) UImanager->SetPreviousMenu(0);
    startSequence(music());
    if (UImanager) UImanager->MostrarAnuncio(1);
    askForAd();
    // Shown as refused without lives; Restart() tests the lives again for itself.
    if (gs::Transform* restart = transform().find("Restart"))
        if (auto* b = restart->gameObject().getComponent<gs::Button>()) b->refused = Globals::Vidas <= 0;
    // The exchange button is offered only when the screen has its pop-up.
    if (gs::Transform* exchange = transform().find("Exchange"))
        exchange->gameObject().setActive(static_cast<bool>(VentanaEmergente));
}

gs::Sequence GameOverMenu::music() {
    if (UImanager) UImanager->PlayOnMusic(4, true);
    // The wait suspends only this sequence, and the screen goes on taking presses meanwhile.
    co_await gs::waitSeconds(3.5f);
    if (UImanager) UImanager->PlayOnMusic(0, true);
}

void GameOverMenu::askForAd() {
    if (!UImanager || Globals::Nivel <= 10) return;
    // The number is drawn before the lives are tested, so a player without lives still uses up one
    // draw. Up to 5 asks for ad 2, exactly 18 for ad 3, and other values for none.
    const int r = gs::gameRandom().range(0, 20);
    if (Globals::Vidas < 1) return;
    if (r <= 5)
        UImanager->MostrarAnuncio(2);
    else if (r == 18)
        UImanager->MostrarAnuncio(3);
}

void GameOverMenu::update() {
    if (!leaving_ && gs::Input::backPressed()) OnBackClick();
}

void GameOverMenu::Restart() {
    if (leaving_) return;  // a second press while the first waits
    if (Globals::Vidas <= 0) {
        if (UImanager) UImanager->Click(true);
        return;
    }
    // Set before the wait, so that neither a back press nor Home can open another screen during
    // that second.
    leaving_ = true;
    if (UImanager) {
        UImanager->Click(false);
        UImanager->PlaySoundEffect(12);
    }
    startSequence(restartLater());
}

gs::Sequence GameOverMenu::restartLater() {
    co_await gs::waitSeconds(1);
    if (UImanager) {
        UImanager->OnAnteJuego();
        UImanager->PlayOnMusic(1, false);
    }
    // The object has to last until here, because the sequence reads `UImanager` from it after the
    // wait.
    gs::destroy(gameObject());
}

void GameOverMenu::OnBackClick() {
    if (leaving_) return;
    leaving_ = true;
    gs::destroy(gameObject());
    if (UImanager) UImanager->OnMenuNiveles();
}

void GameOverMenu::Home() {
    if (leaving_) return;
    leaving_ = true;
    gs::destroy(gameObject());
    if (UImanager) {
        UImanager->OnMenuPrincipal();
        UImanager->OcultarAnuncio(1);
    }
}

void GameOverMenu::ActivateVentanaEmergente() {
    if (UImanager) UImanager->Click(false);
    if (VentanaEmergente) VentanaEmergente->setActive(true);
}

void GameOverMenu::CloseVentanaEmergente() {
    if (VentanaEmergente) VentanaEmergente->setActive(false);
}
