#include "game/Controls.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/Notifications.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "ui/JuegoMenu.h"

Controls::Controls(gs::GameObject* g, bool agujero, bool bombas, float speedFactor, int Tlento, int TRapido) {
    x2Disponible = !agujero && !bombas;
    controller = g ? g->getComponent<GameController>() : nullptr;
    if (!controller) return;
    if (agujero) controller->activeHole();
    if (controller->spawnBombas) controller->spawnBombas->setActive(bombas);
    if (speedFactor > 0 && controller->speedController) {
        // The speed cycle takes its factor and periods when it is shown.
        controller->speedFactor = speedFactor;
        controller->speedNormal = TRapido;
        controller->speedSlow = Tlento;
        controller->speedController->setActive(true);
    }
}

void Controls::win() {
    if (controller) controller->Win();
    Globals::Destruir = true;
}

void Controls::lose() {
    if (controller) controller->Finalizar();
}

ControlNormal::ControlNormal(gs::GameObject* g, bool agujero, bool bombas, float f, int tl, int tr, int pts)
    : Controls(g, agujero, bombas, f, tl, tr), puntosNecesarios(pts) {
    if (controller) controller->vidas = 1;
}

gs::Sequence ControlNormal::jugar() {
    while (controller && controller->vidas > 0) co_await gs::waitSeconds(0.5f);
    if (Globals::Puntos >= puntosNecesarios) {
        win();
    } else {
        lose();
        if (controller) controller->GameOverMenu();
    }
}

TimeMode::TimeMode(gs::GameObject* g, bool agujero, bool bombas, float f, int tl, int tr, int pts)
    : Controls(g, agujero, bombas, f, tl, tr) {
    puntosNecesarios = pts;
}

gs::Sequence TimeMode::jugar(int segundos) {
    co_await gs::waitSeconds(0.5f);
    if (gs::GameObject* display = gs::find("Juego(Clone)")) menuJuego = display->getComponent<JuegoMenu>();
    if (!menuJuego) gs::logWarning("no in-play display: the countdown runs unseen");
    bool firstSpent = gs::gameRandom().range(0, 11) % 2 == 0;
    bool secondSpent = false;
    uiTiempo = segundos;
    while (uiTiempo >= 1 && controller && !controller->GameOver) {
        controller->verificarPM();
        if (menuJuego) menuJuego->SetTime(uiTiempo);
        const bool bonusLevel = x2Disponible && Globals::Nivel > 5;
        if (!firstSpent && uiTiempo < (segundos / 3) * 2 && bonusLevel) {
            controller->instanciaX2();
            firstSpent = true;
        } else if (!secondSpent && uiTiempo < segundos / 3 && bonusLevel) {
            controller->instanciaX2();
            secondSpent = true;
        }
        co_await gs::waitSeconds(1);
        uiTiempo -= 1;
    }
    if (!controller) co_return;
    if (controller->GameOver || controller->getPuntos() < puntosNecesarios) {
        lose();
        controller->GameOverMenu();
        uiTiempo = 0;
    } else {
        win();
    }
    Globals::Destruir = true;
}

BossMode::BossMode(gs::GameObject* g, bool agujero, bool bombas, float, gs::GameObject* b)
    : Controls(g, agujero, bombas, 0, 0, 0), boss(b) {
    if (controller) bossDeath_ = gs::notifications().addObserver([this] { MuerteBoss(); }, "MuerteBoss");
}

gs::Sequence BossMode::jugar() {
    co_await gs::waitSeconds(1);
    if (boss) boss->setActive(true);
    while (boss && boss->activeSelf() && controller && !controller->GameOver) co_await gs::waitSeconds(0.5f);
    if (controller && controller->GameOver)
        lose();
    else
        win();
}

void BossMode::MuerteBoss() {
    gs::log("Gano");
    if (controller) controller->Win();
}

void BossMode::lose() {
    if (boss) boss->setActive(false);
    Controls::lose();
}
