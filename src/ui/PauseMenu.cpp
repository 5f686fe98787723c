#include "ui/PauseMenu.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "ui/JuegoMenu.h"
#include "ui/MenuParts.h"

GS_METHODS(PauseMenu, GS_METHOD(OnResume), GS_METHOD(OnQuitShow), GS_METHOD(CloseVentanaEmergente),
           GS_METHOD(REALLYQUIT), GS_METHOD(SetGameTime), GS_METHOD(Back))

void PauseMenu::findReferences() {
    if (!UIManager) UIManager = links::screenManagerObject();
    if (!GC) GC = links::gameController();
}

void PauseMenu::awake() {
    findReferences();
}

void PauseMenu::start() {
    findReferences();
    gs::setShown(VentanaEmergente, false);
}

void PauseMenu::onEnable() {
    // The level's waits, delayed calls and physics all stand still behind the panel.
    gs::Time::setTimeScale(0);
}

void PauseMenu::onDisable() {
    // However the panel goes (resumed, or its display removed under it), play never stays frozen.
    gs::Time::setTimeScale(1);
}

void PauseMenu::click(bool refused) const {
    if (UIManager) UIManager->sendMessage("Click", refused, gs::SendOptions::DontRequireReceiver);
}

void PauseMenu::OnResume() {
    if (quitting_) return;
    click(false);
    Globals::Pause = false;
    gs::Time::setTimeScale(1);
    for (int k = 0; k < 3; ++k) {
        // Only the slots the display offers come back: an empty one never had a button.
        const bool offered = JuegoMenu::slotOfrecido(k);
        gs::setShown(ItemsButtons[k], offered);
        gs::setShown(ItemsButtons[k + 3], offered);
    }
    gs::setShown(pausaButton, true);
    gameObject()->setActive(false);
    if (GC) GC->ActivateSticks(true);
}

void PauseMenu::OnQuitShow() {
    if (quitting_) return;
    click(false);
    gs::setShown(VentanaEmergente, true);
}

void PauseMenu::CloseVentanaEmergente() {
    if (quitting_) return;
    click(false);
    gs::setShown(VentanaEmergente, false);
}

void PauseMenu::Back() {
    if (quitting_) return;
    if (VentanaEmergente && VentanaEmergente->activeSelf())
        CloseVentanaEmergente();
    else
        OnResume();
}

void PauseMenu::REALLYQUIT() {
    if (quitting_) return;
    quitting_ = true;
    click(false);
    if (GC) GC->WasQuit = true;
    gs::Time::setTimeScale(1);
    Globals::Puntos = 0;
    // Its buttons and pop-up go at once; the panel itself stays to run the fade.
    for (gs::GameObject* child : gameObject()->children()) child->setActive(false);
    if (GC) GC->Finalizar();
    startSequence(fadeOut());
}

gs::Sequence PauseMenu::fadeOut() {
    // Twenty steps from full to a twentieth, counted whole so rounding adds no step.
    for (int step = 20; step > 0; --step) {
        if (parent) ui::setChildrenAlpha(*parent, static_cast<float>(step) * 0.05f);
        co_await gs::waitSeconds(0.01f);
    }
    co_await gs::waitSeconds(0.5f);
    Globals::Pause = false;
    if (UIManager) UIManager->sendMessage("OnMenuPrincipal", {}, gs::SendOptions::DontRequireReceiver);
    // The panel goes with the display, and its sequence with it.
    if (parent) gs::destroy(parent.get());
}
