#include "ui/StonesMenu.h"

#include <algorithm>
#include <cstdint>

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "services/Store.h"
#include "ui/MenuParts.h"
#include "ui/UIManager.h"

GS_METHODS(StonesMenu, GS_METHOD(Comprar))
GS_METHODS(LivesPanel, GS_METHOD(Comprar))
GS_METHODS(StonesMenu2, GS_METHOD(ShowVentanaEmergente), GS_METHOD(CleseVentanaEmergente))

namespace {
// Far beyond any countdown a clock can give, and far from overflowing one.
constexpr int64_t kLongestCountdown = 1'000'000'000;
}  // namespace

void StonesMenu::awake() {
    if (!UIManager) UIManager = links::screenManager();
    OnTimer = true;
    gs::log(gs::cat("tiempo: ", 10));
    if (gs::GameObject* code = gs::find("StoreCode")) MyStore = code->getComponent<::Store>();
}

void StonesMenu::onEnable() {
    if (UseOnEnable) GetTimeOfLives();
}

void StonesMenu::onDisable() {
    save();
}

void StonesMenu::onApplicationQuit() {
    save();
}

void StonesMenu::onApplicationPause(bool paused) {
    // Without the screen manager there is no saved moment to write or to count from.
    if (!UIManager) return;
    if (paused)
        save();
    else
        GetTimeOfLives();
}

// Lives above the maximum count as full too, and also stop the countdown.
bool StonesMenu::full() const {
    return Globals::Vidas >= MaxCantidadVidas;
}

// The count and its moment are written together, as time away is measured from one and taken off
// the other.
void StonesMenu::save() {
    if (!UIManager) return;
    Globals::TimeCrystales = TimeLifes;
    UIManager->SaveTime();
}

void StonesMenu::GetTimeOfLives() {
    if (!UIManager) return;
    const bool counted = UIManager->savedTime().has_value();
    const int64_t away = UIManager->getTime();
    const int64_t left = std::clamp<int64_t>(Globals::TimeCrystales, 0, kLongestCountdown);
    if (full()) {
        // Full lives wait with a whole countdown.
        TimeLifes = maximunTime;
    } else if (!counted) {
        // A first start (or a moment lost) has no time away to count: it opens with one life, so a newcomer
        // can play at once, and a whole countdown to the next.
        Globals::Vidas += 1;
        TimeLifes = maximunTime;
        Globals::guardar();
    } else if (away < 0) {
        // A clock set back gives nothing and owes the time back.
        TimeLifes = static_cast<int>(std::min(left - away, kLongestCountdown));
    } else if (away >= left) {
        const int64_t over = away - left;
        const int64_t gained = 1 + over / maximunTime;
        Globals::Vidas = static_cast<int>(std::min<int64_t>(MaxCantidadVidas, Globals::Vidas + gained));
        TimeLifes = full() ? maximunTime : static_cast<int>(maximunTime - over % maximunTime);
        Globals::guardar();
    } else {
        TimeLifes = static_cast<int>(left - away);
    }
    timerText_ = full() ? "00:00" : countdownText(TimeLifes);
    OnTimer = true;
    // Counted from now on: a second catch-up without a pause between gives nothing twice.
    save();
}

void StonesMenu::fixedUpdate() {
    // Resetting on each step while full means that the next life spent starts a whole countdown.
    if (full()) {
        TimeLifes = maximunTime;
        Contador = 0;
        timerText_ = "00:00";
        return;
    }
    if (!OnTimer) return;
    // Contador runs from 0 to kStepsPerTick - 1, so CheckTimer is called once in kStepsPerTick
    // steps.
    if (Contador == kStepsPerTick - 1) {
        CheckTimer();
        Contador = 0;
    } else {
        ++Contador;
    }
}

void StonesMenu::CheckTimer() {
    // The text is made before the second is taken off, so zero is shown for one tick as the life
    // arrives.
    timerText_ = countdownText(TimeLifes);
    if (TimeLifes <= 0) {
        TimeLifes = maximunTime;
        Globals::Vidas += 1;
        OnTimer = true;
        Globals::guardar();
        // Saved with the fresh countdown, so a later catch-up cannot grant this life again.
        save();
    }
    TimeLifes -= 1;
}

// Minutes and seconds are both cut down to whole numbers: 90 gives m = 1.4994 and reads "01:29".
std::string StonesMenu::countdownText(int seconds) {
    // The minutes come from a product a hair under 1/60, so a whole minute reads as its last second.
    const float m = static_cast<float>(seconds) * 0.01666f;
    const int M = static_cast<int>(m);
    const int s = static_cast<int>((m - static_cast<float>(M)) * 60);
    return gs::cat(seconds < 600 ? "0" : "", M, s < 10 ? ":0" : ":", s);
}

std::string StonesMenu::livesText() const {
    return gs::cat(Globals::Vidas < 10 ? "0" : "", Globals::Vidas);
}

void StonesMenu::Comprar(int id) {
    if (MyStore)
        MyStore->doPurchase(id);
    else
        message_ = LenguajeController::getStringSpecific(textline::StoreUnavailable);
}

// Follows the same choice as Comprar: the store's own message if there is one, else the text set
// here.
const std::string& StonesMenu::message() const {
    return MyStore ? MyStore->message() : message_;
}

bool StonesMenu::purchasePending() const {
    return MyStore && MyStore->purchasePending();
}

// ---- the lives page

StonesMenu* LivesPanel::timer() const {
    // Looked up afresh on each call; null when the timer object or its component is absent.
    gs::GameObject* o = gs::find("LivesTimer");
    return o ? o->getComponent<StonesMenu>() : nullptr;
}

void LivesPanel::Comprar(int id) {
    if (ui::isLeaving(gameObject())) return;
    if (auto* ui = links::screenManager()) ui->Click(false);
    if (StonesMenu* t = timer())
        t->Comprar(id);
    else if (Mensaje)
        Mensaje->text = LenguajeController::getStringSpecific(textline::StoreUnavailable);
}

// Fills the page at once, so it does not open with old texts.
void LivesPanel::onEnable() {
    update();
}

void LivesPanel::update() {
    StonesMenu* t = timer();
    // Without a timer the labels are left alone, so the "unavailable" text that Comprar wrote
    // stays readable.
    if (!t) return;
    if (CantidadVidas) CantidadVidas->text = t->livesText();
    if (TextoTimerVidas) TextoTimerVidas->text = t->timerText();
    if (Mensaje) Mensaje->text = t->message();
    // Locks the purchase buttons while a purchase is pending, so a second cannot be started from
    // this page.
    for (auto& o : Compras)
        if (auto* b = o ? o->getComponent<gs::Button>() : nullptr) b->interactable = !t->purchasePending();
}

// ---- the exchange pop-up's opener

void StonesMenu2::awake() {
    // Starts with the pop-up closed; closing makes no click, so this is silent.
    CleseVentanaEmergente();
}

void StonesMenu2::ShowVentanaEmergente() {
    if (auto* ui = links::screenManager()) ui->Click(false);
    if (VentanaEmergente) VentanaEmergente->setActive(true);
}

void StonesMenu2::CleseVentanaEmergente() {
    if (VentanaEmergente) VentanaEmergente->setActive(false);
}
